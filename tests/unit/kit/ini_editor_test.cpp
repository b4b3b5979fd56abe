/*
 * Checks TIniEditor against raw bytes: each test writes a file with writeAll, drives the editor
 * and compares with readAll or with what the editor reads back. The fixture binds an editor to
 * test.ini before the file exists, so every read and write must go to disk at call time. Together
 * the tests cover value conversion, keeping the layout on write, erasing, refusing invalid names,
 * two editors sharing one file, single-byte versus UTF-8 output, path resolution, writes that fail
 * at each atomic step, and skipping writes that change nothing.
 */
#include "kit/AtomicFile.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A missing file yields an empty array, so a deleted file compares equal to "".
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE here returns only from this helper; the calling test carries on after a failed open.
void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class IniEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("test.ini");
        ini.SetFileLocation(TFileLocation::PathInFileName);
        ini.SetFileName(path);
    }
    QTemporaryDir dir;
    QString path;
    TIniEditor ini;
};

// Traced: "12abc" is rejected whole and gives the default 7. " 42 " is trimmed to 42, and "$1F" is
// hex 31. c2 takes its first character 'x'. "s"/"Q1" finds [S] q1 because names match regardless
// of case, and the quotes are stripped. "2,5x" falls back to 1.0.
TEST_F(IniEditorTest, ReadConversionsFollowTheStoredText)
{
    writeAll(path, "[S]\r\nb1=yes\r\nb2=Yes\r\nb3=1\r\nb4=0\r\nb5=no\r\nb6=on\r\nb7=\r\nb8=TRUE\r\n"
                   "i1=12abc\r\ni2= 42 \r\ni3=\r\ni4=$1F\r\nc1=\r\nc2=xyz\r\nq1=\"quoted\"\r\nq2='single'\r\n"
                   "r1=2.5\r\nr2=2,5x\r\n");
    struct BoolCase { const char* key; bool def; bool expected; };
    // "on" and an empty value read false even when the default is true; only a missing key returns
    // the default.
    const BoolCase bools[] = {{"b1", false, true}, {"b2", false, true}, {"b3", false, true},
                              {"b4", true, false}, {"b5", true, false}, {"b6", true, false},
                              {"b7", true, false}, {"b8", false, true}, {"missing", true, true},
                              {"missing", false, false}};
    for (const auto& c : bools)
        EXPECT_EQ(ini.ReadBool("S", c.key, c.def), c.expected) << c.key;
    EXPECT_EQ(ini.ReadInt("S", "i1", 7), 7);
    EXPECT_EQ(ini.ReadInt("S", "i2", 7), 42);
    EXPECT_EQ(ini.ReadInt("S", "i3", 7), 7);
    EXPECT_EQ(ini.ReadInt("S", "i4", 7), 31);
    EXPECT_EQ(ini.ReadInt("S", "nokey", 7), 7);
    EXPECT_EQ(ini.ReadChar("S", "c1", 'd'), QChar('d'));
    EXPECT_EQ(ini.ReadChar("S", "c2", 'd'), QChar('x'));
    EXPECT_EQ(ini.ReadStr("s", "Q1", ""), "quoted");
    EXPECT_EQ(ini.ReadStr("S", "q2", ""), "single");
    EXPECT_DOUBLE_EQ(ini.ReadReal("S", "r1", 1.0), 2.5);
    EXPECT_DOUBLE_EQ(ini.ReadReal("S", "r2", 1.0), 1.0);
}

