#include "editor/BackupFiles.h"
#include "editor/EditorFileText.h"
#include "kit/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class SaveWithBackups : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { kit::setAtomicWriteFaultForTesting({}); }
    QString file(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(SaveWithBackups, ThreeGenerationsRotateAndTheOldestIsDropped)
{
    const QString x = file("x.pas");
    writeAll(x, "v0");
    for (const char* v : {"v1", "v2", "v3"})
        ASSERT_TRUE(editor::saveWithBackups(x, v, true, ".bak").ok);
    EXPECT_EQ(readAll(x), "v3");
    EXPECT_EQ(readAll(file("x.bak")), "v2");
    EXPECT_EQ(readAll(file("x.bak0")), "v1");
    EXPECT_EQ(readAll(file("x.bak1")), "v0");

    ASSERT_TRUE(editor::saveWithBackups(x, "v4", true, "").ok); // empty extension means ".bak"
    EXPECT_EQ(readAll(file("x.bak")), "v3");
    EXPECT_EQ(readAll(file("x.bak0")), "v2");
    EXPECT_EQ(readAll(file("x.bak1")), "v1");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
}

TEST_F(SaveWithBackups, NoBackupsWhenOffOrWhenTheBackupWouldBeTheFileItself)
{
    const QString x = file("x.pas");
    writeAll(x, "old");
    ASSERT_TRUE(editor::saveWithBackups(x, "new", false, ".bak").ok);
    EXPECT_FALSE(QFile::exists(file("x.bak")));

    const QString b = file("notes.bak");
    writeAll(b, "one");
    ASSERT_TRUE(editor::saveWithBackups(b, "two", true, ".bak").ok);
    EXPECT_EQ(readAll(b), "two");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(SaveWithBackups, BackupNamesReplaceTheExtensionOfTheFileNameOnly)
{
    struct Case { const char* file; const char* ext; const char* b; const char* b1; };
    const Case cases[] = {
        {"/p/x.pas", ".bak", "/p/x.bak", "/p/x.bak1"},
        {"/p.d/readme", ".bak", "/p.d/readme.bak", "/p.d/readme.bak1"},
        {"/p/a.b.pas", ".~pa", "/p/a.b.~pa", "/p/a.b.~pa1"},
        {"/p/x.pas", "", "/p/x.bak", "/p/x.bak1"},
    };
    for (const Case& c : cases) {
        const editor::BackupNames n = editor::backupNames(c.file, c.ext);
        EXPECT_EQ(n.newest, c.b) << c.file;
        EXPECT_EQ(n.oldest, c.b1) << c.file;
    }
}

TEST_F(SaveWithBackups, FailedWriteKeepsTheOldFileAndReportsWhy)
{
    const QString x = file("x.pas");
    writeAll(x, "old text");
    for (const char* step : {"write", "fsync", "rename"}) {
        kit::setAtomicWriteFaultForTesting([step](const char* s, const QString&) { return qstrcmp(s, step) != 0; });
        const Result r = editor::saveWithBackups(x, "new text", true, ".bak");
        EXPECT_FALSE(r.ok) << step;
        EXPECT_TRUE(r.message.contains("x.pas")) << r.message.toStdString();
        EXPECT_EQ(readAll(x), "old text") << step;
    }
    kit::setAtomicWriteFaultForTesting({});
    // No temporary files are left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".x.pas").size(), 0);
}

// A save killed at any step leaves the complete old or the complete new file, never a cut one.
TEST_F(SaveWithBackups, KillDuringSaveLeavesOldOrNewFile)
{
    const QByteArray oldText(200000, 'o');
    const QByteArray newText(300000, 'n');
    for (const char* step : {"write", "fsync", "rename", "after"}) {
        const QString x = file(QString("k_%1.pas").arg(step));
        writeAll(x, oldText);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            kit::setAtomicWriteFaultForTesting([&](const char* s, const QString&) {
                if (qstrcmp(s, step) == 0) // killed right before this step
                    ::kill(::getpid(), SIGKILL);
                return true;
            });
            (void)editor::saveWithBackups(x, newText, true, ".bak");
            if (qstrcmp(step, "after") == 0)
                ::kill(::getpid(), SIGKILL);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        const QByteArray now = readAll(x);
        EXPECT_TRUE(now == oldText || now == newText) << step << " size " << now.size();
        // Backups move only once the new text is on disk: whenever it replaced the file, the old
        // text is the newest backup.
        if (now == newText)
            EXPECT_EQ(readAll(file(QString("k_%1.bak").arg(step))), oldText) << step;
    }
}

TEST(EditorFileText, EndRuleAddsOneEmptyLineOnce)
{
    struct Case { const char* doc; const char* suffix; };
    const Case cases[] = {
        {"begin\r\nend.", "\r\n\r\n"},     // last line without a line break
        {"begin\r\nend.\r\n", "\r\n"},     // last line "end." with its break
        {"begin\r\nend.\r\n\r\n", ""},     // already followed by an empty line
        {"x\nWeekEnd\n", "\r\n"},          // "END" anywhere, any case
        {"end\r\nbegin\r\n", ""},          // only the last line counts
        {"", ""},                          // empty text: no line at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor::endRuleSuffix(c.doc), QByteArray(c.suffix)) << c.doc;
    // Saved once, the text ends in an empty line; saved again nothing is added.
    const QByteArray once = QByteArray("end.") + editor::endRuleSuffix("end.");
    EXPECT_EQ(editor::toCrLfLines(once), "end.\r\n\r\n");
    EXPECT_TRUE(editor::endRuleSuffix(once).isEmpty());
}

TEST(EditorFileText, EveryLineEndsInCrLf)
{
    struct Case { const char* doc; const char* file; };
    const Case cases[] = {
        {"", ""},
        {"a", "a\r\n"},
        {"a\nb\rc\r\nd", "a\r\nb\r\nc\r\nd\r\n"},
        {"a\r\n", "a\r\n"},
        {"\n\n", "\r\n\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor::toCrLfLines(c.doc), QByteArray(c.file)) << c.doc;
}

TEST_F(SaveWithBackups, EightBitFilesComeBackByteForByte)
{
    // NUL bytes and bytes that are no valid UTF-8 are read as Latin-1 and written back unchanged.
    const QByteArray cases[] = {QByteArray("x\0y\r\n\xe4\xf6\xfc\r\n", 10), QByteArray("caf\xe9\r\n"),
                                QByteArray("gr\xc3\xbc\xc3\x9f\r\n")};
    for (const QByteArray& bytes : cases) {
        const QString x = file("t.txt");
        writeAll(x, bytes);
        const auto loaded = editor::readTextFile(x);
        ASSERT_TRUE(loaded.ok());
        kit::TextEncoding used;
        EXPECT_EQ(editor::fileBytesForSave(loaded->utf8, loaded->encoding, &used), bytes);
        EXPECT_EQ(used, loaded->encoding);
    }
    const auto latin = editor::readTextFile(file("t.txt"));
    EXPECT_EQ(latin->encoding, kit::TextEncoding::Utf8);
    writeAll(file("l.txt"), "caf\xe9");
    EXPECT_EQ(QString::fromUtf8(editor::readTextFile(file("l.txt"))->utf8), QString::fromUtf8("caf\u00e9"));
    // A character outside Latin-1 typed into a Latin-1 file is not lost: the file becomes UTF-8.
    kit::TextEncoding used;
    EXPECT_EQ(editor::fileBytesForSave(QString::fromUtf8("\u20ac").toUtf8(), kit::TextEncoding::Latin1, &used),
              "\xe2\x82\xac\r\n");
    EXPECT_EQ(used, kit::TextEncoding::Utf8);
}

TEST_F(SaveWithBackups, MissingFileGivesAMessageNamingIt)
{
    const auto r = editor::readTextFile(file("nothere.pas"));
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.message.contains("nothere.pas"));
}

} // namespace
