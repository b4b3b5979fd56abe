/*
 * Typed readers and writers over the sections of the bound project file, mostly "MainParams" and
 * "Files". Paths of pages and the main file are stored relative to folder() and resolved against
 * it when read. saveDefinition writes the definition fields the administration edits.
 * writeCloseState rebuilds "Files" and the "BookMarks"n sections from a page list and stamps the
 * last access with the current time.
 */
#include "projects/ProjectFile.h"

#include "projects/ProjectPaths.h"

#include <QFileInfo>
#include <QSet>

namespace projects {
namespace {
const QString kMainFile = QStringLiteral("MainFile");
const QString kFirstAccess = QStringLiteral("FirstAccess");
const QString kLastAccess = QStringLiteral("LastAccess");
const QString kCurAccount = QStringLiteral("CurAccount");
const QString kTotAccount = QStringLiteral("TotAccount");
const QString kBuild = QStringLiteral("PROJECTBUILD");
const QString kReadOnly = QStringLiteral("ReadOnly");
const QString kFile = QStringLiteral("File");

QString bookmarkSection(int n) { return QStringLiteral("BookMarks%1").arg(n); }
} // namespace

QString ProjectFile::path() const { return m_ini.FullPath(); }

QString ProjectFile::folder() const { return folderOf(path()); }

// With no file name bound, the file system is not asked at all.
bool ProjectFile::exists() const { return !m_ini.FileName().isEmpty() && QFileInfo(path()).isFile(); }

QString ProjectFile::mainFile() const
{
    return resolveAgainst(folder(), m_ini.ReadStr(sect::MainParams, kMainFile, QString()));
}

void ProjectFile::writeMainFileBare(const QString& mainFile)
{
    // Only the file name is kept, so the main file is expected in the project folder;
    // writeMainFileAbsolute stores the path exactly as given.
    m_ini.WriteStr(sect::MainParams, kMainFile, bareFileName(mainFile));
}

void ProjectFile::writeMainFileAbsolute(const QString& mainFile)
{
    m_ini.WriteStr(sect::MainParams, kMainFile, mainFile);
}

AccessTimes ProjectFile::readAccessTimes() const
{
    AccessTimes t;
    t.firstAccess = m_ini.ReadReal(sect::MainParams, kFirstAccess, 0);
    t.lastAccess = m_ini.ReadReal(sect::MainParams, kLastAccess, 0);
    t.curAccount = m_ini.ReadReal(sect::MainParams, kCurAccount, 0);
    t.totAccount = m_ini.ReadReal(sect::MainParams, kTotAccount, 0);
    return t;
}

void ProjectFile::writeAccounts(double cur, double tot)
{
    m_ini.WriteReal(sect::MainParams, kCurAccount, cur);
    m_ini.WriteReal(sect::MainParams, kTotAccount, tot);
}

// The stored build is clamped into 0..MaxBuild, so 70000 reads as 65535 and -3 reads as 0.
int ProjectFile::readBuild() const { return qBound(0, m_ini.ReadInt(sect::MainParams, kBuild, 0), MaxBuild); }

void ProjectFile::writeBuild(int build) { m_ini.WriteInt(sect::MainParams, kBuild, build); }

bool ProjectFile::readReadOnly() const { return m_ini.ReadBool(sect::MainParams, kReadOnly, false); }

void ProjectFile::writeReadOnly(bool readOnly) { m_ini.WriteBool(sect::MainParams, kReadOnly, readOnly); }

ReportSwitches ProjectFile::readSwitches() const
{
    // The switches live under names ending in "X"; eraseObsoleteKeys removes the older names that
    // lack the suffix.
    return {m_ini.ReadBool(sect::MainParams, QStringLiteral("UnusedVarsX"), false),
            m_ini.ReadBool(sect::MainParams, QStringLiteral("UnusedProcsX"), false),
            m_ini.ReadBool(sect::MainParams, QStringLiteral("WarningsX"), false)};
}

void ProjectFile::writeSwitches(const ReportSwitches& s)
{
    m_ini.WriteBool(sect::MainParams, QStringLiteral("UnusedVarsX"), s.unusedVars);
    m_ini.WriteBool(sect::MainParams, QStringLiteral("UnusedProcsX"), s.unusedProcs);
    m_ini.WriteBool(sect::MainParams, QStringLiteral("WarningsX"), s.warnings);
}

void ProjectFile::eraseObsoleteKeys()
{
    for (const char* key : {"UnusedVars", "UnusedProcs", "Warnings"})
        m_ini.EraseEntry(sect::MainParams, QString::fromLatin1(key));
}

// A file with no CPU recorded reports "AVR".
QString ProjectFile::cpuName() const { return m_ini.ReadStr(sect::MainParams, QStringLiteral("CPUname"), QStringLiteral("AVR")); }

double ProjectFile::lastCompile() const { return m_ini.ReadReal(sect::MainParams, QStringLiteral("LastCompile"), 0); }

void ProjectFile::saveDefinition(int build, const QString& mainFile, const AccessTimes& times)
{
    // The build is clamped to the same range readBuild applies.
    writeBuild(qBound(0, build, MaxBuild));
    writeMainFileBare(mainFile);
    // Both access times are written exactly as they appear in `times`.
    m_ini.WriteReal(sect::MainParams, kFirstAccess, times.firstAccess);
    m_ini.WriteReal(sect::MainParams, kLastAccess, times.lastAccess);
    writeAccounts(times.curAccount, times.totAccount);
    // This is the same "$MainFile" SCCS key that ProjectLists reads as the main file's backup
    // flag, so saving always turns that flag on.
    m_ini.WriteBool(sect::SCCS, QStringLiteral("$MainFile"), true);
}

QVector<PageState> ProjectFile::readPages() const
{
    QVector<PageState> pages;
    const QString dir = folder();
    // Every read goes to the file; look only at the pages that have a key at all.
    QSet<QString> present;
    for (const QString& key : m_ini.ReadSection(sect::Files))
        present.insert(key.toLower());
    // Numbers above MaxPages are never read, and gaps are allowed: File1 and File3 give two pages,
    // with index 1 and index 3.
    for (int n = 1; n <= MaxPages; ++n) {
        if (!present.contains(QStringLiteral("file%1").arg(n)))
            continue;
        const QString file = m_ini.ReadStr(sect::Files, kFile + QString::number(n), QString());
        // An entry holding only blanks counts as no page.
        if (file.trimmed().isEmpty())
            continue;
        PageState p;
        p.index = n;
        p.file = resolveAgainst(dir, file);
        p.topLine = m_ini.ReadInt(sect::Files, QStringLiteral("TopLine%1").arg(n), 1);
        p.caretY = m_ini.ReadInt(sect::Files, QStringLiteral("CaretY%1").arg(n), 1);
        p.readOnly = m_ini.ReadBool(sect::Files, QStringLiteral("ReadOnly%1").arg(n), false);
        const QString bm = bookmarkSection(n);
        // Without the section, every bookmark stays at 0,0, which means unset.
        const bool hasBookmarks = m_ini.SectionExists(bm);
        for (int i = 0; i < 10 && hasBookmarks; ++i) {
            p.bookmarks[i].x = m_ini.ReadInt(bm, QStringLiteral("BookMarkX%1").arg(i), 0);
            p.bookmarks[i].y = m_ini.ReadInt(bm, QStringLiteral("BookMarkY%1").arg(i), 0);
        }
        pages.append(p);
    }
    return pages;
}

QString ProjectFile::readActiveFile() const
{
    return resolveAgainst(folder(), m_ini.ReadStr(sect::Files, kFile, QString()));
}

void ProjectFile::writeCloseState(const CloseState& s)
{
    const QString dir = folder();
    // The last access is set to now on every close, whatever the state contains.
    m_ini.WriteReal(sect::MainParams, kLastAccess, nowDays());
    // The section is erased first so that leftover keys do not survive: after five pages, closing
    // with two would otherwise keep File3 to File5.
    m_ini.EraseSection(sect::Files);
    int n = 0;
    for (const PageState& p : s.pages) {
        // Pages are renumbered 1, 2, ... in list order; PageState::index is not used for writing.
        ++n;
        m_ini.WriteStr(sect::Files, kFile + QString::number(n), relativeTo(dir, p.file));
        m_ini.WriteInt(sect::Files, QStringLiteral("TopLine%1").arg(n), p.topLine);
        m_ini.WriteInt(sect::Files, QStringLiteral("CaretY%1").arg(n), p.caretY);
        m_ini.WriteBool(sect::Files, QStringLiteral("ReadOnly%1").arg(n), p.readOnly);
        const QString bm = bookmarkSection(n);
        // Only bookmarks that are set are written, so a page with none keeps an empty section.
        m_ini.EraseSection(bm);
        for (int i = 0; i < 10; ++i) {
            if (!p.bookmarks[i].isSet())
                continue;
            m_ini.WriteInt(bm, QStringLiteral("BookMarkX%1").arg(i), p.bookmarks[i].x);
            m_ini.WriteInt(bm, QStringLiteral("BookMarkY%1").arg(i), p.bookmarks[i].y);
        }
    }
    writeReadOnly(s.readOnly);
    // The active file key "File" is written after the erase, as empty when there is no active
    // file.
    m_ini.WriteStr(sect::Files, kFile, s.activeFile.isEmpty() ? QString() : relativeTo(dir, s.activeFile));
    writeAccounts(s.curAccount, s.totAccount);
    writeSwitches(s.switches);
}

QStringList ProjectFile::interrupts() const
{
    // A damaged count must not make us walk millions of keys: the section cannot hold more
    // names than it has keys.
    const int present = int(m_ini.ReadSection(sect::Interrupts).size());
    // Example: a count of 1000000 in a section of 4 keys walks only 1..4.
    const int count = qBound(0, m_ini.ReadInt(sect::Interrupts, QStringLiteral("count"), 0), present);
    QStringList names;
    for (int i = 1; i <= count; ++i) {
        // Empty names are skipped, so the result may be shorter than count.
        const QString name = m_ini.ReadStr(sect::Interrupts, QString::number(i), QString());
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

bool protectIfDemo(ProjectFile& project)
{
    // The read-only flag is written only for demonstration paths; other projects keep their stored
    // flag.
    if (!isDemoProjectPath(project.path()))
        return false;
    project.writeReadOnly(true);
    return true;
}

} // namespace projects
