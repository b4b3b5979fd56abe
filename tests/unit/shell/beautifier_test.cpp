/*
 * Checks the external Pascal formatter. The fixture points the program directory at a fresh
 * temporary directory, so the formatter's settings file is written there. After each test it
 * resets both the program override and the directory. The formatting test is skipped when no
 * formatter program is found. The failure test forces a program that fails and one that cannot
 * start.
 */
#include "kit/Paths.h"
#include "shell/Beautifier.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Beautifier : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        kit::setProgramDirForTesting(dir.path());
    }
    void TearDown() override
    {
        // Clearing the override stops a failing program set by one test from being used by the
        // next.
        shell::setBeautifierProgramForTesting({});
        kit::setProgramDirForTesting({});
    }
    QTemporaryDir dir;
};

TEST_F(Beautifier, FormatsPascalLinesInPlace)
{
    if (shell::beautifierProgram().isEmpty())
        GTEST_SKIP() << "ptop is not installed (scripts/setup installs fp-utils)";
    // The settings must exist before formatting, and the next line checks that ptop.cfg landed in
    // the temporary directory.
    ASSERT_TRUE(shell::ensureBeautifierSettings().ok);
    EXPECT_TRUE(QFile::exists(dir.filePath("ptop.cfg")));
    QStringList lines{"program x;", "var a:integer;", "begin", "a:=1;if a=1 then a:=2;", "end."};
    bool ok = false;
    // BeautiExecute replaces the lines in place and reports success through ok.
    shell::BeautiExecute(lines, ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(lines.contains("  a := 1;")) << lines.join("|").toStdString();
    // With the written settings the formatter capitalises keywords and spaces out assignments,
    // which these checks rely on.
    EXPECT_TRUE(lines.filter("If a=1 Then").size() == 1) << lines.join("|").toStdString();
    EXPECT_EQ(lines.last().trimmed(), "End.");
}

TEST_F(Beautifier, AFailingOrMissingFormatterLeavesTheLinesAndSaysWhy)
{
    const QStringList original{"begin", "end."};
    struct Case { const char* program; const char* why; };
    // /bin/false starts but fails, while the second path cannot start at all. Both must leave the
    // lines untouched and explain why in the message.
    const Case cases[] = {{"/bin/false", "failed"}, {"/nonexistent/ptop", "could not be started"}};
    for (const Case& c : cases) {
        shell::setBeautifierProgramForTesting(c.program);
        QStringList lines = original;
        bool ok = true;
        QString message;
        shell::BeautiExecute(lines, ok, &message);
        EXPECT_FALSE(ok) << c.program;
        EXPECT_EQ(lines, original);
        EXPECT_TRUE(message.contains(c.why)) << message.toStdString();
    }
}

} // namespace
