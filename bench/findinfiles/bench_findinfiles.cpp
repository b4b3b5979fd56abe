// "Find in files" over a generated project of 200 files of 5,000 lines each, measured against
// `grep -rn` of the same text over the same folder in the same run. Goal: at most 2x grep.
// Both read the files from disk (the page cache is warm after the first run; the best run counts).
#include "BenchTiming.h"
#include "PascalGenerator.h"
#include "search/FileSearch.h"
#include "search/FileSearchScope.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Runs grep as the baseline; -1 when it could not run.
int grepLines(const QString& folder, const search::FileQuery& query)
{
    QProcess grep;
    QStringList args{QStringLiteral("-rn"), QStringLiteral("-F")};
    if (!query.matchCase)
        args << QStringLiteral("-i");
    if (query.wholeWord)
        args << QStringLiteral("-w");
    const QString text = query.text;
    args << QStringLiteral("--") << text << folder;
    grep.setStandardOutputFile(QProcess::nullDevice());
    grep.start(QStringLiteral("grep"), args);
    if (!grep.waitForFinished(-1) || grep.exitStatus() != QProcess::NormalExit)
        return -1;
    return grep.exitCode() <= 1 ? 0 : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr int kFiles = 200;
    constexpr int kLines = 5000;
    QTemporaryDir dir;
    qint64 bytes = 0;
    for (int i = 0; i < kFiles; ++i) {
        const QByteArray text = generatePascal(kLines, 2000 + i);
        QFile f(dir.filePath(QStringLiteral("Unit%1.pas").arg(i)));
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
            std::fprintf(stderr, "cannot write the generated project\n");
            return 1;
        }
        bytes += text.size();
    }
    std::printf("project: %d files x %d lines, %.1f MB\n", kFiles, kLines, bytes / 1e6);

    struct Case {
        const char* name;
        const char* measure;
        search::FileQuery query;
    } const cases[] = {
        {"word, match case", "ratio_findinfiles_match_case", {QStringLiteral("Buffer"), true}},
        {"word, ignoring case", "ratio_findinfiles_ignore_case", {QStringLiteral("buffer"), false}},
        {"whole words, ignoring case", "ratio_findinfiles_whole_words", {QStringLiteral("index"), false, true}},
    };
    QStringList ratios;
    for (const Case& c : cases) {
        int matches = 0;
        const double ours = bench::bestWallMs(5, [&] {
            const QStringList paths = search::FolderSearchFiles(dir.path(), QStringLiteral("*.pas"));
            matches = search::FindInFiles(search::WithOpenTexts(paths, {}), c.query).matchCount;
        });
        int grepOk = 0;
        const double grep = bench::bestWallMs(5, [&] { grepOk = grepLines(dir.path(), c.query); });
        if (grepOk < 0) {
            std::printf("grep could not run\n");
            return 1;
        }
        const double ratio = ours / grep;
        std::printf("%-28s find in files %8.1f ms (%d matches)   grep -rn %8.1f ms   ratio %.2f\n", c.name, ours,
                    matches, grep, ratio);
        ratios << QStringLiteral("%1 %2 (goal <= 2, vs grep -rn)").arg(QLatin1String(c.measure)).arg(ratio, 0, 'f', 2);
    }
    for (const QString& r : ratios)
        std::printf("%s\n", qPrintable(r));
    return 0;
}
