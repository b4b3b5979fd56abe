// Saving must survive being killed at any moment: a child saves a source with its backups, a
// settings file and a project file in a loop and is killed with SIGKILL again and again; after
// every kill each file holds one whole version.
#include "crash_contents.h"
#include "editor/BackupFiles.h"
#include "kit/TIniEditor.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Empty when every file is whole; else what is wrong.
QString damage(const QString& dir)
{
    QString wrong;
    for (const char* name : {"Main.pas", "Main.bak", "Main.bak0", "Main.bak1"}) {
        if (!crash_test::sourceVersion(readAll(dir + '/' + name)))
            wrong += QString::fromLatin1(name) + " is not a whole version; ";
    }
    const TIniEditor settings(dir + "/QUARN.ini", TFileLocation::PathInFileName);
    if (!crash_test::iniVersion(settings.ReadStr("Editor", "Check", "")))
        wrong += "QUARN.ini is not a whole version; ";
    const TIniEditor project(dir + "/Main.ppro", TFileLocation::PathInFileName);
    if (!crash_test::iniVersion(project.ReadStr("MainParams", "Check", "")) ||
        project.ReadInt("MainParams", "PROJECTBUILD", -1) < 0)
        wrong += "Main.ppro is not a whole version; ";
    return wrong;
}

TEST(CrashSafety, EveryFileIsWholeAfterEachOf500Kills)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString d = dir.path();
    // Version 0 everywhere, backups included, before the first kill.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(editor::saveWithBackups(d + "/Main.pas", crash_test::sourceText(0), true, ".bak").ok);
    ASSERT_TRUE(TIniEditor(d + "/QUARN.ini", TFileLocation::PathInFileName).WriteStr("Editor", "Check", crash_test::iniValue(0)));
    TIniEditor project(d + "/Main.ppro", TFileLocation::PathInFileName);
    ASSERT_TRUE(project.WriteStr("MainParams", "Check", crash_test::iniValue(0)));
    ASSERT_TRUE(project.WriteInt("MainParams", "PROJECTBUILD", 0));
    ASSERT_EQ(damage(d), QString());

    QRandomGenerator random(20261213);
    qint64 nextVersion = 1;
    int killedWhileSaving = 0;
    for (int kill = 0; kill < 500; ++kill) {
        QProcess child;
        child.start(QStringLiteral(QUARN_CRASH_CHILD), {d, QString::number(nextVersion)});
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(child.waitForReadyRead(20000)) << "the child did not start saving";
        // Anywhere from at once to a few dozen saves later.
        QThread::usleep(random.bounded(20000));
        ::kill(pid_t(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(20000));
        if (child.exitStatus() == QProcess::CrashExit)
            ++killedWhileSaving;
        nextVersion += 1000000;
        const QString wrong = damage(d);
        ASSERT_EQ(wrong, QString()) << "after kill " << kill + 1 << ": " << wrong.toStdString();
    }
    EXPECT_EQ(killedWhileSaving, 500);
    // Leftover temporary files are allowed; the versions moved on.
    EXPECT_GT(*crash_test::sourceVersion(readAll(d + "/Main.pas")), 0);
}

} // namespace
