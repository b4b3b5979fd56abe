#pragma once
// State shared by the parts of one reading of a symbol file (internal to the reader).
#include "symbols/NameTextPool.h"
#include "symbols/ReadSymbols.h"

#include <QSet>
#include <algorithm>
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

    // Indexes the lines of `text`, which must stay alive and unchanged while the reading lasts.
    void splitLines(const QByteArray& text);
    int lineCount() const { return int(m_starts.size()) - 1; }
    // The line without its line break ("\n" or "\r\n").
    QByteArrayView line(int index) const
    {
        if (index < 0 || index >= lineCount())
            return QByteArrayView();
        if (size_t(index) < m_rewrittenAt.size() && m_rewrittenAt[size_t(index)] > 0)
            return m_rewritten[size_t(m_rewrittenAt[size_t(index)] - 1)];
        const quint32 start = m_starts[size_t(index)];
        qsizetype length = qsizetype(m_starts[size_t(index) + 1] - start) - 1;
        if (length > 0 && m_text[start + quint32(length) - 1] == '\r')
            --length;
        return QByteArrayView(m_text + start, length);
    }
    void replaceLine(int index, QByteArray text);
    // The text as it was given, before any line was replaced.
    QByteArrayView originalText() const { return QByteArrayView(m_text, m_size); }
    // Offset in the original text just past line `index` (where its line break is).
    qsizetype lineEnd(int index) const
    {
        return index >= 0 && index < lineCount() ? qsizetype(m_starts[size_t(index) + 1]) - 1 : m_size;
    }
    // Index of the first line that starts with ".CODESTART", or -1 (found while indexing).
    int codeStartLine() const { return m_codeStart; }
    // Index of the line that holds byte `offset` of the original text, searched from line `from` on.
    int lineAt(qsizetype offset, int from = 0) const
    {
        // Galloping from `from`: searches that move forward through the text stay cheap.
        const auto first = m_starts.begin() + qBound(0, from, lineCount());
        const auto last = m_starts.end() - 1;
        auto low = first;
        size_t step = 1;
        while (size_t(last - low) > step && *(low + qsizetype(step)) <= quint32(offset)) {
            low += qsizetype(step);
            step *= 2;
        }
        const auto high = size_t(last - low) > step ? low + qsizetype(step) : last;
        return int(std::upper_bound(low, high, quint32(offset)) - m_starts.begin()) - 1;
    }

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

    int boundary = -1; // index of the ".CODESTART" line
    std::vector<DeferredDecl> deferred;
    NameTextPool names; // texts of the names the database keeps

    // Section bookkeeping of the first pass.
    qint64 bootStart = 0, bootEnd = 0, romStart = 0;

private:
    const char* m_text = nullptr;
    qsizetype m_size = 0;
    // Where each line starts, then where a line after the last one would start.
    std::vector<quint32> m_starts;
    int m_codeStart = -1;
    std::deque<QByteArray> m_rewritten; // lines changed by "SYM" records
    std::vector<int> m_rewrittenAt;     // per line up to the last one replaced: 0, or 1 + its index in m_rewritten
    QSet<QString> m_reported;
};

// The code part: first pass (boundary, "SYM" rewriting, sections) and the line records.
void readCodeFirstPass(SymbolReaderContext& ctx);
void readCodeLineRecords(SymbolReaderContext& ctx);

// The definition part (every line before the boundary).
void readDefinitionPart(SymbolReaderContext& ctx);
