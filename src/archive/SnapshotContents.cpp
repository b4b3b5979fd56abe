/*
 * Reads one snapshot folder: it lists what the snapshot's copy of the project file names, picks
 * the file to show for a listed item, reads and writes the snapshot's comment file, and creates
 * the folder for a new snapshot. snapshotContents and fileToView both open the project copy found
 * under the current project file's bare name, so the window's rows and the viewed file come from
 * the same copy. A file counts as present only when its stored path yields a non-empty name that
 * exists as a regular file in the snapshot folder. The comment is written as Latin-1 with CRLF
 * line ends and read back with LF.
 */
#include "archive/SnapshotContents.h"

#include "archive/BackupSet.h"
#include "archive/SnapshotNames.h"
#include "kit/AtomicFile.h"
#include "kit/Paths.h"
#include "kit/TextCodec.h"
#include "projects/ProjectFile.h"
#include "projects/ProjectPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace archive {
namespace {

// Backup flag of the main file, kept in the SCCS section next to the flags of the listed files,
// which use their list keys.
const QString MainFileKey = QStringLiteral("$MainFile");

// True only when the stored path gives a non-empty name and the match for snapshotDir + name is a
// regular file; a folder of that name does not count. snapshotDir must end with a separator, as
// the paths from snapshotDir() do.
bool holds(const QString& snapshotDir, const QString& stored)
{
    const QString name = safeFileName(stored);
    QString found;
    return !name.isEmpty() && kit::existsIgnoringCase(snapshotDir + name, &found) && QFileInfo(found).isFile();
}

// CRLF breaks put the path on a line of its own in the message box.
QString notFound(const QString& path)
{
    return QStringLiteral("File\r\n") + path + QStringLiteral("\r\nnot found!");
}

} // namespace

// The copy is looked up under the current project file's bare name, joined to the snapshot folder
// and resolved through findExistingPath.
QString snapshotProjectFile(const QString& snapshotDir, const QString& projectFile)
{
    return kit::findExistingPath(snapshotDir + projects::bareFileName(projectFile));
}

QVector<ContentItem> snapshotContents(const QString& snapshotDir, const QString& projectFile)
{
    // Read from the snapshot's copy, not the live project file, so the rows show the project as it
    // was stored.
    const TIniEditor copy(snapshotProjectFile(snapshotDir, projectFile), TFileLocation::PathInFileName);
    QVector<ContentItem> items;
    items.push_back({ContentItem::Kind::Heading, QStringLiteral("Project"), {}, {}, false});
    const QString main = copy.ReadStr(projects::sect::MainParams, QStringLiteral("MainFile"), QString());
    const QString mainName = projects::baseNameOf(main);
    // An empty MainFile value or a false $MainFile flag leaves out the main-file row entirely; a
    // missing flag reads as true.
    if (!mainName.isEmpty() && copy.ReadBool(projects::sect::SCCS, MainFileKey, true))
        items.push_back({ContentItem::Kind::MainFile, mainName, projects::sect::MainParams, QStringLiteral("MainFile"),
                         holds(snapshotDir, main)});
    // Each section gets its heading even when empty, so the list always starts with the four
    // headings Project, Units, Includes, AnyFiles in that order.
    for (const QString& section : {projects::sect::Units, projects::sect::Includes, projects::sect::AnyFiles}) {
        items.push_back({ContentItem::Kind::Heading, section, {}, {}, false});
        for (const QString& key : copy.ReadSection(section)) {
            // Unlike the main file, a listed entry whose SCCS flag is false still gets a row, only
            // unchecked.
            const bool present = holds(snapshotDir, copy.ReadStr(section, key, QString()))
                && copy.ReadBool(projects::sect::SCCS, key, true);
            // The row text is the list key itself, not the file name.
            items.push_back({ContentItem::Kind::Listed, key, section, key, present});
        }
    }
    return items;
}

ViewTarget fileToView(const QString& snapshotDir, const QString& projectFile, const ContentItem& item)
{
    // Headings have nothing to show.
    if (item.kind == ContentItem::Kind::Heading)
        return {};
    const TIniEditor copy(snapshotProjectFile(snapshotDir, projectFile), TFileLocation::PathInFileName);
    QString stored;
    if (item.kind == ContentItem::Kind::MainFile) {
        stored = copy.ReadStr(projects::sect::MainParams, QStringLiteral("MainFile"), QString());
    } else {
        // A listed item is looked up by key in Units, then Includes, then AnyFiles, taking the
        // first non-empty value; item.section is not consulted, so a key found in two sections
        // resolves to the earlier one.
        for (const QString& section : {projects::sect::Units, projects::sect::Includes, projects::sect::AnyFiles}) {
            stored = copy.ReadStr(section, item.key, QString());
            if (!stored.isEmpty())
                break;
        }
    }
    const QString name = safeFileName(stored);
    // The suffix test ignores case, so "x.pcu" and "X.PCU" both give an empty target.
    if (name.isEmpty() || QFileInfo(name).suffix().toUpper() == QLatin1String("PCU"))
        return {};
    // path is the resolved file inside the snapshot; fileName is the bare name the viewer puts in
    // its title.
    return {kit::findExistingPath(snapshotDir + name), name};
}

ValueResult<QString> readComment(const QString& snapshotDir)
{
    const QString path = kit::findExistingPath(snapshotDir + InfoFile);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return ValueResult<QString>::failure(notFound(path));
    // Line ends are turned into LF for the editor; writeComment turns them back into CRLF.
    QString text = kit::decodeText(f.readAll()).text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return ValueResult<QString>::success(text);
}

Result writeComment(const QString& snapshotDir, const QString& text)
{
    // An empty text becomes one blank, so the comment file is never written with zero bytes.
    QString t = text.isEmpty() ? QStringLiteral(" ") : text;
    // LF first, then CRLF, so existing CRLF pairs are not doubled: "a\r\nb" becomes "a\nb" and
    // then "a\r\nb", not "a\r\r\nb".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // Replaces the whole file through writeFileAtomically, encoded as Latin-1.
    return kit::writeFileAtomically(kit::findExistingPath(snapshotDir + InfoFile),
                                    kit::encodeText(t, kit::TextEncoding::Latin1));
}

ValueResult<QString> createSnapshotFolder(const QString& projectDir, const QDateTime& when, const QString& mainFile)
{
    // The name depends only on the minute and the main file, so two snapshots of the same main
    // file in the same minute map to one folder; mkpath also succeeds when the folder already
    // exists.
    const QString dir = snapshotDir(projectDir, snapshotFolderName(when, mainFile));
    if (!QDir().mkpath(dir))
        return ValueResult<QString>::failure(QStringLiteral("can not create\r\n") + dir);
    return ValueResult<QString>::success(dir);
}

} // namespace archive
