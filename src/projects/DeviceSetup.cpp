/*
 * Parses and formats the clock and baud values of a project's board and writes them into the main
 * program's define part. withDefines works on the text alone, line by line; writeDefinesToFile
 * reads the main file up to a size limit, decodes it, applies withDefines and writes the result
 * back atomically in the file's own encoding, but only when the text changed. The device name goes
 * separately into the project file.
 */
#include "projects/DeviceSetup.h"

#include "kit/AtomicFile.h"
#include "kit/FileRead.h"
#include "kit/TIniEditor.h"
#include "kit/TextCodec.h"
#include "projects/ProjectFile.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace projects {

namespace {

// The accepted ranges in hertz and baud, both ends included.
constexpr qint64 kMinClock = 1000;
constexpr qint64 kMaxClock = 100000000;
constexpr qint64 kMinBaud = 50;
constexpr qint64 kMaxBaud = 10000000;
// A program made by the wizard is small; anything beyond this is not one.
constexpr qint64 kMaxMainFileSize = 16 * 1024 * 1024;

// "  Name = value;" with whatever follows the semicolon (a comment).
const QRegularExpression kDefineLine(QStringLiteral(R"(^(\s*)([A-Za-z_]\w*)(\s*=\s*)([^;]*)(;.*)$)"));
// Matches only a line holding the keyword and nothing else.
const QRegularExpression kDefineKeyword(QStringLiteral(R"(^\s*define\s*$)"), QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kProgramLine(QStringLiteral(R"(^\s*program\s+\w+\s*;)"), QRegularExpression::CaseInsensitiveOption);

bool isBlankOrComment(const QString& line)
{
    const QString t = line.trimmed();
    // Pascal comments may open with a brace, with two slashes or with a parenthesis and star.
    return t.isEmpty() || t.startsWith(u'{') || t.startsWith(QLatin1String("//")) || t.startsWith(QLatin1String("(*"));
}

// A text with any CRLF uses CRLF for the lines it gains; every other text uses LF.
QString lineEndOf(const QString& text) { return text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n"); }

// A new define line lined up with `model` (a define line of the part), else indented by two.
QString defineLine(const Define& d, const QRegularExpressionMatch& model)
{
    if (!model.hasMatch())
        return QStringLiteral("  %1 = %2;").arg(d.first).arg(d.second);
    // The new name is padded to the model's name width so the equals signs line up: after "
    // ProcClock = 8000000;", "Uart0" becomes "Uart0    " before " = ". The model's trailing
    // comment is not copied.
    const int nameWidth = int(model.capturedLength(2));
    return model.captured(1) + d.first.leftJustified(nameWidth) + model.captured(3) + QString::number(d.second)
           + QLatin1Char(';');
}

} // namespace

bool isXMegaDevice(const QString& device) { return device.trimmed().startsWith(QLatin1String("XMEGA"), Qt::CaseInsensitive); }

QString serialDefineName(const QString& device)
{
    return isXMegaDevice(device) ? QStringLiteral("UartC0") : QStringLiteral("Uart0");
}

qint64 defaultClockFor(const QString& device) { return isXMegaDevice(device) ? 32000000 : 8000000; }

QList<Define> programDefines(const DeviceSetup& setup)
{
    return {{QStringLiteral("ProcClock"), setup.clockHz}, {serialDefineName(setup.device), setup.baud}};
}

std::optional<qint64> parseClock(const QString& text)
{
    // Accepts a comma as the decimal mark; a missing unit means hertz.
    static const QRegularExpression form(QStringLiteral(R"(^\s*(\d+(?:[.,]\d+)?)\s*(hz|khz|mhz)?\s*$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double number = m.captured(1).replace(u',', u'.').toDouble(&ok);
    const QString unit = m.captured(2).toLower();
    const double factor = unit == QLatin1String("mhz") ? 1e6 : unit == QLatin1String("khz") ? 1e3 : 1.0;
    // The upper bound is checked before rounding, so a huge value is rejected before it is
    // converted to an integer.
    if (!ok || number * factor > double(kMaxClock))
        return std::nullopt;
    const double hz = number * factor;
    // A clock is a whole number of hertz: "7.3728 MHz" is, "1.5 Hz" is not.
    if (std::abs(hz - std::round(hz)) > 1e-6 * std::max(1.0, hz) || std::round(hz) < kMinClock)
        return std::nullopt;
    return qint64(std::llround(hz));
}

std::optional<qint64> parseBaud(const QString& text)
{
    bool ok = false;
    // Only plain integers are accepted: "9600 baud" or "9600.0" fail.
    const qint64 baud = text.trimmed().toLongLong(&ok);
    if (!ok || baud < kMinBaud || baud > kMaxBaud)
        return std::nullopt;
    return baud;
}

QString clockText(qint64 hz)
{
    const auto scaled = [hz](double unit, const char* name) {
        // Six decimals, then a trailing dot and zeros are removed: 16000000 gives "16.000000",
        // then "16".
        return QString::number(double(hz) / unit, 'f', 6).remove(QRegularExpression(QStringLiteral(R"(\.?0+$)")))
               + QLatin1Char(' ') + QLatin1String(name);
    };
    if (hz >= 1000000)
        return scaled(1e6, "MHz");
    if (hz >= 1000)
        return scaled(1e3, "kHz");
    return QString::number(hz) + QStringLiteral(" Hz");
}

QString withDefines(const QString& source, const QList<Define>& defines)
{
    const QString eol = lineEndOf(source);
    // Splitting on every kind of line end and joining with one means mixed line ends come out
    // uniform.
    QStringList lines = source.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    QList<Define> missing = defines;

    qsizetype keyword = -1;
    // Only the first define keyword counts; later define parts are left as they are.
    for (qsizetype i = 0; i < lines.size() && keyword < 0; ++i)
        if (kDefineKeyword.match(lines[i]).hasMatch())
            keyword = i;

    if (keyword >= 0) {
        qsizetype last = keyword; // the part ends after its last define line
        QRegularExpressionMatch model;
        // Blank and comment lines do not end the part but do not move `last`, so added defines go
        // right after the last define line, before any trailing comments.
        for (qsizetype i = keyword + 1; i < lines.size(); ++i) {
            const QRegularExpressionMatch m = kDefineLine.match(lines[i]);
            if (!m.hasMatch()) {
                if (isBlankOrComment(lines[i]))
                    continue;
                break;
            }
            last = i;
            model = m;
            // Each wanted define updates at most one line: once matched it leaves `missing`, so a
            // second line of the same name keeps its value.
            for (qsizetype k = 0; k < missing.size(); ++k) {
                if (missing[k].first.compare(m.captured(2), Qt::CaseInsensitive) != 0)
                    continue;
                // The line keeps its own indent, name spelling, spacing and trailing comment; only
                // the value changes.
                lines[i] = m.captured(1) + m.captured(2) + m.captured(3) + QString::number(missing[k].second) + m.captured(5);
                missing.removeAt(k);
                break;
            }
        }
        QStringList added;
        for (const Define& d : missing)
            added << defineLine(d, model);
        // Added defines follow the order of `defines`.
        for (qsizetype k = 0; k < added.size(); ++k)
            lines.insert(last + 1 + k, added[k]);
        return lines.join(eol);
    }

    // No define part: one after the program line (or at the top of a file without one).
    qsizetype at = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (kProgramLine.match(lines[i]).hasMatch()) {
            at = i + 1;
            break;
        }
    }
    QStringList part{QStringLiteral("define")};
    for (const Define& d : missing)
        part << defineLine(d, QRegularExpressionMatch());
    // Set apart by an empty line from what comes before or after it.
    if (at == 0)
        part.append(QString());
    else
        part.prepend(QString());
    for (qsizetype k = 0; k < part.size(); ++k)
        lines.insert(at + k, part[k]);
    return lines.join(eol);
}

Result writeDefinesToFile(const QString& mainFile, const QList<Define>& defines)
{
    // A file over the size limit, or one that fails to read, yields a failure; the parts of the
    // message are separated by a carriage return.
    const kit::FileBytes file = kit::readFileBytes(mainFile, kMaxMainFileSize);
    if (!file.read())
        return Result::failure(QStringLiteral("Main file ") + mainFile + QStringLiteral("\r")
                               + (file.failed() ? file.reason : QStringLiteral("not found")));
    const kit::DecodedText text = kit::decodeText(file.bytes);
    const QString changed = withDefines(text.text, defines);
    // An unchanged text is not written, so the file is left untouched.
    if (changed == text.text)
        return Result::success();
    return kit::writeFileAtomically(mainFile, kit::encodeText(changed, text.encoding));
}

Result writeProjectDevice(TIniEditor& projectIni, const QString& device)
{
    // The device is stored as CPUname in the main parameters section.
    if (!projectIni.WriteStr(sect::MainParams, QStringLiteral("CPUname"), device))
        return Result::failure(projectIni.LastError());
    return Result::success();
}

} // namespace projects
