// Each file keeps the line ends it was read with; a file without any takes those for new files.
#include "editor/EditorFileText.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using editor::LineEnd;

TEST(LineEnds, TheMajorityOfTheFilesLinesDecides)
{
    struct Case {
        const char* bytes;
        LineEnd fallback;
        LineEnd expected;
    };
    const Case cases[] = {
        {"a\nb\n", LineEnd::CrLf, LineEnd::Lf},
        {"a\r\nb\r\n", LineEnd::Lf, LineEnd::CrLf},
        {"a\r\nb\nc\n", LineEnd::CrLf, LineEnd::Lf},     // mixed: two LF against one CR LF
        {"a\r\nb\r\nc\n", LineEnd::Lf, LineEnd::CrLf},
        {"a\r\nb\n", LineEnd::Lf, LineEnd::Lf},          // as many of each: the choice for new files
        {"a\r\nb\n", LineEnd::CrLf, LineEnd::CrLf},
        {"one line", LineEnd::Lf, LineEnd::Lf},
        {"", LineEnd::CrLf, LineEnd::CrLf},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor::detectLineEnd(c.bytes, c.fallback), c.expected) << c.bytes;
}

TEST(LineEnds, AFileIsWrittenBackWithItsOwnLineEnds)
{
    QTemporaryDir dir;
    struct Case {
        QByteArray file;
        QByteArray typed;    // appended by the user, with the editor's line end
        QByteArray expected; // the bytes saved
    };
    const Case cases[] = {
        {"program P;\nbegin\nend.\n\n", "", "program P;\nbegin\nend.\n\n"},
        {"program P;\r\nbegin\r\nend.\r\n\r\n", "", "program P;\r\nbegin\r\nend.\r\n\r\n"},
        {"a\nb\n", "c\r\nd", "a\nb\nc\nd\n"},                // typed CR LF in an LF file
        {"a\r\nb\nc\n", "", "a\nb\nc\n"},                    // mixed: the majority wins
        {QByteArray("x\n\xe4\n"), "", QByteArray("x\n\xe4\n")}, // Latin-1 kept too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QString path = dir.filePath("f.pas");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.file);
        f.close();
        const auto loaded = editor::readTextFile(path);
        ASSERT_TRUE(loaded);
        const QByteArray doc = loaded->utf8 + c.typed;
        const QByteArray suffix = editor::endRuleSuffix(doc, loaded->lineEnd);
        EXPECT_EQ(editor::fileBytesForSave(doc + suffix, loaded->encoding, nullptr, loaded->lineEnd), c.expected);
    }
}

TEST(LineEnds, TheEmptyLineAfterEndTakesTheFilesLineEnd)
{
    EXPECT_EQ(editor::endRuleSuffix("begin\nend.", LineEnd::Lf), "\n\n");
    EXPECT_EQ(editor::endRuleSuffix("begin\nend.\n", LineEnd::Lf), "\n");
    EXPECT_EQ(editor::endRuleSuffix("begin\r\nend.", LineEnd::CrLf), "\r\n\r\n");
    const QByteArray once = "end." + editor::endRuleSuffix("end.", LineEnd::Lf);
    EXPECT_EQ(editor::toLines(once, LineEnd::Lf), "end.\n\n");
    EXPECT_TRUE(editor::endRuleSuffix(once, LineEnd::Lf).isEmpty());
}
