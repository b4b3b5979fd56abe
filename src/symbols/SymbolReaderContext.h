#pragma once
// State shared by the parts of one reading of a symbol file (internal to the reader).
#include "symbols/ReadSymbols.h"

#include <QSet>
#include <deque>
#include <vector>

constexpr int kMaxDeferred = 1001;
constexpr int kMaxSections = 32;

struct DeferredDecl {
    int unitIndex = 0;
    int lineIndex = 0;
    quint8 kind = 0;
    tSymbDef* symbol = nullptr;
    bool resolved = false;
};

class SymbolReaderContext {
public:
    SymbolReaderContext(SymbolDatabase& db, const SymbolReadHooks& hooks, QString fileName,
                        SymbolReadOutcome& outcome)
        : db(db), hooks(hooks), fileName(std::move(fileName)), outcome(outcome) {}

    void splitLines(const QByteArray& text);
    int lineCount() const { return int(lines.size()); }
    QByteArrayView line(int index) const
    {
        return index >= 0 && index < int(lines.size()) ? lines[size_t(index)] : QByteArrayView();
    }
    void replaceLine(int index, QByteArray text);

    // Texts use "\r" as line break, as every message of the program.
    // A message once per `key` during this reading; later ones of the same key are dropped.
    void report(const QString& key, SymbolMessage::Kind kind, const QString& text);
    // "<file> line N: what" for damage found while reading.
    void reportDamage(const QString& key, int lineIndex, const QString& what);
    // The project name in quotes, "Errors found", "recompile project!" (with a beep).
    void reportRecompile();

    SymbolDatabase& db;
    const SymbolReadHooks& hooks;
    QString fileName;
    SymbolReadOutcome& outcome;

    std::vector<QByteArrayView> lines;
    int boundary = -1; // index of the ".CODESTART" line
    std::vector<DeferredDecl> deferred;

    // Section bookkeeping of the first pass.
    qint64 bootStart = 0, bootEnd = 0, romStart = 0;

private:
    std::deque<QByteArray> m_rewritten; // lines changed by "SYM" records
    QSet<QString> m_reported;
};

// The code part: first pass (boundary, "SYM" rewriting, sections) and the line records.
void readCodeFirstPass(SymbolReaderContext& ctx);
void readCodeLineRecords(SymbolReaderContext& ctx);

// The definition part (every line before the boundary).
void readDefinitionPart(SymbolReaderContext& ctx);
