/*
 * Reads the ".pdpro" description that sits beside a project file and formats it as the lines of
 * the info list, and reads and writes the ".ppri" comment. ProjectDescription::read builds a local
 * value and copies it out only when the description file exists, so a failed read leaves the
 * caller's value untouched; infoLines then formats that value. Both comment functions pass their
 * text through clip, and they convert line ends in opposite directions: reading turns them into
 * "\n", writing turns them back into CR LF.
 */
#include "projects/ProjectCompanions.h"

#include "kit/AtomicFile.h"
#include "kit/TIniEditor.h"
#include "kit/TextCodec.h"
#include "projects/ProjectPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace projects {

bool ProjectDescription::read(const QString& projectFile, ProjectDescription* out)
{
    const QString path = withExtension(projectFile, QStringLiteral(".pdpro"));
    if (!QFileInfo(path).isFile())
        return false;
    const TIniEditor ini(path, TFileLocation::PathInFileName);
    ProjectDescription d;
    // The name is taken from the description file's own path, not from the project file passed in.
    d.name = baseNameOf(path);
    const QString main = ini.ReadStr(QStringLiteral("Files"), QStringLiteral("Main"), QString());
    d.folder = folderOf(main);
    d.mainFile = bareFileName(main);
    d.clock = ini.ReadStr(QStringLiteral("SPECS"), QStringLiteral("Clock"), QString());
    const int vcc = ini.ReadInt(QStringLiteral("SPECS"), QStringLiteral("VCC"), 0);
    // VCC is stored in tenths of a volt: 50 shows as "5" and 33 as "3.3", using the current
    // locale's decimal separator.
    d.vcc = QLocale().toString(vcc / 10.0, 'g', 15);
    d.cpu = ini.ReadStr(QStringLiteral("SPECS"), QStringLiteral("CPUname"), QString());
    d.units = ini.ReadSection(QStringLiteral("Units"));
    *out = d;
    return true;
}

QStringList ProjectDescription::infoLines() const
{
    // Each value line is indented six spaces under its heading line.
    const QString gap(6, QLatin1Char(' '));
    QStringList lines;
    lines << QStringLiteral("   >>>>>>> Project Infos for ") + name + QStringLiteral(" <<<<<<<<");
    lines << QStringLiteral("   Path") << gap + folder;
    lines << QStringLiteral("   MainFile") << gap + mainFile;
    lines << QStringLiteral("   Clock") << gap + clock + QStringLiteral("Hz");
    lines << QStringLiteral("   VCC") << gap + vcc + QStringLiteral("V");
    lines << QStringLiteral("   CPU") << gap + cpu;
    if (!units.isEmpty()) {
        lines << QStringLiteral("   Units");
        for (const QString& u : units)
            lines << gap + u;
    }
    return lines;
}

namespace comment {

QString pathFor(const QString& projectFile) { return withExtension(projectFile, QStringLiteral(".ppri")); }

QString read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // The comment is tiny; never read more than a screenful of a damaged file.
    QString text = kit::decodeText(f.read(4096)).text;
    // CR LF has to be replaced before lone CR, otherwise "a\r\nb" would become "a\n\nb".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Only one trailing line end is dropped, so a file ending in a line end does not show an empty
    // last line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // Clipping after normalising means a CR LF counts as one character toward the limit.
    return clip(text);
}

QString clip(const QString& text) { return text.left(MaxLength); }

Result write(const QString& path, const QString& text)
{
    QString t = clip(text);
    // The text is clipped before "\n" is widened to CR LF, so the file may hold more than
    // MaxLength bytes while each line end counts once.
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const Result r = kit::writeFileAtomically(path, kit::encodeText(t, kit::TextEncoding::Latin1));
    if (!r)
        return Result::failure(QStringLiteral("Comment file ") + path + QStringLiteral("\rnot written: ") + r.message);
    return r;
}

} // namespace comment
} // namespace projects
