#pragma once
// What the kill test's child writes: every version carries its number at both ends and a body
// derived from it, so a file cut short or mixed from two versions is recognised.
#include <QByteArray>
#include <QString>
#include <optional>

namespace crash_test {

inline QByteArray body(qint64 version)
{
    QByteArray line = "procedure P" + QByteArray::number(version) + "; begin end;\n";
    return line.repeated(400 + int(version % 97));
}

inline QByteArray sourceText(qint64 version)
{
    return "{ BEGIN " + QByteArray::number(version) + " }\n" + body(version) + "{ END " +
           QByteArray::number(version) + " }\n";
}

// The version of a complete source text; nothing for anything else.
inline std::optional<qint64> sourceVersion(const QByteArray& text)
{
    if (!text.startsWith("{ BEGIN "))
        return std::nullopt;
    bool ok = false;
    const qint64 v = text.mid(8, text.indexOf(' ', 8) - 8).toLongLong(&ok);
    if (!ok || text != sourceText(v))
        return std::nullopt;
    return v;
}

inline QString iniValue(qint64 version)
{
    return QString::number(version) + ':' + QString::number(version * 7919 % 1000003) + ':' +
           QString(200, QChar(char16_t(u'a' + version % 26)));
}

inline std::optional<qint64> iniVersion(const QString& value)
{
    bool ok = false;
    const qint64 v = value.section(':', 0, 0).toLongLong(&ok);
    if (!ok || value != iniValue(v))
        return std::nullopt;
    return v;
}

} // namespace crash_test
