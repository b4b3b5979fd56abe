// Prepares a copy of the program folder with a workspace, written through the same settings and
// project-file code the IDE uses when it closes, so that the next start reopens it:
//   bench_workspace samples PROGDIR
//       the two bundled samples in slots 1 and 2 with all their source files open
//   bench_workspace projects PROGDIR FOLDER [PROJECTS [FILES [LINES]]]
//       PROJECTS (4) generated projects of FILES (10) Pascal files of LINES (400) lines each under
//       FOLDER, registered in group A, one per slot, every file open; prints the files, one a line
//   bench_workspace unitproject PROGDIR FOLDER [UNITS [LINES [OPEN [ERRORS]]]]
//       one project under FOLDER: a main program using UNITS (99) units of about LINES (300)
//       lines, the first ERRORS (0) of them with an error; registered in group A, in slot 1, with
//       the main file and the first OPEN-1 units open (OPEN 20); prints the project file, then the
//       open files, one a line
#include "PascalGenerator.h"
#include "UnitProject.h"
#include "kit/AtomicFile.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "projects/ProjectFile.h"
#include "projects/ProjectRegistry.h"
#include "shell/WorkspaceHistory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

TIniEditor settingsOf(const QString& programDir)
{
    return TIniEditor(QDir(programDir).filePath(QStringLiteral("QUARN.ini")), TFileLocation::PathInFileName);
}

// The pages a slot remembers when it closes; the first file is the active page.
bool rememberPages(const QString& projectFile, const QStringList& files)
{
    TIniEditor ini(projectFile, TFileLocation::PathInFileName);
    projects::ProjectFile project(ini);
    projects::CloseState state;
    for (const QString& file : files) {
        projects::PageState page;
        page.file = file;
        state.pages.append(page);
    }
    state.activeFile = files.value(0);
    project.writeCloseState(state);
    return ini.LastError().isEmpty();
}

void writeWorkspace(const QString& programDir, const QStringList& slotKeys)
{
    TIniEditor settings = settingsOf(programDir);
    WorkspaceHistory::Write(settings, slotKeys);
    WorkspaceHistory::WriteLastWorkspace(settings, slotKeys, 0);
}

int samples(const QString& programDir)
{
    // Sample paths are stored relative to the program folder they are resolved in.
    kit::setProgramDirForTesting(programDir);
    const projects::SampleRegistry registry(QDir(programDir).filePath(QStringLiteral("Samples.ini")));
    QStringList keys;
    for (const QString& name : registry.names()) {
        const QString projectFile = registry.projectFile(name, QString());
        const QDir folder = QFileInfo(projectFile).absoluteDir();
        QStringList files;
        for (const QString& f : folder.entryList({"*.pas", "*.inc"}, QDir::Files, QDir::Name))
            files << folder.filePath(f);
        // The main file first, as the user opens it first.
        TIniEditor ini(projectFile, TFileLocation::PathInFileName);
        const QString main = projects::ProjectFile(ini).mainFile();
        if (files.removeAll(main) > 0)
            files.prepend(main);
        if (!rememberPages(projectFile, files)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(projectFile));
            return 1;
        }
        keys << projects::makeKey(projects::SampleGroup, name);
    }
    writeWorkspace(programDir, keys);
    return 0;
}

