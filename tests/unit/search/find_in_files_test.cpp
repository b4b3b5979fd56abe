/*
 * Tests the find-in-files and replace-in-files engine. FindSpans locates matches in one text and
 * HitsOf turns them into 1-based line and column hits; FindInFiles runs that over the SearchFile
 * list built by WithOpenTexts, reporting progress and honoring a cancel flag. PlanReplacement
 * previews the changed lines per file and WriteChange applies one file's change, refusing files
 * altered since the preview. ProjectSearchFiles and FolderSearchFiles build the file lists.
 * FileQuery is brace-initialized as text, match case, whole words, regular expression, as the
 * cases show.
 */
#include "search/FileReplace.h"
#include "search/FileSearch.h"
#include "search/FileSearchScope.h"

#include "kit/TIniEditor.h"
#include "projects/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace search;

namespace {

struct SpanCase {
    const char* name;
    const char* text;
    FileQuery query;
    QList<QPair<int, int>> expected; // (line, column) of each match
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Parent folders are created first, since the folder-scope test writes into "inc/deep".
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // An unreadable file yields a marker instead of empty bytes, so it cannot pass for an empty
    // file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

TEST(FindInFiles, MatchesWithTheFindDialogOptions)
{
    const SpanCase cases[] = {
        {"ignores case by default", "Led led\nLED", {"led"}, {{1, 1}, {1, 5}, {2, 1}}},
        {"match case", "Led led\nLED", {"led", true}, {{1, 5}}},
        {"whole words skip parts of identifiers", "LedsOn Leds Leds_2 xLeds", {"Leds", false, true}, {{1, 8}}},
        {"lines end with CR LF, LF or a lone CR", "a\r\nb x\rx\nc x", {"x"}, {{2, 3}, {3, 1}, {4, 3}}},
        {"two matches on one line, none overlapping", "aaaa", {"aa"}, {{1, 1}, {1, 3}}},
        {"regular expression", "Port1 := 3;\nPort22 := 4;", {"Port\\d+", true, false, true}, {{1, 1}, {2, 1}}},
        {"regular expression ignoring case", "PORTB portb", {"port[a-z]", false, false, true}, {{1, 1}, {1, 7}}},
        {"regular expression as whole words", "Led Leds", {"Leds?", false, true, true}, {{1, 1}, {1, 5}}},
        {"regular expression whole words skip parts", "xLed Led_", {"Led", false, true, true}, {}},
        {"empty regex matches are no matches", "abc", {"x*", false, false, true}, {}},
        {"last line without a line break", "one\ntwo", {"two"}, {{2, 1}}},
    };
    for (const SpanCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QList<FileHit> hits = HitsOf(text, FindSpans(text, c.query));
        QList<QPair<int, int>> got;
        for (const FileHit& h : hits)
            got.append({h.line, h.column});
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(FindInFiles, HitCarriesItsWholeLineAndLength)
{
    const QString text = QStringLiteral("first\r\n  LedsOn(1);\r\nlast");
    const QList<FileHit> hits = HitsOf(text, FindSpans(text, {QStringLiteral("ledson")}));
    ASSERT_EQ(hits.size(), 1);
    // The line text excludes its CR LF; column 3 follows the two leading spaces.
    EXPECT_EQ(hits[0].lineText, QStringLiteral("  LedsOn(1);"));
    EXPECT_EQ(hits[0].length, 6);
    EXPECT_EQ(hits[0].column, 3);
}

TEST(FindInFiles, QueryErrorsNameTheProblem)
{
    // An empty query is an error; "(a" only becomes one when the regex flag is set.
    EXPECT_FALSE(QueryError({}).isEmpty());
    EXPECT_TRUE(QueryError({QStringLiteral("(a")}).isEmpty()) << "a plain text is never a pattern";
    FileQuery broken{QStringLiteral("(a"), false, false, true};
    EXPECT_TRUE(QueryError(broken).contains(QStringLiteral("regular expression")));
}

TEST(FindInFiles, SearchesFilesOnDiskAndOpenPagesInTheirCurrentText)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.pas"));
    const QString b = dir.filePath(QStringLiteral("b.pas"));
    const QString latin = dir.filePath(QStringLiteral("c.pas"));
    const QString binary = dir.filePath(QStringLiteral("d.bin"));
    writeFile(a, "State := 1;\r\nState := 2;\r\n");
    writeFile(b, "nothing here\r\n");
    writeFile(latin, "{ Gr\xFC\xDF" "e } State\r\n"); // not UTF-8: read as Latin-1
    // The NUL byte is what this file adds over the others; its two "State"s never show up in the
    // report.
    writeFile(binary, QByteArray("State\0State", 11));
    const QString missing = dir.filePath(QStringLiteral("gone.pas"));
    // Each path is paired with the open page text when one is given; the missing path is still
    // listed.
    QList<SearchFile> files = WithOpenTexts({a, b, latin, binary, missing},
                                            {{b, QStringLiteral("unsaved State")}});
    int lastDone = 0, total = 0;
    const FindReport report = FindInFiles(files, {QStringLiteral("state"), false, true},
                                          [&](int done, int all) { lastDone = done; total = all; });
    // Only files with hits are listed, in input order: a, b and the Latin-1 file.
    ASSERT_EQ(report.files.size(), 3);
    EXPECT_EQ(report.files[0].file, a);
    EXPECT_EQ(report.files[0].hits.size(), 2);
    EXPECT_EQ(report.files[1].file, b) << "the open page's text, not the file's";
    EXPECT_EQ(report.files[1].hits[0].column, 9);
    EXPECT_EQ(report.files[2].hits[0].lineText, QString::fromUtf8("{ Grüße } State"));
    // 2 in a, 1 in b's open text and 1 in the Latin-1 file make 4.
    EXPECT_EQ(report.matchCount, 4);
    EXPECT_EQ(report.filesSearched, 3) << "the binary is skipped";
    // The missing file is reported as a failure starting with its path, and counts neither as
    // searched nor as listed.
    ASSERT_EQ(report.failures.size(), 1);
    EXPECT_TRUE(report.failures[0].startsWith(missing));
    // Progress counts every input, including the skipped and failed ones: 5 of 5.
    EXPECT_EQ(lastDone, 5);
    EXPECT_EQ(total, 5);
    EXPECT_FALSE(report.cancelled);
}

TEST(FindInFiles, CancelStopsBeforeTheNextFile)
{
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 5; ++i) {
        paths << dir.filePath(QStringLiteral("f%1.pas").arg(i));
        writeFile(paths.last(), "x\n");
    }
    std::atomic<bool> cancel = false;
    const FindReport report = FindInFiles(WithOpenTexts(paths, {}), {QStringLiteral("x")},
                                          [&](int done, int) { if (done == 2) cancel = true; }, &cancel);
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(report.files.size(), 2);
}

TEST(FindInFilesScope, ProjectFilesAndFolderWithMask)
{
    QTemporaryDir dir;
    const QString proj = dir.filePath(QStringLiteral("Motor.ppro"));
    writeFile(proj, "[MainParams]\r\nMainFile=Motor.pas\r\n[Units]\r\nLeds=Leds.pas\r\n"
                    "[Includes]\r\nDefs=inc/Defs.inc\r\n[AnyFiles]\r\nreadme.txt=readme.txt\r\n");
    TIniEditor ini(proj);
    projects::ProjectFile project(ini);
    // Files come in the order main file, units, includes, other files, each resolved against the
    // project folder.
    const QStringList files = ProjectSearchFiles(&project, dir.filePath(QStringLiteral("Motor.pas")));
    const QStringList expected = {dir.filePath(QStringLiteral("Motor.pas")), dir.filePath(QStringLiteral("Leds.pas")),
                                  dir.filePath(QStringLiteral("inc/Defs.inc")), dir.filePath(QStringLiteral("readme.txt"))};
    EXPECT_EQ(files, expected);

    for (const char* name : {"Motor.pas", "Leds.PAS", "inc/Defs.inc", "readme.txt", "inc/deep/x.inc"})
        writeFile(dir.filePath(QLatin1String(name)), "x");
    // The mask is split at ";" with spaces trimmed, matching ignores case and subfolders are
    // searched.
    const QStringList found = FolderSearchFiles(dir.path(), QStringLiteral("*.pas; *.inc"));
    const QStringList want = {dir.filePath(QStringLiteral("Leds.PAS")), dir.filePath(QStringLiteral("Motor.pas")),
                              dir.filePath(QStringLiteral("inc/Defs.inc")), dir.filePath(QStringLiteral("inc/deep/x.inc"))};
    EXPECT_EQ(found, want) << "subfolders too, names without regard to case";
    // Six files: the five written plus Motor.ppro.
    EXPECT_EQ(FolderSearchFiles(dir.path(), QString()).size(), 6) << "an empty mask takes every file";
    EXPECT_TRUE(FolderSearchFiles(dir.filePath(QStringLiteral("none")), QStringLiteral("*")).isEmpty());
}

TEST(ReplaceInFiles, ReplacesEveryMatch)
{
    struct Case {
        const char* name;
        const char* text;
        FileQuery query;
        const char* replacement;
        const char* expected;
        int count;
    };
    const Case cases[] = {
        {"plain, ignoring case", "Led LED led", {"led"}, "Lamp", "Lamp Lamp Lamp", 3},
        {"whole words only", "Leds Led xLed", {"Led", true, true}, "Lamp", "Leds Lamp xLed", 1},
        {"regular expression captures", "Port1 Port22", {"Port(\\d+)", true, false, true}, "P\\1_\\\\", "P1_\\ P22_\\", 2},
        {"nothing found leaves the text", "abc", {"x"}, "y", "abc", 0},
    };
    for (const Case& c : cases) {
        int count = -1;
        // In the replacement "\1" inserts the first captured group and "\\" a single backslash, so
        // "Port22" becomes "P22_\".
        EXPECT_EQ(ReplaceInText(QString::fromUtf8(c.text), c.query, QString::fromUtf8(c.replacement), &count),
                  QString::fromUtf8(c.expected))
            << c.name;
        // count starts at -1 so the test also sees it set to 0 when nothing matched.
        EXPECT_EQ(count, c.count) << c.name;
    }
}

TEST(ReplaceInFiles, PlanShowsChangedLinesAndWriteKeepsBackupsAndRefusesChangedFiles)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.pas"));
    const QString b = dir.filePath(QStringLiteral("b.pas"));
    const QString c = dir.filePath(QStringLiteral("c.pas"));
    writeFile(a, "LedsOn;\r\nkeep\r\nLedsOn; LedsOn;\r\n");
    writeFile(b, "no match\r\n");
    writeFile(c, "LedsOn\r\n");
    const FileQuery query{QStringLiteral("LedsOn"), true};
    const QList<SearchFile> files = WithOpenTexts({a, b, c}, {});
    const QList<FileChange> plan = PlanReplacement(files, query, QStringLiteral("LampsOn"));
    // b has no match, so the plan holds only a and c; plan[1] therefore goes with files[2].
    ASSERT_EQ(plan.size(), 2);
    EXPECT_EQ(plan[0].count, 3);
    ASSERT_EQ(plan[0].lines.size(), 2);
    // The plan lists each changed line once, with its 1-based number and full text before and
    // after, even where two matches share it.
    EXPECT_EQ(plan[0].lines[1].line, 3);
    EXPECT_EQ(plan[0].lines[1].before, QStringLiteral("LedsOn; LedsOn;"));
    EXPECT_EQ(plan[0].lines[1].after, QStringLiteral("LampsOn; LampsOn;"));

    ASSERT_TRUE(WriteChange(plan[0], files[0], true, QStringLiteral(".bak")).ok);
    EXPECT_EQ(readFile(a), QByteArray("LampsOn;\r\nkeep\r\nLampsOn; LampsOn;\r\n"));
    // The backup takes the file's name with ".bak" in place of its extension.
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("a.bak"))), QByteArray("LedsOn;\r\nkeep\r\nLedsOn; LedsOn;\r\n"));

    // c is rewritten after the plan was made, so its text no longer matches the preview.
    writeFile(c, "LedsOn changed meanwhile\r\n");
    const Result r = WriteChange(plan[1], files[2], true, QStringLiteral(".bak"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("changed since the preview")));
    EXPECT_EQ(readFile(c), QByteArray("LedsOn changed meanwhile\r\n"));
    // A refused write also makes no backup.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("c.bak"))));
}
