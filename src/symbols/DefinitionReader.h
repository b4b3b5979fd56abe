#pragma once
// Reader of the definition part of a symbol file (internal to the reader): the records in
// DefinitionReader.cpp, the declarations, named types and deferred declarations in
// Declarations.cpp.
#include "symbols/SymbolReaderContext.h"
#include "symbols/SymbolTokens.h"

#include <QHash>
#include <QSet>

class DefinitionReader {
public:
    explicit DefinitionReader(SymbolReaderContext& ctx) : m_ctx(ctx), m_db(ctx.db) {}
    void run();

private:
    enum class Routine { Process, Procedure, ExternalProcedure, Function, ExternalFunction };

    // Records. Each takes the index of its line and leaves it at the last line it used.
    bool record(int& i);
    void declarationRecord(int& i, quint8 kind);
    bool routineRecord(int& i, Routine which);
    void readLocals(tSymbDef* routine, int& j, bool process);
    void fileRecord(int i);
    void programRecord(int i);
    void unitRecord(int i);
    void implementRecord(int i);

    // Entering a symbol; false when the name is already there (or there is no dictionary).
    bool enterInto(int unitIndex, bool exports, tSymbDef* s);
    bool enterPrivate(tSymbDef* s);
    void duplicate(const QString& name, int lineIndex);

    // Declarations. Answers the name of the type still unknown, empty when complete.
    QString parseDeclaration(tSymbDef* s, int& i, quint8 kind, int depth = 0);
    void storagePart(LineCursor& c, tSymbDef* s, quint8 kind);
    static void sourceLinePart(LineCursor& c, tSymbDef* s);
    void fileElement(LineCursor& c, tSymbDef* s, bool pipe);
    void arrayElement(LineCursor& c, tSymbDef* s);
    void enumValues(LineCursor& c, tSymbDef* s);
    void recordFields(tSymbDef* s, int& i, int depth);
    QString pointerTarget(LineCursor& c, tSymbDef* s);
    bool nextLine(int& i, const tSymbDef* s);
    const tSymbDef* lookupType(QByteArrayView name) const;
    const tNameList* enumerationOf(QByteArrayView name) const;

    // Deferred declarations.
    void defer(tSymbDef* s, int lineIndex, quint8 kind, const QString& awaited);
    void retryDeferred(bool all);

    SymbolReaderContext& m_ctx;
    SymbolDatabase& m_db;
    int m_end = 0; // first line after the definition part

    bool m_systemPart = true;
    bool m_visible = true;
    bool m_exported = false;
    int m_unitIndex = 0;
    int m_privateUnit = -1; // unit whose dictionary takes private symbols; -1 none
    quint8 m_fileKind = 0;
    int m_fileNumber = 0;
    QString m_currentFileName;

    QHash<QString, std::vector<int>> m_awaiting; // type name -> deferred entries waiting for it
    std::vector<QString> m_enteredSinceRetry; // keys, kept only while declarations wait
    int m_waiting = 0;                        // deferred declarations not yet resolved
};
