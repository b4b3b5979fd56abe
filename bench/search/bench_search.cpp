// The search across 20 open pages of 50,000 lines each, measured against a plain substring scan
// of the same texts in the same run. Goal: at most 2x the plain scan.
// Also shown: taking the texts out of 20 editor controls (what the window does before searching).
#include "BenchTiming.h"
#include "PascalGenerator.h"
#include "search/GlobalSearch.h"
#include "search/TextSearch.h"

#include <QApplication>
#include <Qsci/qsciscintilla.h>
#include <cstdio>

namespace {

// The baseline: every occurrence of `word` found by QStringView::indexOf, matching case.
qsizetype plainScan(const QList<search::PageText>& pages, const QString& word)
{
    qsizetype n = 0;
    for (const search::PageText& p : pages)
        for (qsizetype pos = QStringView(p.text).indexOf(word); pos >= 0; pos = QStringView(p.text).indexOf(word, pos + word.size()))
            ++n;
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kPages = 20;
    constexpr int kLines = 50000;
    QList<search::PageText> pages;
    qsizetype chars = 0;
    for (int i = 0; i < kPages; ++i) {
        pages.append({QStringLiteral("/p/Unit%1.pas").arg(i), QString::fromLatin1(generatePascal(kLines, 1000 + i)),
                      search::IsHighlighterWordChar});
        chars += pages.last().text.size();
    }
    std::printf("%d pages x %d lines, %.1f M characters\n\n", kPages, kLines, chars / 1e6);
    std::printf("%-12s %-22s %8s %10s %10s %7s\n", "word", "options", "matches", "plain ms", "search ms", "ratio");

    struct Case {
        const char* word;
        const char* label;
        search::SearchOptions options;
    } cases[] = {
        {"Proc1234", "ignore case", search::ssoEntireScope},
        {"Proc1234", "match case", search::ssoEntireScope | search::ssoMatchCase},
        {"Proc1234", "ignore case, words", search::ssoEntireScope | search::ssoWholeWord},
        {"portState", "ignore case", search::ssoEntireScope},
        {"portState", "ignore case, words", search::ssoEntireScope | search::ssoWholeWord},
        {"led", "ignore case", search::ssoEntireScope},
    };
    const search::FileTypeFilter filter;
    QStringList ratios; // for bench/run's table
    for (const Case& c : cases) {
        const QString word = QString::fromLatin1(c.word);
        qsizetype plain = 0;
        int found = 0;
        search::GlobalSearchResults results;
        const double plainMs = bench::bestWallMs(5, [&] { plain = plainScan(pages, word); });
        const double searchMs = bench::bestWallMs(5, [&] { found = search::SearchPages(results, pages, word, c.options, filter); });
        std::printf("%-12s %-22s %8d %10.2f %10.2f %7.2f   (plain scan found %lld)\n", c.word, c.label, found, plainMs,
                    searchMs, searchMs / plainMs, static_cast<long long>(plain));
        const QString measure = QStringLiteral("ratio_search_%1_%2").arg(QLatin1String(c.word), QLatin1String(c.label))
                                    .replace(QLatin1String(", "), QLatin1String("_")).replace(QLatin1Char(' '), QLatin1Char('_'));
        ratios << QStringLiteral("%1 %2 (goal <= 2, vs plain substring scan)").arg(measure).arg(searchMs / plainMs, 0, 'f', 2);
    }

    // The texts as the window takes them from the pages' editors.
    QList<QsciScintilla*> editors;
    for (const search::PageText& p : pages) {
        auto* ed = new QsciScintilla;
        ed->setText(p.text);
        editors.append(ed);
    }
    qsizetype taken = 0;
    const double takeMs = bench::bestWallMs(3, [&] {
        taken = 0;
        for (QsciScintilla* ed : editors)
            taken += ed->text().size();
    });
    std::printf("\ntaking the texts of %d editors: %.2f ms (%lld characters)\n", kPages, takeMs, static_cast<long long>(taken));
    qDeleteAll(editors);
    for (const QString& r : ratios)
        std::printf("%s\n", qPrintable(r));
    return 0;
}
