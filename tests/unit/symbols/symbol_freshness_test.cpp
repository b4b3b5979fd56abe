// How fresh the symbols are: the "as of" text, sources newer than the symbol file, unsaved pages,
// and the project's source list the check looks at.
#include "kit/TIniEditor.h"
#include "symbols/SymbolFreshness.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A fixed reading time that every case offsets from, so the results never depend on the clock of
// the machine running the tests.
const QDateTime kRead(QDate(2026, 12, 13), QTime(14, 32, 10));

// Append mode creates a missing file and keeps an existing one's content, then only its
// modification time is set. A failed assertion ends this helper, not the calling test.
void touch(const QString& path, const QDateTime& when)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// Within the same day only the time of day is shown. A null symbol time gives the fixed text for a
// missing symbol file.
TEST(SymbolFreshness, AsOfText)
{
    const struct {
        QDateTime symbolTime;
        QDateTime now;
        int build;
        const char* text;
    } cases[] = {
        {kRead, kRead.addSecs(600), 12, "as of build 12, 14:32"},
        {kRead, kRead.addDays(2), 3, "as of build 3, 2026-12-13 14:32"}, // another day shows its date
        {QDateTime(), kRead, 12, "no symbol file"},
    };
    for (const auto& c : cases) {
        FreshnessInput in;
        in.symbolTime = c.symbolTime;
        in.now = c.now;
        in.build = c.build;
        EXPECT_EQ(symbolFreshness(in).asOf, QString(c.text));
    }
}

TEST(SymbolFreshness, SourcesNewerThanTheSymbolsAndUnsavedPagesAreNoted)
{
    QTemporaryDir dir;
    // One source is older than the symbol file, one newer and one exactly as old. Only the
    // strictly newer one must count as changed.
    const QString older = dir.filePath("Leds.pas"), newer = dir.filePath("Main.pas"), same = dir.filePath("Defs.inc");
    touch(older, kRead.addSecs(-60));
    touch(newer, kRead.addSecs(5));
    touch(same, kRead);

    FreshnessInput in;
    in.symbolTime = kRead;
    in.now = kRead.addSecs(60);
    in.build = 4;
    // Gone.pas is never created. A missing source is expected to be passed over and not listed.
    in.sourceFiles = {older, newer, same, dir.filePath("Gone.pas")};
    SymbolFreshness f = symbolFreshness(in);
    EXPECT_EQ(f.changed, QStringList{"Main.pas"});
    EXPECT_TRUE(f.stale());
    EXPECT_EQ(f.note(), QString("Sources changed since: Main.pas"));

    // The same unsaved file given twice still appears once in the note.
    in.unsavedFiles = {older, older};
    f = symbolFreshness(in);
    EXPECT_EQ(f.note(), QString("Sources changed since: Main.pas; unsaved: Leds.pas"));

    // With Main.pas dropped from the sources only the unsaved part remains, and since it then
    // opens the note it starts with a capital.
    in.sourceFiles = {older, same};
    f = symbolFreshness(in);
    EXPECT_EQ(f.note(), QString("Unsaved: Leds.pas"));

    in.unsavedFiles.clear();
    f = symbolFreshness(in);
    EXPECT_FALSE(f.stale());
    EXPECT_EQ(f.note(), QString());

    // Setting changed directly checks the shortening of long lists: three names are shown and the
    // other two are counted.
    f.changed = QStringList{"A.pas", "B.pas", "C.pas", "D.pas", "E.pas"};
    EXPECT_EQ(f.note(), QString("Sources changed since: A.pas, B.pas, C.pas and 2 more"));
}

TEST(SymbolFreshness, TheProjectSourcesAreTheMainFileUnitsAndIncludes)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("lib"));
    for (const char* name : {"Main.pas", "lib/Leds.pas", "Defs.inc", "notes.txt"})
        touch(dir.filePath(name), kRead);
    QFile project(dir.filePath("P.ppro"));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write("[MainParams]\nMainFile=Main.pas\n[Units]\nLeds=lib\\Leds.pas\n[Includes]\nDefs=Defs.inc\n"
                  "[AnyFiles]\nnotes=notes.txt\n");
    project.close();
    TIniEditor ini(project.fileName(), TFileLocation::PathInFileName);
    // notes.txt from [AnyFiles] is left out, and the backslash path of the unit comes back as a
    // path under the project's directory.
    EXPECT_EQ(projectSourceFiles(ini),
              QStringList({dir.filePath("Main.pas"), dir.filePath("lib/Leds.pas"), dir.filePath("Defs.inc")}));
}

} // namespace
