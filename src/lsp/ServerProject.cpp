/*
 * Holds one project between language server requests. open reads the project file's main file and
 * processor. Every query for symbols, completion entries, freshness or units first calls
 * readSymbolsIfChanged, which rereads the symbol file only when its time or size moved, and
 * reloads the function list and completion entries along with it.
 */
#include "lsp/ServerProject.h"

#include "build/ControlFile.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "projects/ProjectFile.h"

#include <QDir>
#include <QFileInfo>

namespace lsp {

QString findProjectFile(const QString& rootDir)
{
    const QDir dir(rootDir);
    const QStringList projects = dir.entryList({QStringLiteral("*.ppro")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (projects.isEmpty())
        return {};
    // The list is sorted by name ignoring case; a single project is returned by either path, and
    // among several the one named like the folder wins.
    for (const QString& name : projects)
        if (QFileInfo(name).completeBaseName().compare(dir.dirName(), Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(name);
    return dir.absoluteFilePath(projects.first());
}

ServerProject::ServerProject()
{
    m_dictionary.LoadLanguage(kit::programDir() + QStringLiteral("PASCAL.PAS.LNG"));
}

Result ServerProject::open(const QString& projectFile)
{
    if (!QFileInfo(projectFile).isFile())
        return Result::failure(QStringLiteral("Project file %1 not found").arg(projectFile));
    // An unreadable file returns the reader's own failure and leaves the open project as it was,
    // since the members are only set below.
    TIniEditor ini(projectFile, TFileLocation::PathInFileName);
    if (Result readable = ini.CheckReadable(); !readable)
        return readable;
    const projects::ProjectFile project(ini);
    m_projectFile = QFileInfo(projectFile).absoluteFilePath();
    m_mainFile = project.mainFile();
    m_cpuName = project.cpuName();
    // Clearing m_read makes the next query read the new project's symbol file even if its time and
    // size equal the last one's.
    m_read = false;
    loadFunctionList();
    return Result::success();
}

void ServerProject::loadFunctionList()
{
    TIniEditor ini(m_projectFile, TFileLocation::PathInFileName);
    const build::ControlData control = build::ReadControlFile(kit::programDir(), nullptr);
    const QString command = control.tools[build::ToolCompiler].Command;
    // Without a compiler command there is no list to find, so the list is emptied; a load that
    // yields nothing keeps the earlier list.
    if (command.isEmpty()) {
        m_functionList.clear();
        return;
    }
    if (std::optional<QStringList> lines = LoadFunctionList(FunctionListFile(command), InterruptNames(ini)))
        m_functionList = *lines;
}

void ServerProject::readSymbolsIfChanged()
{
    if (!isOpen())
        return;
    const QFileInfo file(symbolFileFor(m_mainFile));
    // A missing file reads as an invalid time and size -1, so a file that stays missing is not
    // read again.
    const QDateTime time = file.isFile() ? file.lastModified() : QDateTime();
    const qint64 size = file.isFile() ? file.size() : -1;
    if (m_read && time == m_symbolTime && size == m_symbolSize)
        return;
    m_read = true;
    m_symbolTime = time;
    m_symbolSize = size;
    // A new build may have brought new interrupts or another processor: the list follows it.
    loadFunctionList();

    SymbolReadInput input;
    input.projectName = QFileInfo(m_projectFile).completeBaseName();
    input.mainFile = m_mainFile;
    input.cpuName = m_cpuName;
    // The same hooks the IDE's completion list is filled by while the symbol file is read.
    SymbolReadHooks hooks;
    // rebuilt records whether ReadSymbols called the hook that builds the system entries, so that
    // list is built once either way.
    bool rebuilt = false;
    hooks.rebuildSystemCompletion = [this, &rebuilt] {
        m_completion = SystemCompletionEntries(m_functionList, m_db.xmega);
        rebuilt = true;
    };
    hooks.addRoutineCompletion = [this](const QString& name, const QString& header) {
        if (!header.toUpper().startsWith(QLatin1String("INTERRUPT")))
            m_completion.push_back({MakeCompletionText(header), name});
    };
    m_completion.clear();
    const SymbolReadOutcome outcome = ReadSymbols(m_db, input, hooks);
    if (!rebuilt)
        m_completion = SystemCompletionEntries(m_functionList, m_db.xmega);
    for (const SymbolMessage& m : outcome.messages)
        m_readMessages << m.text;
}

const SymbolDatabase& ServerProject::symbols()
{
    readSymbolsIfChanged();
    return m_db;
}

QStringList ServerProject::takeReadMessages()
{
    return std::exchange(m_readMessages, {});
}

const std::vector<CompletionEntry>& ServerProject::completionEntries()
{
    readSymbolsIfChanged();
    return m_completion;
}

SymbolFreshness ServerProject::freshness(const QStringList& unsavedFiles)
{
    readSymbolsIfChanged();
    // Reading symbols first keeps m_symbolTime current; the build number, source list and current
    // time are taken afresh at each call.
    TIniEditor ini(m_projectFile, TFileLocation::PathInFileName);
    FreshnessInput in;
    in.symbolTime = m_symbolTime;
    in.build = projects::ProjectFile(ini).readBuild();
    in.now = QDateTime::currentDateTime();
    in.sourceFiles = projectSourceFiles(ini);
    in.unsavedFiles = unsavedFiles;
    return symbolFreshness(in);
}

QString ServerProject::fullPath(const QString& storedName) const
{
    const QString name = kit::normalizeSeparators(storedName);
    if (name.isEmpty() || kit::isAbsoluteStoredPath(name))
        return kit::findExistingPath(name);
    // Example: main file /p/main.pas and stored name units/a.pas give /p/units/a.pas, which is
    // then looked up by findExistingPath.
    return kit::findExistingPath(QFileInfo(m_mainFile).absolutePath() + QLatin1Char('/') + name);
}

int ServerProject::unitOfFile(const QString& path)
{
    const SymbolDatabase& db = symbols();
    const QString own = QFileInfo(path).fileName();
    for (int k = 0; k < db.unitCount(); ++k) {
        // Only file names are compared, without case, so the first unit with the same file name in
        // any folder matches; units without a file are skipped.
        const QString unitFile = db.unit(k).fileName;
        if (!unitFile.isEmpty() && QFileInfo(unitFile).fileName().compare(own, Qt::CaseInsensitive) == 0)
            return k;
    }
    return -1;
}

} // namespace lsp
