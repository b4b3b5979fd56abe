// Files that could not be read are never written as if empty; backups move only after a save
// succeeded; what killed saves leave behind goes with the next save.
#include "editor/BackupFiles.h"
#include "kit/AtomicFile.h"
#include "kit/FileRead.h"
#include "kit/TIniEditor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

class FileSafety : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override
    {
        kit::setAtomicWriteFaultForTesting({});
        kit::setReadFaultForTesting({});
    }
    QString file(const QString& name) const { return dir.filePath(name); }
    QStringList hiddenLeftovers(const QString& name) const
    {
        QStringList names = QDir(dir.path()).entryList({"." + name + ".*"}, QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }
    QTemporaryDir dir;
};

// How a settings file can be there and still not be read.
enum class Hostile { Unreadable, Folder, TooLarge };

struct HostileCase {
    const char* name;
    Hostile kind;
};

class UnreadableIni : public FileSafety, public ::testing::WithParamInterface<HostileCase> {
protected:
    // Makes `path` hostile; returns what a byte comparison afterwards must find.
    QByteArray makeHostile(const QString& path)
    {
        switch (GetParam().kind) {
        case Hostile::Unreadable: {
            const QByteArray text = "[Projects_Pelmor]\nA|Motor=/p/Motor.ppro\n[Editor]\nTabSize=4\n";
            writeAll(path, text);
            kit::setReadFaultForTesting([path](const QString& p) { return p != path; });
            return text;
        }
        case Hostile::Folder:
            EXPECT_TRUE(QDir().mkpath(path + "/inside"));
            return "<folder>";
        case Hostile::TooLarge: {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            EXPECT_TRUE(f.resize(qint64(65) * 1024 * 1024)); // sparse: costs no disk
            return "<large>";
        }
        }
        return {};
    }
    QByteArray state(const QString& path) const
    {
        const QFileInfo info(path);
        if (info.isDir())
            return QDir(path).exists("inside") ? "<folder>" : "<folder changed>";
        if (info.size() > 64 * 1024 * 1024)
            return info.size() == qint64(65) * 1024 * 1024 ? "<large>" : "<large changed>";
        return readAll(path);
    }
};

