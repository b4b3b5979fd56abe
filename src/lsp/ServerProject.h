#pragma once
// The project a language server serves: its project file, the symbol database of its last build
// (kept between requests, read again only when the compiler has written a new symbol file), the
// compiler's function list and the completion entries made from both, and the language file that
// colours the dialect.
#include "kit/Result.h"
#include "language/TDictionary.h"
#include "symbols/FunctionList.h"
#include "symbols/ReadSymbols.h"
#include "symbols/SymbolFreshness.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace lsp {

// The project of a workspace folder: the only ".ppro" in it, else the one named like the folder,
// else the first by name; empty when there is none.
QString findProjectFile(const QString& rootDir);

class ServerProject {
public:
    ServerProject();

    // Takes the project; a file that is missing or cannot be read gives the reason.
    Result open(const QString& projectFile);
    bool isOpen() const { return !m_projectFile.isEmpty(); }
    const QString& projectFile() const { return m_projectFile; }
    const QString& mainFile() const { return m_mainFile; }

    // The symbols of the last build; the symbol file is read again when it changed since. The
    // messages of a damaged file are handed out once, after the reading that met them.
    const SymbolDatabase& symbols();
    QStringList takeReadMessages();
    // The compiler's function list for the project's processor family, then the project's
    // routines, as the IDE's completion list holds them (display text and inserted name).
    const std::vector<CompletionEntry>& completionEntries();
    // "as of build N, hh:mm" and the sources changed since the symbol file was written.
    SymbolFreshness freshness(const QStringList& unsavedFiles);

    // A name as the compiler wrote it (relative to the main file's folder) as a full path.
    QString fullPath(const QString& storedName) const;
    // The unit (index in the database) whose file is `path`; -1 when none is.
    int unitOfFile(const QString& path);

    const TDictionary& dictionary() const { return m_dictionary; }

private:
    void readSymbolsIfChanged();
    void loadFunctionList();

    QString m_projectFile;
    QString m_mainFile;
    QString m_cpuName;
    SymbolDatabase m_db;
    QDateTime m_symbolTime; // of the symbol file last read; invalid when none was there
    qint64 m_symbolSize = -1;
    bool m_read = false;
    QStringList m_readMessages;
    QStringList m_functionList;
    std::vector<CompletionEntry> m_completion;
    TDictionary m_dictionary;
};

} // namespace lsp