// "a"/"X" matches x in [A] regardless of case and rewrites that line in the new spelling "X=10".
// The new key goes after dup=second, the last entry of [A], before the blank line. [C] is appended
// at the end. The comment, the "not an entry" line and both dup lines survive, and ReadStr returns
// the first dup.
TEST_F(IniEditorTest, WritesKeepOrderCommentsAndOtherLines)
{
    const QByteArray original = "; leading comment\r\n[A]\r\nx=1\r\nnot an entry\r\ndup=first\r\ndup=second\r\n\r\n"
                                "[B]\r\ny=2\r\n";
    writeAll(path, original);
    EXPECT_EQ(ini.ReadStr("A", "dup", ""), "first");
    ASSERT_TRUE(ini.WriteStr("a", "X", "10"));
    ASSERT_TRUE(ini.WriteStr("A", "new", "n"));
    ASSERT_TRUE(ini.WriteStr("C", "z", "3"));
    EXPECT_EQ(readAll(path), QByteArray("; leading comment\r\n[A]\r\nX=10\r\nnot an entry\r\ndup=first\r\n"
                                        "dup=second\r\nnew=n\r\n\r\n[B]\r\ny=2\r\n[C]\r\nz=3\r\n"));
    EXPECT_EQ(ini.ReadSection("A"), QStringList({"X", "dup", "new"}));
    EXPECT_EQ(ini.ReadAllSections(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(ini.LoadSection("B"), QStringList({"y=2"}));
}

// InitSection drops [A] with its header. InitEntry stores an empty value, so the read returns ""
// rather than "abc". EraseEntry removes the key, so the default comes back.
TEST_F(IniEditorTest, EraseInitAndValues)
{
    writeAll(path, "[A]\r\na=1\r\nb=2\r\nc=3\r\n[B]\r\nk=v\r\n");
    EXPECT_EQ(ini.ReadValues("A"), QStringList({"1", "2", "3"}));
    ASSERT_TRUE(ini.InitSection("A"));
    EXPECT_FALSE(readAll(path).contains("[A]"));
    EXPECT_EQ(ini.ReadStr("B", "k", ""), "v");
    ASSERT_TRUE(ini.InitEntry("B", "e"));
    EXPECT_EQ(ini.ReadStr("B", "e", "abc"), "");
    ASSERT_TRUE(ini.EraseEntry("B", "k"));
    EXPECT_EQ(ini.ReadStr("B", "k", "gone"), "gone");
}

TEST_F(IniEditorTest, UnboundAndUnsafeInputTouchNothing)
{
    // An editor without a file name reads defaults, refuses every write and lists no sections.
    TIniEditor unbound;
    EXPECT_EQ(unbound.ReadStr("S", "k", "def"), "def");
    EXPECT_FALSE(unbound.WriteStr("S", "k", "v"));
    EXPECT_TRUE(unbound.ReadAllSections().isEmpty());

    writeAll(path, "[S]\r\nk=v\r\n");
    // Refused names: an empty section, an empty key, a 256-character section and a key containing
    // '='.
    EXPECT_FALSE(ini.WriteStr("", "k", "v"));
    EXPECT_FALSE(ini.WriteStr("S", "", "v"));
    EXPECT_FALSE(ini.WriteStr(QString(256, 'x'), "k", "v"));
    EXPECT_FALSE(ini.WriteStr("S", "a=b", "v"));
    // A line break inside a value must not forge another entry.
    ASSERT_TRUE(ini.WriteStr("S", "k", "one\r\n[T]\r\nforged=1"));
    EXPECT_FALSE(ini.SectionExists("T"));
    // The written value is 18 characters and the read value 16, so each CR LF pair is stored as
    // one character. That keeps "[T]" inside the value.
    EXPECT_EQ(ini.ReadStr("S", "k", "").size(), QString("one [T] forged=1").size());
    // Reads are cut at 255 characters.
    ASSERT_TRUE(ini.WriteStr("S", "long", QString(300, 'a')));
    EXPECT_EQ(ini.ReadStr("S", "long", "").size(), 255);
}

// Each write is visible to the other instance's next read, so neither editor keeps a stale copy of
// the file.
TEST_F(IniEditorTest, TwoInstancesSeeEachOthersWrites)
{
    TIniEditor other(path, TFileLocation::PathInFileName);
    ASSERT_TRUE(ini.WriteInt("S", "n", 5));
    EXPECT_EQ(other.ReadInt("S", "n", 0), 5);
    ASSERT_TRUE(other.WriteInt("S", "n", 6));
    EXPECT_EQ(ini.ReadInt("S", "n", 0), 6);
}

// Rewriting k with its own value leaves every byte in place, and 0xFC reads back as the Latin-1
// character.
TEST_F(IniEditorTest, Latin1FilesStayByteIdentical)
{
    const QByteArray original = "[S]\r\nname=M\xfcller\r\nk=1\r\n";
    writeAll(path, original);
    ASSERT_TRUE(ini.WriteStr("S", "k", "1"));
    EXPECT_EQ(readAll(path), original);
    EXPECT_EQ(ini.ReadStr("S", "name", ""), QString::fromLatin1("M\xfcller"));
}

// Our INI files are single-byte as the compiler reads them; a file in UTF-8 stays UTF-8 and text
// beyond Latin-1 is never lost.
TEST_F(IniEditorTest, WritesStaySingleByteUnlessTheFileIsUtf8)
{
    // before is the file's bytes ahead of the write, value is what WriteStr stores, and after is
    // the exact bytes expected.
    struct Case {
        const char* before; // nullptr: no file yet
        QString value;
        const char* after;
    };
    const Case cases[] = {
        {nullptr, QString::fromLatin1("M\xfcller"), "[S]\r\nk=M\xfcller\r\n"},
        {"[S]\r\nk=1\r\n", QString(QChar(0xFE)) + "x" + QChar(0xFF), "[S]\r\nk=\xfex\xff\r\n"},
        {"[S]\r\nname=M\xc3\xbcller\r\n", QString::fromLatin1("\xe9"), "[S]\r\nname=M\xc3\xbcller\r\nk=\xc3\xa9\r\n"},
        {nullptr, QString::fromUtf8("\u20ac"), "[S]\r\nk=\xe2\x82\xac\r\n"},
    };
    // The file is removed first, so the nullptr cases start with no file at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        QFile::remove(path);
        if (c.before)
            writeAll(path, c.before);
        // Case 3: the file already holds UTF-8 (C3 BC), so é is written as C3 A9. Case 4: the euro
        // sign is outside Latin-1, so a new file gets UTF-8 E2 82 AC.
        ASSERT_TRUE(ini.WriteStr("S", "k", c.value));
        EXPECT_EQ(readAll(path), QByteArray(c.after));
        EXPECT_EQ(ini.ReadStr("S", "k", ""), c.value);
    }
}

// Traced: the bare name "Tools" gets ".INI" and the program folder. "C:\x\y.ini" only has its
// backslashes turned into slashes. A leading backslash is taken relative to the program folder.
// "proj.ppro" keeps its extension. The folder override is cleared at the end.
TEST(IniEditorPaths, FullPathRules)
{
    QTemporaryDir dir;
    kit::setProgramDirForTesting(dir.path());
    QDir(dir.path()).mkdir("sub");
    TIniEditor ini;
    struct Case { const char* name; QString expected; };
    const Case cases[] = {
        {"Tools", dir.path() + "/Tools.INI"},
        {"C:\\x\\y.ini", "C:/x/y.ini"},
        {"/abs/y.ini", "/abs/y.ini"},
        {"\\sub\\y.ini", dir.path() + "/sub/y.ini"},
        {"proj.ppro", dir.path() + "/proj.ppro"},
    };
    for (const auto& c : cases) {
        ini.SetFileName(c.name);
        EXPECT_EQ(ini.FullPath(), c.expected) << c.name;
    }
    // An existing file is found whatever the case of its name.
    writeAll(dir.filePath("sub/PASCAL.PAS.lng"), "x");
    // The name is spelled in upper case, yet FullPath returns the spelling of the file that
    // exists.
    ini.SetFileName("sub/PASCAL.PAS.LNG");
    EXPECT_EQ(ini.FullPath(), dir.path() + "/sub/PASCAL.PAS.lng");
    kit::setProgramDirForTesting(QString());
}

TEST_F(IniEditorTest, FailedWriteKeepsTheOldFile)
{
    const QByteArray original = "[S]\r\nk=old\r\n";
    writeAll(path, original);
    for (const char* failing : {"write", "fsync", "rename"}) {
        // The hook returns false only for the step named by `failing`, so that one step fails on
        // each pass.
        kit::setAtomicWriteFaultForTesting([&](const char* step, const QString&) { return QString(step) != failing; });
        EXPECT_FALSE(ini.WriteStr("S", "k", "new")) << failing;
        EXPECT_FALSE(ini.LastError().isEmpty());
        EXPECT_EQ(readAll(path), original) << failing;
    }
    kit::setAtomicWriteFaultForTesting({});
    // None of the three failures leaves a temporary file beside test.ini.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"test.ini"}));
    EXPECT_TRUE(ini.WriteStr("S", "k", "new"));
    EXPECT_EQ(ini.ReadStr("S", "k", ""), "new");
}

TEST_F(IniEditorTest, WritingWhatTheFileHoldsDoesNotRewriteIt)
{
    const QByteArray original = "[S]\r\nk=same\r\n";
    writeAll(path, original);
    int writes = 0;
    // The hook counts "write" steps and fails every step, so a WriteStr that returns true cannot
    // have written.
    kit::setAtomicWriteFaultForTesting([&](const char* step, const QString&) {
        writes += QString(step) == "write";
        return false; // every write fails: only a write that is not attempted succeeds
    });
    EXPECT_TRUE(ini.WriteStr("S", "k", "same"));
    EXPECT_EQ(writes, 0);
    // A different value, a new key and a line in another spelling are still written.
    EXPECT_FALSE(ini.WriteStr("S", "k", "other"));
    EXPECT_FALSE(ini.WriteStr("S", "new", "same"));
    EXPECT_EQ(writes, 2);
    kit::setAtomicWriteFaultForTesting({});
    EXPECT_EQ(readAll(path), original);
    // "k = same" holds the same value in another spelling, so the line is rewritten as "k=same".
    writeAll(path, "[S]\r\nk = same\r\n");
    EXPECT_TRUE(ini.WriteStr("S", "k", "same"));
    EXPECT_EQ(readAll(path), QByteArray("[S]\r\nk=same\r\n"));
}

} // namespace
