#include "symbols/ReadSymbols.h"
#include "symbols/SymbolReaderContext.h"
#include "kit/Result.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstring>

namespace {

// Far above any symbol file a real project produces; a larger file is treated as damaged.
constexpr qint64 kMaxSymbolFileBytes = qint64(1) << 30;

} // namespace

QString symbolFileFor(const QString& mainFile)
{
    const QFileInfo fi(mainFile);
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".u");
}

void SymbolReaderContext::splitLines(const QByteArray& text)
{
    // Offsets of 32 bits: the text is at most kMaxSymbolFileBytes long.
    m_text = text.constData();
    m_starts.clear();
    m_starts.reserve(size_t(text.size() / 24 + 2));
    const char* data = text.constData();
    const qsizetype size = text.size();
    static constexpr char kCodeStart[] = ".CODESTART";
    constexpr qsizetype kCodeStartLength = sizeof kCodeStart - 1;
    m_codeStart = -1;
    qsizetype start = 0;
    while (start < size) {
        if (data[start] == '.' && m_codeStart < 0 && size - start >= kCodeStartLength &&
            std::memcmp(data + start, kCodeStart, kCodeStartLength) == 0)
            m_codeStart = int(m_starts.size());
        m_starts.push_back(quint32(start));
        const void* nl = std::memchr(data + start, '\n', size_t(size - start));
        start = (nl ? static_cast<const char*>(nl) - data : size) + 1;
    }
    // One past the last line break, or past the end when the last line has none.
    m_starts.push_back(quint32(start));
    m_size = size;
    m_rewritten.clear();
    m_rewrittenAt.clear();
}

void SymbolReaderContext::replaceLine(int index, QByteArray text)
{
    if (index < 0 || index >= lineCount())
        return;
    if (size_t(index) >= m_rewrittenAt.size())
        m_rewrittenAt.resize(size_t(index) + 1, 0);
    // Views of the line's earlier text stay valid until the reading ends.
    m_rewritten.push_back(std::move(text));
    m_rewrittenAt[size_t(index)] = int(m_rewritten.size());
}

void SymbolReaderContext::report(const QString& key, SymbolMessage::Kind kind, const QString& text)
{
    if (m_reported.contains(key))
        return;
    m_reported.insert(key);
    outcome.messages.append({kind, text, false});
}

void SymbolReaderContext::reportDamage(const QString& key, int lineIndex, const QString& what)
{
    report(key, SymbolMessage::Kind::Error,
           QStringLiteral("%1 line %2: %3").arg(fileName).arg(lineIndex + 1).arg(what));
}

void SymbolReaderContext::reportRecompile()
{
    if (m_reported.contains(QStringLiteral("recompile")))
        return;
    m_reported.insert(QStringLiteral("recompile"));
    outcome.messages.append({SymbolMessage::Kind::Error,
                             QLatin1Char('"') + db.projectName + QStringLiteral("\"\rErrors found\r"
                                                                                "recompile project!"),
                             true});
}

namespace {

void startReading(SymbolDatabase& db, const SymbolReadInput& input)
{
    db.clear();
    db.projectName = input.projectName;
    db.mainFile = input.mainFile;
    db.xmega = input.cpuName.toUpper().startsWith(QLatin1String("XMEGA"));
}

} // namespace

SymbolReadOutcome ReadSymbolsFromText(SymbolDatabase& db, const SymbolReadInput& input,
                                      const QByteArray& text, const QString& fileName,
                                      const SymbolReadHooks& hooks)
{
    SymbolReadOutcome outcome;
    outcome.found = true;
    startReading(db, input);
    if (hooks.rebuildSystemCompletion)
        hooks.rebuildSystemCompletion();
    db.projectFunctions = {QStringLiteral("PROJECT ") + db.projectName, QString(34, QLatin1Char('-'))};

    SymbolReaderContext ctx(db, hooks, fileName, outcome);
    if (text.size() > kMaxSymbolFileBytes) {
        ctx.report(QStringLiteral("size"), SymbolMessage::Kind::Error,
                   QStringLiteral("%1: the symbol file is too large (%2 bytes); recompile project!")
                       .arg(fileName)
                       .arg(text.size()));
        return outcome;
    }
    ctx.splitLines(text);
    readCodeFirstPass(ctx);
    readDefinitionPart(ctx);
    if (ctx.boundary < 1)
        ctx.reportRecompile();
    else
        readCodeLineRecords(ctx);
    db.romPresent = ctx.romStart > 0;
    return outcome;
}

namespace {

// The whole file in memory. A compiler or a copy may rewrite it while we read: reading (unlike a
// memory map, which faults on pages cut off the file) then just gives fewer bytes.
ValueResult<QByteArray> readWhole(QFile& file, qint64 size)
{
    QByteArray data;
    data.resize(qsizetype(size));
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(data.data() + got, size - got);
        if (n < 0)
            return ValueResult<QByteArray>::failure(file.errorString());
        if (n == 0)
            break;
        got += n;
    }
    data.truncate(qsizetype(got));
    return ValueResult<QByteArray>::success(std::move(data));
}

// A file the compiler finished ends with a line break; text after the last one is a record cut
// short, which would read as a wrong value. Returns the cut line (empty when there is none) and
// leaves the complete lines in `data`.
QByteArray takeCutLine(QByteArray& data)
{
    if (data.isEmpty() || data.endsWith('\n'))
        return {};
    const qsizetype end = data.lastIndexOf('\n') + 1;
    QByteArray cut = data.mid(end);
    data.truncate(end);
    return cut;
}

} // namespace

SymbolReadOutcome ReadSymbols(SymbolDatabase& db, const SymbolReadInput& input,
                              const SymbolReadHooks& hooks)
{
    const QString path = symbolFileFor(input.mainFile);
    QFile file(path);
    if (input.mainFile.isEmpty() || !file.exists()) {
        startReading(db, input);
        return {};
    }
    auto failure = [&](const QString& why) {
        startReading(db, input);
        SymbolReadOutcome outcome;
        outcome.found = true;
        outcome.messages.append({SymbolMessage::Kind::Error, path + QStringLiteral(": ") + why, false});
        return outcome;
    };
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return failure(QStringLiteral("cannot be read (%1)").arg(file.errorString()));
    const qint64 size = file.size();
    if (size > kMaxSymbolFileBytes)
        return failure(QStringLiteral("the symbol file is too large (%1 bytes); recompile project!").arg(size));
    ValueResult<QByteArray> data = readWhole(file, size);
    file.close();
    if (!data)
        return failure(QStringLiteral("cannot be read (%1)").arg(data.message));

    const QByteArray cut = takeCutLine(*data);
    SymbolReadOutcome outcome = ReadSymbolsFromText(db, input, *data, path, hooks);
    // Said once, with the file and what was missing; everything before the cut stays read.
    const qint64 got = data->size() + cut.size();
    QStringList wrong;
    if (!cut.isEmpty())
        wrong << QStringLiteral("line %1 ends in the middle of a record (\"%2\")")
                     .arg(data->count('\n') + 1)
                     .arg(QString::fromLatin1(cut.left(60)).trimmed());
    if (got < size)
        wrong << QStringLiteral("the file was cut short while being read (%1 of %2 bytes)").arg(got).arg(size);
    if (!wrong.isEmpty())
        outcome.messages.append({SymbolMessage::Kind::Error,
                                 path + QStringLiteral(": ") + wrong.join(QStringLiteral(", "))
                                     + QStringLiteral("; what came before was read. Recompile project!"),
                                 false});
    return outcome;
}
