// Which program folder the program works in, and the per-user copy of an installed one.
#include "kit/CopyManifest.h"
#include "kit/Paths.h"
#include "kit/ProgramFolder.h"
#include "kit/TIniEditor.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFile::ExeOwner);
}

// Every file below `dir` with its bytes, to see that nothing changed.
QMap<QString, QByteArray> snapshot(const QString& dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        f.open(QIODevice::ReadOnly);
        files.insert(QDir(dir).relativeFilePath(f.fileName()), QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
    }
    return files;
}

void makeReadOnly(const QString& dir)
{
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList all{dir};
    while (it.hasNext())
        all << it.next();
    for (const QString& p : all)
        QFile::setPermissions(p, QFile::permissions(p) & ~(QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther | QFile::WriteUser));
}

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_tmp.isValid()); }
    void TearDown() override
    {
        // Read-only folders must be writable again for the temporary folder to go.
        QDirIterator it(m_tmp.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            QFile::setPermissions(p, QFile::permissions(p) | QFile::WriteOwner);
        }
    }
    QString path(const QString& rel) const { return m_tmp.path() + QLatin1Char('/') + rel; }

    // A program folder as the build lays it out: data, the program and a tools folder.
    void layOutProgramFolder(const QString& dir, const QString& toolsName = QStringLiteral("tools"))
    {
        writeFile(dir + "/Pelmor.Ctrl", "[Controls]\r\nMake={$i}" + toolsName.toUtf8() + "/pcompile %Proj -M\r\n"
                                         "Template={$i}PelmorUnit.tmpl\r\nAppWiz={$i}" + toolsName.toUtf8()
                                         + "/pappwiz\r\nPostProc=|2|8|7\r\n");
        writeFile(dir + "/PelmorUnit.tmpl", "unit;\r\n");
        writeFile(dir + "/Samples.ini", "[Projects]\r\n");
        writeFile(dir + "/Samples/Pelmor/Blinky/Blinky.ppro", "[MainParams]\r\n");
        writeFile(dir + "/quarn", "program", true);
        writeFile(dir + "/" + toolsName + "/pcompile", "tool", true);
        writeFile(dir + "/" + toolsName + "/pappwiz", "tool", true);
        writeFile(dir + "/" + toolsName + "/pcompile.funcs", "funcs");
    }

    QTemporaryDir m_tmp;
};

} // namespace

TEST_F(ProgramFolderTest, AWritableProgramFolderIsUsedInPlace)
{
    layOutProgramFolder(path("dist"));
    const kit::ProgramFolderChoice c = kit::chooseProgramFolder(path("dist"), path("home"));
    EXPECT_EQ(c.folder, path("dist/"));
    EXPECT_FALSE(c.perUser);
    EXPECT_FALSE(QFileInfo::exists(path("home/quarn")));
}

TEST_F(ProgramFolderTest, AFolderWithoutProgramDataStaysTheExecutablesFolder)
{
    writeFile(path("bin/quarn"), "program", true);
    const kit::ProgramFolderChoice c = kit::chooseProgramFolder(path("bin"), path("home"));
    EXPECT_EQ(c.folder, path("bin/"));
    EXPECT_FALSE(c.perUser);
}