int generated(const QString& programDir, const QString& root, int projectCount, int fileCount, int lines)
{
    TIniEditor settings = settingsOf(programDir);
    projects::ProjectRegistry registry(settings);
    QStringList keys;
    for (int p = 1; p <= projectCount; ++p) {
        const QString name = QStringLiteral("Bench%1").arg(p);
        const QDir folder(QDir(root).filePath(name));
        if (!QDir().mkpath(folder.path()))
            return 1;
        const QString projectFile = folder.filePath(name + QStringLiteral(".ppro"));
        TIniEditor ini(projectFile, TFileLocation::PathInFileName);
        projects::ProjectFile project(ini);
        QStringList files;
        for (int f = 1; f <= fileCount; ++f) {
            const QString unit = QStringLiteral("%1Unit%2").arg(name).arg(f, 2, 10, QLatin1Char('0'));
            const QString file = folder.filePath(unit + QStringLiteral(".pas"));
            if (!kit::writeFileAtomically(file, generatePascal(lines, unsigned(p * 100 + f)))) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
            if (f == 1)
                project.writeMainFileBare(file);
            else
                ini.WriteStr(projects::sect::Units, unit, QFileInfo(file).fileName());
            files << file;
        }
        ini.WriteStr(projects::sect::MainParams, QStringLiteral("CPUname"), QStringLiteral("mega128"));
        if (!rememberPages(projectFile, files))
            return 1;
        const QString key = projects::makeKey(projects::groupLetter(0), name);
        registry.registerProject(key, projectFile);
        keys << key;
        for (const QString& file : files)
            std::printf("%s\n", qPrintable(file));
    }
    writeWorkspace(programDir, keys);
    return settings.LastError().isEmpty() ? 0 : 1;
}

int unitProject(const QString& programDir, const QString& root, const UnitProjectShape& shape, int open)
{
    TIniEditor settings = settingsOf(programDir);
    projects::ProjectRegistry registry(settings);
    const QString name = QStringLiteral("Units%1").arg(shape.units);
    const QDir folder(QDir(root).filePath(name));
    if (!QDir().mkpath(folder.path()))
        return 1;
    const QString projectFile = folder.filePath(name + QStringLiteral(".ppro"));
    TIniEditor ini(projectFile, TFileLocation::PathInFileName);
    projects::ProjectFile project(ini);
    const QString mainFile = folder.filePath(QStringLiteral("Main.pas"));
    if (!kit::writeFileAtomically(mainFile, generateMainProgram(shape))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(mainFile));
        return 1;
    }
    project.writeMainFileBare(mainFile);
    QStringList files{mainFile};
    for (int n = 1; n <= shape.units; ++n) {
        const QString unit = unitName(n);
        const QString file = folder.filePath(unit + QStringLiteral(".pas"));
        if (!kit::writeFileAtomically(file, generateUnit(n, shape))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        ini.WriteStr(projects::sect::Units, unit, QFileInfo(file).fileName());
        if (files.size() < open)
            files << file;
    }
    ini.WriteStr(projects::sect::MainParams, QStringLiteral("CPUname"), QStringLiteral("mega128"));
    if (!rememberPages(projectFile, files))
        return 1;
    const QString key = projects::makeKey(projects::groupLetter(0), name);
    registry.registerProject(key, projectFile);
    writeWorkspace(programDir, {key});
    std::printf("%s\n", qPrintable(projectFile));
    for (const QString& file : files)
        std::printf("%s\n", qPrintable(file));
    return settings.LastError().isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 3 && a[1] == QLatin1String("samples"))
        return samples(a[2]);
    if (a.size() >= 4 && a[1] == QLatin1String("projects"))
        return generated(a[2], a[3], a.value(4, "4").toInt(), a.value(5, "10").toInt(), a.value(6, "400").toInt());
    if (a.size() >= 4 && a[1] == QLatin1String("unitproject")) {
        UnitProjectShape shape;
        shape.units = a.value(4, "99").toInt();
        shape.linesPerUnit = a.value(5, "300").toInt();
        shape.unitsWithErrors = a.value(7, "0").toInt();
        return unitProject(a[2], a[3], shape, a.value(6, "20").toInt());
    }
    std::fprintf(stderr,
                 "usage: %s samples PROGDIR | projects PROGDIR FOLDER [PROJECTS [FILES [LINES]]]\n"
                 "       | unitproject PROGDIR FOLDER [UNITS [LINES [OPEN [ERRORS]]]]\n",
                 argv[0]);
    return 2;
}
