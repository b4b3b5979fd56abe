/*
 * Builds a new unit source file from a template. The typed name loses its extension and is
 * checked, the template lines are read and wrapped in a unit header and footer, and the result is
 * written as Latin-1 text with CRLF line ends. The functions share no state; the dialog is
 * expected to call nameFromField, checkName, pathFor, loadTemplate, instantiate and writeUnit in
 * that order.
 */
#include "projects/UnitTemplate.h"

#include "kit/AtomicFile.h"
#include "kit/FileRead.h"
#include "kit/Paths.h"
#include "kit/TextCodec.h"
#include "projects/ProjectPaths.h"

#include <QFile>
#include <QFileInfo>

namespace projects::unit {
namespace {
constexpr qint64 kMaxTemplateBytes = 1 << 20; // a template is a page of text, never megabytes
}

QString nameFromField(const QString& text)
{
    const QString t = text.trimmed();
    const int dot = t.lastIndexOf(QLatin1Char('.'));
    const int sep = std::max(t.lastIndexOf(QLatin1Char('/')), t.lastIndexOf(QLatin1Char('\\')));
    // Only a dot inside the last name part starts an extension; "..", ".x" are names to refuse.
    if (dot > sep + 1 && dot > 0 && t[dot - 1] != QLatin1Char('.'))
        return t.left(dot);
    return t;
}

Result checkName(const QString& name) { return checkFileNameComponent(name, QStringLiteral("unit")); }

QString pathFor(const QString& folder, const QString& name)
{
    QString dir = kit::normalizeSeparators(folder);
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + name + QStringLiteral(".pas");
}

Result loadTemplate(const QString& templatePath, QStringList* lines)
{
    if (templatePath.trimmed().isEmpty())
        return Result::failure(QStringLiteral("No Unit template file defined"));
    const QString path = kit::findExistingPath(templatePath);
    QFile f(path);
    // A file that exists but cannot be opened gets the same "not found" message, which shows the
    // path as given rather than the one found.
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return Result::failure(QStringLiteral("Unit Template file \r") + templatePath + QStringLiteral("\rnot found"));
    // At most kMaxTemplateBytes are read, so a longer template is cut off at that size.
    QString text = kit::decodeText(kit::readUpTo(f, kMaxTemplateBytes)).text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList l = text.split(QLatin1Char('\n'));
    // A final line end would leave an empty last element, and dropping it keeps instantiate from
    // putting a blank line before "end".
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    *lines = l;
    return Result::success();
}

QStringList instantiate(const QStringList& templateLines, const QString& name)
{
    QStringList lines;
    lines << QStringLiteral("Unit ") + name + QLatin1Char(';');
    lines << templateLines;
    lines << QStringLiteral("end ") + name + QLatin1Char('.');
    // The empty last entry makes the CRLF join end the file with a line break.
    lines << QString();
    return lines;
}

Result writeUnit(const QString& path, const QStringList& lines)
{
    // Existence is checked before writing, so an existing file is refused rather than replaced by
    // the atomic write.
    if (QFileInfo::exists(path))
        return Result::failure(QStringLiteral("File already exists!"));
    const Result r = kit::writeFileAtomically(path, kit::encodeText(lines.join(QStringLiteral("\r\n")),
                                                                   kit::TextEncoding::Latin1));
    if (!r)
        return Result::failure(QStringLiteral("File ") + path + QStringLiteral("\rnot written: ") + r.message);
    return r;
}

} // namespace projects::unit
