// Typing a name into the "Go to symbol" list of a large project, measured against a plain
// case-insensitive substring scan of the same names (no ranking, no subsequences) in the same run.
// Goals: typing a whole name within 3x the plain scans of its texts, the first key (which ranks
// nearly every symbol) within 3x one plain scan.
#include "BenchTiming.h"
#include "SymbolFileGenerator.h"
#include "kit/QuickFilter.h"
#include "symbols/ReadSymbols.h"
#include "symbols/SymbolCatalog.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

size_t plainScan(const std::vector<kit::QuickItem>& items, const QString& text)
{
    size_t hits = 0;
    for (const kit::QuickItem& item : items)
        hits += item.name.contains(text, Qt::CaseInsensitive) ? 1 : 0;
    return hits;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString main = dir.filePath(QStringLiteral("Main.pas"));
    {
        QFile f(symbolFileFor(main));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(generateSymbolFile(320000));
    }
    SymbolDatabase db;
    ReadSymbols(db, {QStringLiteral("Bench"), main, QStringLiteral("ATmega")});
    SymbolCatalog catalog;
    const double collectMs = bench::bestCpuMs(3, [&] { catalog = collectSymbolCatalog(db); });
    kit::QuickFilter filter;
    const double itemsMs = bench::bestCpuMs(3, [&] { filter.setItems(catalog.items); });
    std::printf("symbols listed: %zu; collecting %.1f ms, preparing the filter %.1f ms\n", catalog.items.size(),
                collectMs, itemsMs);

    // A name of a unit in the middle of the list, typed one key at a time.
    const QString name = QStringLiteral("U42G120Proc2");
    QStringList texts;
    for (int k = 1; k <= name.size(); ++k)
        texts << name.left(k);

    size_t plainHits = 0, hits = 0;
    const double plainMs = bench::bestCpuMs(5, [&] {
        for (const QString& t : texts)
            plainHits = plainScan(catalog.items, t);
    });
    const double typingMs = bench::bestCpuMs(5, [&] {
        filter.filter(QString());
        for (const QString& t : texts)
            hits = filter.filter(t).size();
    });
    const double freshMs = bench::bestCpuMs(3, [&] {
        for (const QString& t : texts) {
            filter.filter(QString());
            hits = filter.filter(t).size();
        }
    });
    std::printf("typing %d keys: plain scans %.1f ms (%zu hits), quick filter %.1f ms (%zu matches), "
                "without narrowing %.1f ms\n",
                int(texts.size()), plainMs, plainHits, typingMs, hits, freshMs);
    const double firstPlainMs = bench::bestCpuMs(5, [&] { plainHits = plainScan(catalog.items, QStringLiteral("u")); });
    const double firstMs = bench::bestCpuMs(5, [&] {
        filter.filter(QString());
        hits = filter.filter(QStringLiteral("u")).size();
    });
    std::printf("first key: plain scan %.1f ms, quick filter %.1f ms (%zu matches ranked)\n", firstPlainMs, firstMs,
                hits);
    std::printf("typing ratio %.2f\n", typingMs / plainMs);
    std::printf("first key ratio %.2f\n", firstMs / firstPlainMs);
    return 0;
}