// An installed tree and a read-only program folder both lead to the same per-user copy: data
// copied, programs left where they are and named there by the copy's control file, and the
// installed tree byte for byte as it was. A later start uses the copy as the user left it.
TEST_F(ProgramFolderTest, AnInstalledOrReadOnlyFolderWorksInAPerUserCopy)
{
    struct Case {
        const char* exeDir;
        const char* dataDir;
        const char* toolsName;
    };
    for (const Case& k : {Case{"usr/bin", "usr/share/quarn", "tools"}, Case{"ro", "ro", "toolchain"}}) {
        SCOPED_TRACE(k.exeDir);
        const QString data = path(k.dataDir);
        layOutProgramFolder(data, k.toolsName);
        if (QString(k.exeDir) != k.dataDir) {
            QDir().mkpath(path(k.exeDir));
            ASSERT_TRUE(QFile::rename(data + "/quarn", path(k.exeDir) + "/quarn"));
        }
        makeReadOnly(data);
        const QMap<QString, QByteArray> before = snapshot(data);
        const QString home = path(QStringLiteral("home-") + k.toolsName);

        const kit::ProgramFolderChoice c = kit::chooseProgramFolder(path(k.exeDir), home);
        ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
        EXPECT_TRUE(c.perUser);
        EXPECT_EQ(c.folder, home + "/quarn/");
        EXPECT_EQ(c.installed, data + "/");
        EXPECT_TRUE(QFileInfo::exists(c.folder + "Samples/Pelmor/Blinky/Blinky.ppro"));
        EXPECT_TRUE(QFileInfo(c.folder + "PelmorUnit.tmpl").isWritable());
        EXPECT_FALSE(QFileInfo::exists(c.folder + "quarn"));
        EXPECT_FALSE(QFileInfo::exists(c.folder + k.toolsName));
        EXPECT_TRUE(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) == QStringList{"quarn"});

        const TIniEditor control(c.folder + "Pelmor.Ctrl", TFileLocation::PathInFileName);
        EXPECT_EQ(control.ReadStr("Controls", "Make", ""), data + "/" + k.toolsName + "/pcompile %Proj -M");
        EXPECT_EQ(control.ReadStr("Controls", "AppWiz", ""), data + "/" + k.toolsName + "/pappwiz");
        EXPECT_EQ(control.ReadStr("Controls", "Template", ""), "{$i}PelmorUnit.tmpl");
        EXPECT_EQ(control.ReadStr("Controls", "PostProc", ""), "|2|8|7");
        EXPECT_EQ(snapshot(data), before);

        // The user's changes stay: the copy is made once.
        writeFile(c.folder + "QUARN.ini", "[Diverse]\r\nPopupDelay=1500\r\n");
        const kit::ProgramFolderChoice again = kit::chooseProgramFolder(path(k.exeDir), home);
        EXPECT_EQ(again.folder, c.folder);
        EXPECT_EQ(TIniEditor(again.folder + "QUARN.ini", TFileLocation::PathInFileName).ReadInt("Diverse", "PopupDelay", 0), 1500);
        EXPECT_EQ(snapshot(data), before);
    }
}

TEST_F(ProgramFolderTest, ToolsNamedRelativeToTheInstalledFolderAreNamedAbsolutely)
{
    // The installed control file names the tools in lib/quarn from share/quarn.
    writeFile(path("usr/share/quarn/Pelmor.Ctrl"), "[Controls]\nMake={$i}../../lib/quarn/tools/pcompile %Proj -M\n");
    writeFile(path("usr/lib/quarn/tools/pcompile"), "tool", true);
    writeFile(path("usr/bin/quarn"), "program", true);
    const kit::ProgramFolderChoice c = kit::chooseProgramFolder(path("usr/bin"), path("home"));
    ASSERT_TRUE(c.perUser);
    EXPECT_EQ(TIniEditor(c.folder + "Pelmor.Ctrl", TFileLocation::PathInFileName).ReadStr("Controls", "Make", ""),
              path("usr/lib/quarn/tools/pcompile") + " %Proj -M");
}

TEST_F(ProgramFolderTest, ACopyThatCannotBeMadeIsReported)
{
    layOutProgramFolder(path("usr/share/quarn"));
    writeFile(path("usr/bin/quarn"), "program", true);
    // The user's data folder is a file: nothing can be created below it.
    writeFile(path("home"), "not a folder");
    const kit::ProgramFolderChoice c = kit::chooseProgramFolder(path("usr/bin"), path("home"));
    EXPECT_FALSE(c.perUser);
    EXPECT_EQ(c.folder, path("usr/share/quarn/"));
    EXPECT_TRUE(c.error.contains(path("home/quarn/"))) << c.error.toStdString();
}

