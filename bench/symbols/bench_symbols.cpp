// Reading symbol files of 10^4, 10^5 and 10^6 lines, measured against indexing the lines of the
// same file with mmap and memchr in the same run; and filling the trees of one slot.
// Goal: the whole reading within 5x the line index, and growth per line from 10^5 to 10^6 within 1.1.
#include "BenchTiming.h"
#include "SymbolFileGenerator.h"
#include "symbols/ReadSymbols.h"
#include "symbols/ui/TSymbolSlot.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The baseline: map the file and find every line end.
size_t indexLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const qint64 size = f.size();
    const uchar* data = f.map(0, size);
    std::vector<qint64> starts;
    starts.reserve(size_t(size / 40));
    qint64 pos = 0;
    while (pos < size) {
        starts.push_back(pos);
        const void* nl = std::memchr(data + pos, '\n', size_t(size - pos));
        pos = nl ? static_cast<const uchar*>(nl) - data + 1 : size;
    }
    return starts.size();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("%10s %10s %12s %12s %8s %12s %10s\n", "lines", "MB", "index cpu ms", "read cpu ms",
                "ratio", "ns/line", "peak MiB");
    double nsPerLine1e5 = 0;
    // Sizes may be given on the command line (for profiling one of them).
    QList<qint64> sizes = {10000, 100000, 1000000};
    if (argc > 1) {
        sizes.clear();
        for (int a = 1; a < argc; ++a)
            sizes << QByteArray(argv[a]).toLongLong();
    }
    for (qint64 lines : sizes) {
        const QString main = dir.filePath(QStringLiteral("Main%1.pas").arg(lines));
        {
            QFile f(symbolFileFor(main));
            f.open(QIODevice::WriteOnly);
            f.write(generateSymbolFile(lines));
        }
        const int runs = lines >= 1000000 ? 2 : 5;
        size_t counted = 0;
        const double indexMs = bench::bestCpuMs(runs, [&] { counted = indexLines(symbolFileFor(main)); });
        SymbolDatabase db;
        SymbolReadInput in{QStringLiteral("Bench"), main, QStringLiteral("ATmega")};
        int messages = 0;
        const double readMs = bench::bestCpuMs(runs, [&] { messages = int(ReadSymbols(db, in).messages.size()); });
        const double nsPerLine = readMs * 1e6 / double(counted);
        if (lines == 100000)
            nsPerLine1e5 = nsPerLine;
        std::printf("%10zu %10.1f %12.2f %12.2f %8.2f %12.1f %10.1f%s\n", counted,
                    QFileInfo(symbolFileFor(main)).size() / 1048576.0, indexMs, readMs, readMs / indexMs,
                    nsPerLine, bench::peakKiB() / 1024.0, messages ? "  (messages!)" : "");
        if (lines == 1000000 && nsPerLine1e5 > 0)
            std::printf("growth 10^5 -> 10^6: %.2fx per line (1.0 = linear)\n", nsPerLine / nsPerLine1e5);

        if (lines == 100000) {
            std::array<QTreeWidget*, 4> widgets{};
            for (auto& w : widgets)
                w = new QTreeWidget;
            TSymbolSlot slot(widgets);
            const double fillMs = bench::bestCpuMs(3, [&] { slot.ReadSymbols(in); });
            std::printf("read + fill the trees of one slot (%zu project symbols): %.1f ms\n",
                        slot.database().projectTreeSymbols.size(), fillMs);
            for (auto* w : widgets)
                delete w;
        }
    }
    return 0;
}