TEST_P(UnreadableIni, ReadsDefaultsRefusesEveryWriteAndSaysWhy)
{
    const QString path = file("QUARN.ini");
    const QByteArray before = makeHostile(path);
    TIniEditor ini(path, TFileLocation::PathInFileName);
    EXPECT_EQ(ini.ReadInt("Editor", "TabSize", 8), 8);
    EXPECT_TRUE(ini.ReadSection("Projects_Pelmor").isEmpty());
    EXPECT_FALSE(ini.ReadError().isEmpty());
    EXPECT_TRUE(ini.ReadError().contains(path)) << ini.ReadError().toStdString();

    EXPECT_FALSE(ini.WriteStr("Editor", "TabSize", "2"));
    EXPECT_TRUE(ini.LastError().contains(path)) << ini.LastError().toStdString();
    EXPECT_FALSE(ini.EraseSection("Projects_Pelmor"));
    EXPECT_FALSE(ini.EraseEntry("Editor", "TabSize"));
    EXPECT_FALSE(ini.TakeFirstWriteError().isEmpty());
    EXPECT_EQ(state(path), before);

    // A fresh instance that only writes is refused too: the write reads the file first.
    TIniEditor writer(path, TFileLocation::PathInFileName);
    EXPECT_FALSE(writer.CheckReadable().ok);
    EXPECT_FALSE(writer.WriteStr("Editor", "TabSize", "2"));
    EXPECT_EQ(state(path), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableIni,
                         ::testing::Values(HostileCase{"unreadable", Hostile::Unreadable},
                                           HostileCase{"folder", Hostile::Folder},
                                           HostileCase{"too_large", Hostile::TooLarge}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileSafety, AStoreThatFailedToReadStaysRefusingUntilBoundElsewhere)
{
    const QString path = file("Motor.ppro");
    const QByteArray text = "[MainParams]\nMainFile=Motor.pas\nPROJECTBUILD=41\n";
    writeAll(path, text);
    TIniEditor ini(path, TFileLocation::PathInFileName);
    kit::setReadFaultForTesting([](const QString&) { return false; });
    EXPECT_EQ(ini.ReadInt("MainParams", "PROJECTBUILD", 0), 0);
    kit::setReadFaultForTesting({});
    // Readable again, but what the caller holds are defaults: writing them back would lose data.
    EXPECT_FALSE(ini.WriteInt("MainParams", "PROJECTBUILD", 1));
    ini.SetFileName(path); // the same file: still refused
    EXPECT_FALSE(ini.WriteInt("MainParams", "PROJECTBUILD", 1));
    EXPECT_EQ(readAll(path), text);

    ini.SetFileName(file("Other.ppro"));
    EXPECT_TRUE(ini.ReadError().isEmpty());
    EXPECT_TRUE(ini.WriteInt("MainParams", "PROJECTBUILD", 1));
}

TEST_F(FileSafety, AMissingFileReadsAsDefaultsAndIsCreatedByTheFirstWrite)
{
    TIniEditor ini(file("sub/../New.ini"), TFileLocation::PathInFileName);
    EXPECT_TRUE(ini.CheckReadable().ok);
    EXPECT_EQ(ini.ReadStr("A", "b", "def"), "def");
    EXPECT_TRUE(ini.WriteStr("A", "b", "c"));
    EXPECT_EQ(readAll(file("New.ini")), "[A]\r\nb=c\r\n");
}

TEST_F(FileSafety, ReadingTellsMissingFromUnreadable)
{
    writeAll(file("big"), "");
    ASSERT_TRUE(QFile(file("big")).resize(101));
    ASSERT_TRUE(QDir().mkpath(file("folder")));
    writeAll(file("small"), "12345");
    const struct {
        const char* name;
        kit::FileBytes::State state;
    } cases[] = {
        {"nothere", kit::FileBytes::State::Missing},
        {"folder", kit::FileBytes::State::Failed},
        {"big", kit::FileBytes::State::Failed},
        {"small", kit::FileBytes::State::Read},
    };
    for (const auto& c : cases) {
        const kit::FileBytes got = kit::readFileBytes(file(c.name), 100);
        EXPECT_EQ(got.state, c.state) << c.name;
        EXPECT_EQ(got.failed(), !got.reason.isEmpty() && c.state == kit::FileBytes::State::Failed) << c.name;
    }
    EXPECT_EQ(kit::readFileBytes(file("small"), 100).bytes, "12345");
}

// Backups move only once the new text is safely on disk.
TEST_F(FileSafety, FailedSavesLeaveEveryBackupAsItWas)
{
    const QString x = file("Main.pas");
    for (const char* v : {"v0", "v1", "v2", "v3"})
        ASSERT_TRUE(editor::saveWithBackups(x, v, true, ".bak").ok);
    const QByteArray files[] = {readAll(x), readAll(file("Main.bak")), readAll(file("Main.bak0")),
                                readAll(file("Main.bak1"))};
    ASSERT_EQ(files[3], "v0");
    for (const char* step : {"write", "fsync", "write"}) {
        kit::setAtomicWriteFaultForTesting([step](const char* s, const QString&) { return qstrcmp(s, step) != 0; });
        EXPECT_FALSE(editor::saveWithBackups(x, "lost", true, ".bak").ok) << step;
    }
    kit::setAtomicWriteFaultForTesting({});
    EXPECT_EQ(readAll(x), files[0]);
    EXPECT_EQ(readAll(file("Main.bak")), files[1]);
    EXPECT_EQ(readAll(file("Main.bak0")), files[2]);
    EXPECT_EQ(readAll(file("Main.bak1")), files[3]);
}

TEST_F(FileSafety, GenerationsThatAreLinksOfOneFileRotateWithoutLeftovers)
{
    const QString x = file("Main.pas");
    writeAll(x, "v0");
    // The file and two generations are one file already (as after a save that stopped half way).
    ASSERT_EQ(::link(QFile::encodeName(x).constData(), QFile::encodeName(file("Main.bak")).constData()), 0);
    ASSERT_EQ(::link(QFile::encodeName(x).constData(), QFile::encodeName(file("Main.bak0")).constData()), 0);
    ASSERT_TRUE(editor::saveWithBackups(x, "v1", true, ".bak").ok);
    EXPECT_EQ(readAll(x), "v1");
    EXPECT_EQ(readAll(file("Main.bak")), "v0");
    EXPECT_EQ(readAll(file("Main.bak0")), "v0");
    EXPECT_EQ(readAll(file("Main.bak1")), "v0");
    EXPECT_EQ(QDir(dir.path()).entryList({"*~"}, QDir::Files | QDir::Hidden), QStringList());
}

// A user may not write a file but may write its folder: renaming over it would still replace it.
// Root may write everything, so this needs an unprivileged child.
TEST_F(FileSafety, AFileThisUserMayNotWriteIsNotReplaced)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to hand the file to another user";
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString x = file("Main.pas");
    writeAll(x, "owned by root");
    ASSERT_EQ(::chmod(QFile::encodeName(x).constData(), 0644), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        const Result r = kit::writeFileAtomically(x, "replaced");
        ::_exit(r.ok ? 1 : (r.message.contains("Main.pas") ? 0 : 2));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: replaced, 2: no file name in the message, 3: no user";
    EXPECT_EQ(readAll(x), "owned by root");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(x).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_TRUE(hiddenLeftovers("Main.pas").isEmpty());
}

// A save killed after its temporary file was written leaves that file; the next save of the same
// file removes it, but not the temporary file of a save still running, nor other files.
TEST_F(FileSafety, TheNextSaveRemovesWhatKilledSavesLeft)
{
    const QString x = file("Main.pas");
    writeAll(x, "v0");
    for (int kill = 0; kill < 3; ++kill) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            kit::setAtomicWriteFaultForTesting([](const char* s, const QString&) {
                if (qstrcmp(s, "rename") == 0)
                    ::kill(::getpid(), SIGKILL);
                return true;
            });
            (void)editor::saveWithBackups(x, QByteArray(100000, 'k'), true, ".bak");
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Each save removed what the one before it left: they do not pile up.
        ASSERT_EQ(hiddenLeftovers("Main.pas").size(), 1) << "after kill " << kill + 1;
    }
    EXPECT_EQ(readAll(x), "v0");

    // A running writer holds its temporary file locked.
    const QString running = file(".Main.pas.Run123");
    writeAll(running, "in progress");
    const int fd = ::open(QFile::encodeName(running).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const QStringList others = {".Main.pas.bak", ".Main.pas.1234567", "Main.pas.ABC123", ".Other.pas.ABC123"};
    for (const QString& name : others)
        writeAll(file(name), "keep");

    ASSERT_TRUE(editor::saveWithBackups(x, "v1", true, ".bak").ok);
    EXPECT_EQ(readAll(x), "v1");
    EXPECT_EQ(hiddenLeftovers("Main.pas"), QStringList({".Main.pas.1234567", ".Main.pas.Run123", ".Main.pas.bak"}) /* sorted */);
    for (const QString& name : others)
        EXPECT_EQ(readAll(file(name)), "keep") << name.toStdString();
    ::close(fd);
    EXPECT_EQ(kit::removeStaleTemporaries(x), 1); // the writer is gone now
}

} // namespace