// A copy that fails half way (an unreadable file) leaves no folder that a later start would use.
TEST_F(ProgramFolderTest, ACopyThatFailsHalfWayLeavesNothing)
{
    layOutProgramFolder(path("usr/share/quarn"));
    writeFile(path("usr/bin/quarn"), "program", true);
    writeFile(path("usr/share/quarn/Samples/secret.txt"), "x");
    QFile::setPermissions(path("usr/share/quarn/Samples/secret.txt"), {});
    if (QFile(path("usr/share/quarn/Samples/secret.txt")).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running as root: an unreadable file cannot be made";
    const kit::ProgramFolderChoice d = kit::chooseProgramFolder(path("usr/bin"), path("home2"));
    EXPECT_FALSE(d.perUser);
    EXPECT_FALSE(d.error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("home2/quarn")));
    EXPECT_TRUE(QDir(path("home2")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// An update of the installed folder reaches the per-user copy: files the user left alone take the
// new version, new files arrive, and whatever the user changed or removed stays so and is named
// once. The installed tree is never written.
TEST_F(ProgramFolderTest, AnUpdateReachesTheCopyButNeverTheFilesTheUserChanged)
{
    const QString data = path("usr/share/quarn");
    layOutProgramFolder(data);
    writeFile(data + "/PASCAL.PAS.lng", "[Keywords]\r\n");
    QDir().mkpath(path("usr/bin"));
    ASSERT_TRUE(QFile::rename(data + "/quarn", path("usr/bin/quarn")));
    makeReadOnly(path("usr"));
    const QString home = path("home");
    const kit::ProgramFolderChoice first = kit::chooseProgramFolder(path("usr/bin"), home);
    ASSERT_TRUE(first.perUser) << first.error.toStdString();
    const QString copy = first.folder;

    struct Case {
        const char* file;
        const char* userWrites;  // nullptr: left alone; "": removed by the user
        const char* updateBrings; // nullptr: the same as before
        const char* expected;     // nullptr: no such file in the copy
    };
    const Case cases[] = {
        {"PelmorUnit.tmpl", nullptr, "unit v2;\r\n", "unit v2;\r\n"},
        {"Samples.ini", "[Projects]\r\nMine=1\r\n", "[Projects]\r\nNew=1\r\n", "[Projects]\r\nMine=1\r\n"},
        {"Samples/Pelmor/Blinky/Blinky.ppro", "", "[MainParams]\r\nv=2\r\n", nullptr},
        {"PASCAL.PAS.lng", "[Keywords]\r\nmine\r\n", nullptr, "[Keywords]\r\nmine\r\n"},
        {"Samples/Pelmor/Fresh/Fresh.ppro", nullptr, "[MainParams]\r\n", "[MainParams]\r\n"},
    };
    for (const Case& k : cases) {
        if (k.userWrites && *k.userWrites) {
            writeFile(copy + k.file, k.userWrites);
        } else if (k.userWrites) {
            ASSERT_TRUE(QFile::remove(copy + k.file));
        }
    }
    // The update: new versions written into the installed tree, which is read-only again after.
    auto update = [&](const std::function<void()>& change) {
        TearDown();
        change();
        makeReadOnly(path("usr"));
    };
    update([&] {
        for (const Case& k : cases)
            if (k.updateBrings)
                writeFile(data + "/" + k.file, k.updateBrings);
        writeFile(data + "/Pelmor.Ctrl", "[Controls]\r\nMake={$i}tools/pcompile %Proj -M -v2\r\n");
    });
    const QMap<QString, QByteArray> installed = snapshot(path("usr"));

    const kit::ProgramFolderChoice second = kit::chooseProgramFolder(path("usr/bin"), home);
    EXPECT_EQ(second.folder, copy);
    EXPECT_TRUE(second.refresh.error.isEmpty()) << second.refresh.error.toStdString();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        QFile f(copy + k.file);
        EXPECT_EQ(f.exists(), k.expected != nullptr);
        if (k.expected && f.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(f.readAll(), QByteArray(k.expected));
        }
    }
    EXPECT_EQ(second.refresh.updated, (QStringList{"Pelmor.Ctrl", "PelmorUnit.tmpl"}));
    EXPECT_EQ(second.refresh.added, QStringList{"Samples/Pelmor/Fresh/Fresh.ppro"});
    EXPECT_EQ(second.refresh.kept, (QStringList{"Samples.ini", "Samples/Pelmor/Blinky/Blinky.ppro"}));
    // The new control file, like the first one, names the installed tools.
    EXPECT_EQ(TIniEditor(copy + "Pelmor.Ctrl", TFileLocation::PathInFileName).ReadStr("Controls", "Make", ""),
              data + "/tools/pcompile %Proj -M -v2");
    const QString notice = kit::copyRefreshNotice(second.refresh, second.folder);
    EXPECT_TRUE(notice.contains("Samples.ini") && notice.contains(QDir::toNativeSeparators(copy))) << notice.toStdString();
    EXPECT_FALSE(notice.contains("PelmorUnit.tmpl")) << notice.toStdString();
    EXPECT_EQ(snapshot(path("usr")), installed);
    EXPECT_TRUE(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) == QStringList{"quarn"});

    // Said once: the next start finds nothing new.
    const kit::ProgramFolderChoice third = kit::chooseProgramFolder(path("usr/bin"), home);
    EXPECT_TRUE(third.refresh.updated.isEmpty() && third.refresh.added.isEmpty() && third.refresh.kept.isEmpty());
    EXPECT_TRUE(kit::copyRefreshNotice(third.refresh, third.folder).isEmpty());

    // The user's version of a file stays the user's through later updates; a file taken over
    // earlier follows the next update again.
    update([&] {
        writeFile(data + "/Samples.ini", "[Projects]\r\nNewer=1\r\n");
        writeFile(data + "/PelmorUnit.tmpl", "unit v3;\r\n");
    });
    const kit::ProgramFolderChoice fourth = kit::chooseProgramFolder(path("usr/bin"), home);
    EXPECT_EQ(fourth.refresh.kept, QStringList{"Samples.ini"});
    EXPECT_EQ(fourth.refresh.updated, QStringList{"PelmorUnit.tmpl"});
    EXPECT_EQ(snapshot(copy).value("Samples.ini"), QCryptographicHash::hash("[Projects]\r\nMine=1\r\n", QCryptographicHash::Sha1));
}

// A copy made before QUARN noted what it copied: no file of it can be told unchanged, so none is
// replaced; files new in the installed folder still arrive.
TEST_F(ProgramFolderTest, ACopyWithoutANoteOfWhatWasCopiedOnlyGainsNewFiles)
{
    const QString data = path("usr/share/quarn");
    layOutProgramFolder(data);
    QDir().mkpath(path("usr/bin"));
    ASSERT_TRUE(QFile::rename(data + "/quarn", path("usr/bin/quarn")));
    const kit::ProgramFolderChoice first = kit::chooseProgramFolder(path("usr/bin"), path("home"));
    ASSERT_TRUE(first.perUser);
    ASSERT_TRUE(QFile::remove(first.folder + kit::CopyManifestName));
    writeFile(data + "/PelmorUnit.tmpl", "unit v2;\r\n");
    writeFile(data + "/Samples/Pelmor/Fresh/Fresh.ppro", "[MainParams]\r\n");

    const kit::ProgramFolderChoice second = kit::chooseProgramFolder(path("usr/bin"), path("home"));
    EXPECT_EQ(second.refresh.added, QStringList{"Samples/Pelmor/Fresh/Fresh.ppro"});
    EXPECT_EQ(second.refresh.kept, QStringList{"PelmorUnit.tmpl"});
    EXPECT_TRUE(second.refresh.updated.isEmpty());
    EXPECT_EQ(snapshot(first.folder).value("PelmorUnit.tmpl"), QCryptographicHash::hash("unit;\r\n", QCryptographicHash::Sha1));
    // From now on the copy knows: the next start is quiet.
    EXPECT_TRUE(kit::chooseProgramFolder(path("usr/bin"), path("home")).refresh.kept.isEmpty());
}
