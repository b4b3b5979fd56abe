// A project of 500,000 declarations: what its symbols cost in memory (the file, the database and
// the trees of one slot) and how long the window stops answering while they are read.
//   bench_bigsymbols generate DIR DECLARATIONS  writes DIR/Big.u and prints its declaration count
//   bench_bigsymbols memory DIR                 peak memory per declaration, read and trees filled
//   bench_bigsymbols stall DIR                  longest stall of the event loop while reading
// Memory and stalls are measured in separate processes, so one phase's peak does not hide another.
#include "BenchTiming.h"
#include "SymbolFileGenerator.h"
#include "symbols/ReadSymbols.h"
#include "symbols/ui/TSymbolSlot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <unistd.h>

namespace {

double peakMiB()
{
    return double(bench::peakKiB()) / 1024.0;
}

double currentMiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// The four trees of a slot side by side in a shown window, as the main window has them.
struct SlotWindow {
    QWidget window;
    std::array<QTreeWidget*, 4> trees{};
    std::unique_ptr<TSymbolSlot> slot;
    SlotWindow()
    {
        auto* layout = new QHBoxLayout(&window);
        for (auto& t : trees) {
            t = new QTreeWidget;
            layout->addWidget(t);
        }
        slot = std::make_unique<TSymbolSlot>(trees);
        window.resize(1200, 800);
        window.show();
        QApplication::processEvents();
    }
    QTreeWidgetItem* largestGroup() const
    {
        QTreeWidgetItem* best = nullptr;
        int bestSize = -1;
        for (const TreeKind kind : {TreeKind::System, TreeKind::Project}) {
            TSymbolTree* tree = slot->tree(kind);
            for (int g = 0; tree && tree->group(g); ++g) {
                TSymbolTreeItem* group = tree->group(g);
                const int size = group->childCount() + int(group->deferredCount());
                if (size > bestSize) {
                    bestSize = size;
                    best = group;
                }
            }
        }
        return best;
    }
};

// The longest time the event loop went without running a 5 ms timer while `work` ran, started
// from the loop; `work` calls its argument once the window has settled.
double longestStallMs(const std::function<void(std::function<void()>)>& work)
{
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    clock.start();
    tick.start();
    bool settled = false;
    QTimer::singleShot(0, [&] {
        work([&] {
            settled = true;
            loop.quit();
        });
    });
    if (!settled)
        loop.exec();
    longest = std::max(longest, clock.elapsed() - last);
    return double(longest);
}

SymbolReadInput inputFor(const QString& dir)
{
    return {QStringLiteral("Big"), dir + QStringLiteral("/Big.pas"), QStringLiteral("ATmega")};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc < 3)
        return 2;
    const QByteArray mode = argv[1];
    const QString dir = QString::fromLocal8Bit(argv[2]);
    if (mode == "generate") {
        const qint64 wanted = argc > 3 ? QByteArray(argv[3]).toLongLong() : 500000;
        // About 0.47 declarations per line with nearly the whole file spent on declarations.
        const QByteArray text = generateSymbolFile(wanted * 100 / 47, 95);
        QFile f(dir + QStringLiteral("/Big.u"));
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            return 1;
        std::printf("declarations %lld\nbytes %lld\n", countDeclarations(text), qint64(text.size()));
        return 0;
    }
    QApplication app(argc, argv);
    SlotWindow w;
    QFile file(dir + QStringLiteral("/Big.u"));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const qint64 declarations = countDeclarations(file.readAll());
    file.close();
    if (mode == "memory") {
        const double before = currentMiB();
        w.slot->ReadSymbols(inputFor(dir));
        QApplication::processEvents();
        const double settled = peakMiB();
        std::printf("declarations %lld, records %lld, memory before reading %.1f MiB, peak %.1f MiB\n",
                    declarations, qint64(w.slot->database().recordCount()), before, settled);
        std::printf("bytes per declaration: %.0f\n", (settled - before) * 1048576.0 / double(declarations));
        // The user opens the largest group: its nodes are made then.
        w.largestGroup()->setExpanded(true);
        QApplication::processEvents();
        std::printf("largest group opened (%d nodes): bytes per declaration %.0f\n", w.largestGroup()->childCount(),
                    (peakMiB() - before) * 1048576.0 / double(declarations));
        return 0;
    }
    if (mode == "stall") {
        // As every reading was before: on the user-interface thread, trees filled at once.
        const double inline_ = longestStallMs([&](std::function<void()> settled) {
            w.slot->ReadSymbols(inputFor(dir));
            settled();
        });
        w.slot->clearAll();
        QElapsedTimer took;
        took.start();
        const double background = longestStallMs([&](std::function<void()> settled) {
            w.slot->readInBackground(inputFor(dir), [settled](const TSymbolSlot::BackgroundReading&) { settled(); });
        });
        const qint64 tookMs = took.elapsed();
        const double opening = longestStallMs([&](std::function<void()> settled) {
            w.largestGroup()->setExpanded(true);
            settled();
        });
        std::printf("declarations %lld\n", declarations);
        std::printf("longest stall, read on the user-interface thread: %.0f ms\n", inline_);
        std::printf("longest stall, read in the background: %.0f ms (symbols in place after %lld ms)\n", background,
                    tookMs);
        std::printf("opening the largest group (%d nodes): %.0f ms\n", w.largestGroup()->childCount(), opening);
        std::printf("open to responsive s %.3f\n", std::max(background, opening) / 1000.0);
        return 0;
    }
    return 2;
}
