// Nothing lost, nothing overwritten, through the real main window: files that cannot be read are
// never written over, failed and empty saves leave the backups alone, what killed saves left goes
// with the next open or save, a deleted snapshot really lands in the trash, and settings, project
// and control files that cannot be read stay as they are through start, make and close.
#include "BoxAnswerer.h"
#include "OnModal.h"
#include "SampleProgramDir.h"
#include "archive/ui/TSCCSdialog.h"
#include "editor/BackupFiles.h"
#include "editor/EditorFileText.h"
#include "editor/ui/TSourceEditor.h"
#include "kit/AtomicFile.h"
#include "kit/FileRead.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "shell/ui/EditorPages.h"
#include "shell/ui/ProjectSlots.h"
#include "shell/ui/TIdeMainForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::BoxAnswerer;

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), qint64(data.size()));
}

// What a file (or a folder in its place) is, to compare before and after: the bytes of a small
// file, the inode, size and time of a large one, the names inside a folder.
QByteArray fingerprint(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return "<missing>";
    if (S_ISDIR(st.st_mode))
        return "<folder " + QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toUtf8() + '>';
    const QByteArray id = QStringLiteral("<%1 %2 %3.%4 %5>")
                              .arg(st.st_ino)
                              .arg(st.st_size)
                              .arg(st.st_mtim.tv_sec)
                              .arg(st.st_mtim.tv_nsec)
                              .arg(st.st_mode, 0, 8)
                              .toUtf8();
    return st.st_size > 1024 * 1024 ? id : id + readAll(path);
}

// Presses a key combination at the widget that has the focus, as a user does.
QWidget* focused(TIdeMainForm& form);

void press(TIdeMainForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QWidget* w = focused(form);
    QTest::keyClick(w ? w : &form, key, modifiers);
}

// The widget that has the focus, else the current editor (given the focus).
QWidget* focused(TIdeMainForm& form)
{
    if (!QApplication::focusWidget())
        if (QWidget* ed = form.CurrentEditor())
            ed->setFocus();
    return QApplication::focusWidget() ? QApplication::focusWidget() : form.CurrentEditor();
}

// Whether this root process can run `program` (with `arguments`) as an unprivileged user.
bool runsAsOtherUser(const QString& program, const QStringList& arguments)
{
    return ::geteuid() == 0
        && QProcess::execute("setpriv", QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", program} + arguments) == 0;
}

bool setPrivAvailable() { return runsAsOtherUser("true", {}); }

} // namespace

class TstFileSafety : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aFileThatCouldNotBeReadIsNeverWrittenOver_data();
    void aFileThatCouldNotBeReadIsNeverWrittenOver();
    void savingAnUnchangedPageTouchesNothing();
    void openingAndSavingRemoveWhatKilledSavesLeft();
    void settingsProjectAndControlFilesThatCannotBeReadStayAsTheyAre_data();
    void settingsProjectAndControlFilesThatCannotBeReadStayAsTheyAre();
    void headlessMakeLeavesFilesItMayNotReadOrWriteAlone_data();
    void headlessMakeLeavesFilesItMayNotReadOrWriteAlone();
    void aDamagedProjectFileOpensWithDefaultsAndSaysWhatIsMissing();
    void aDeletedSnapshotLandsInTheTrash();
    void aSnapshotThatCannotBeTrashedStaysAndTheUserIsTold();

private:
    // The main window on the program folder, shown and active, with beeps and error pop-ups off.
    TIdeMainForm& start();
    bool openProject() { return m_form->subsystems().projectSlots->OpenProject("A", "Blinky", false); }
    // "File" -> "Open..." choosing `path`.
    void openByMenu(const QString& path);
    TSourceEditor* pageOf(const QString& path) const;
    // Closes the window and waits until it is gone.
    void closeForm();
    // start(), the project opened and `path` opened by the menu; its page.
    TSourceEditor* startWithPage(const QString& path);
    // Opens the project and its archive window and deletes the first snapshot there.
    void deleteFirstSnapshot();

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
    QString m_project;
    std::unique_ptr<TIdeMainForm> m_form;
};

void TstFileSafety::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_root = m_dir->path() + "/";
    m_project = m_root + "proj/Blinky/";
    kit::setProgramDirForTesting(m_root);
    QCOMPARE(testsupport::setUpSampleProgramDir(m_root, m_project), QString());
    TIniEditor settings(m_root + "QUARN.ini", TFileLocation::PathInFileName);
    QVERIFY(settings.WriteStr("Projects_Pelmor", "A|Blinky", m_project + "Blinky.ppro"));
}

void TstFileSafety::cleanup()
{
    kit::setAtomicWriteFaultForTesting({});
    kit::setReadFaultForTesting({});
    if (m_form) {
        m_form->hide();
        m_form.reset();
    }
    kit::setProgramDirForTesting(QString());
    qunsetenv("XDG_DATA_HOME");
    m_dir.reset();
}

TIdeMainForm& TstFileSafety::start()
{
    m_form = std::make_unique<TIdeMainForm>();
    m_form->show();
    [&] { QVERIFY(QTest::qWaitForWindowExposed(m_form.get())); }();
    m_form->activateWindow();
    m_form->LoadSettings({});
    m_form->Options().Diverse.ErrorPopup = false;
    m_form->Options().Diverse.MsgBeep = false;
    return *m_form;
}

void TstFileSafety::openByMenu(const QString& path)
{
    m_form->Pages()->askOpenFiles = [path](const QString&, const QString&, const QString&) {
        return QStringList{path};
    };
    auto* open = m_form->findChild<QAction*>("OpenItem");
    QVERIFY(open);
    open->trigger();
    if (QWidget* ed = m_form->CurrentEditor())
        ed->setFocus();
}

TSourceEditor* TstFileSafety::pageOf(const QString& path) const
{
    for (TSourceEditor* ed : m_form->Pages()->slotEditors(m_form->CurrentSlot()))
        if (QFileInfo(ed->FileName()).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
            return ed;
    return nullptr;
}

void TstFileSafety::closeForm()
{
    m_form->close();
    QTRY_VERIFY(!m_form->isVisible());
}

TSourceEditor* TstFileSafety::startWithPage(const QString& path)
{
    start();
    if (!openProject())
        return nullptr;
    openByMenu(path);
    return pageOf(path);
}

void TstFileSafety::deleteFirstSnapshot()
{
    QVERIFY(startWithPage(m_project + "Blinky.pas"));
    TIdeMainForm& form = *m_form;
    testsupport::onModal<TSCCSdialog>([](TSCCSdialog* dlg) {
        dlg->findChild<QListWidget*>("HistList")->setCurrentRow(0);
        dlg->findChild<QPushButton*>("DeleteBtn")->click();
        dlg->reject();
    });
    QVERIFY(form.runCommand("SCCSbtn"));
}

// ---------------------------------------------------------------- sources

enum class Hostile { Unreadable, NoPermission, TooLarge, Folder, FullDisk, ReadOnly };

void TstFileSafety::aFileThatCouldNotBeReadIsNeverWrittenOver_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("opens");
    QTest::newRow("unreadable") << int(Hostile::Unreadable) << false;
    QTest::newRow("no read permission") << int(Hostile::NoPermission) << false;
    QTest::newRow("too large") << int(Hostile::TooLarge) << false;
    QTest::newRow("a folder") << int(Hostile::Folder) << false;
    QTest::newRow("full disk") << int(Hostile::FullDisk) << true;
    QTest::newRow("read-only") << int(Hostile::ReadOnly) << true;
}

void TstFileSafety::aFileThatCouldNotBeReadIsNeverWrittenOver()
{
    QFETCH(int, kind);
    QFETCH(bool, opens);
    if (Hostile(kind) == Hostile::NoPermission && ::geteuid() == 0) {
        // Root reads everything: this row runs again, in a child, as an unprivileged user.
        if (!setPrivAvailable())
            QSKIP("needs setpriv to run as another user");
        if (!runsAsOtherUser("test", {"-x", QCoreApplication::applicationFilePath(), "-a", "-r", QUARN_DATA_DIR "/Samples"}))
            QSKIP("the build and data folders are not open to other users here");
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", QCoreApplication::applicationFilePath(),
                                "aFileThatCouldNotBeReadIsNeverWrittenOver:no read permission"});
        QVERIFY(child.waitForFinished(120000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
        return;
    }
    const QString target = m_project + "Target.pas";
    const QStringList files = {target, m_project + "Target.bak", m_project + "Target.bak0", m_project + "Target.bak1"};
    writeAll(files[1], "program Target; { newest backup }\r\n");
    writeAll(files[2], "program Target; { older backup }\r\n");
    writeAll(files[3], "program Target; { oldest backup }\r\n");
    switch (Hostile(kind)) {
    case Hostile::Unreadable:
        writeAll(target, "program Target;\r\nbegin\r\nend.\r\n");
        kit::setReadFaultForTesting([target](const QString& p) { return QFileInfo(p).absoluteFilePath() != target; });
        break;
    case Hostile::TooLarge: {
        QFile big(target);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(editor::kMaxTextFileSize + 1)); // sparse
        break;
    }
    case Hostile::Folder:
        QVERIFY(QDir().mkpath(target + "/inside"));
        break;
    case Hostile::NoPermission:
    case Hostile::FullDisk:
    case Hostile::ReadOnly:
        writeAll(target, "program Target;\r\nbegin\r\nend.\r\n");
        break;
    }
    if (Hostile(kind) == Hostile::ReadOnly)
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    if (Hostile(kind) == Hostile::NoPermission)
        QVERIFY(QFile::setPermissions(target, QFile::WriteOwner)); // this user may write it, not read it
    QList<QByteArray> before;
    for (const QString& f : files)
        before << fingerprint(f);

    BoxAnswerer boxes;
    QVERIFY(startWithPage(m_project + "Blinky.pas"));
    TIdeMainForm& form = *m_form;
    QCOMPARE(boxes.texts, QStringList());

    openByMenu(target);
    if (!opens) {
        // One message that names the file; no page stands for it.
        QTRY_COMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].contains("Target.pas"), qPrintable(boxes.texts[0]));
        QVERIFY(!pageOf(target));
        press(form, Qt::Key_S);
    } else {
        TSourceEditor* ed = pageOf(target);
        QVERIFY(ed);
        QCOMPARE(form.CurrentEditor(), ed);
        ed->setFocus();
        if (Hostile(kind) == Hostile::FullDisk) {
            QTest::keyClicks(focused(form), "x");
            QVERIFY(ed->isModified());
            kit::setAtomicWriteFaultForTesting([](const char* step, const QString&) { return qstrcmp(step, "write") != 0; });
            press(form, Qt::Key_S);
            QTRY_COMPARE(boxes.texts.size(), 1);
            QVERIFY2(boxes.texts[0].contains("Target.pas"), qPrintable(boxes.texts[0]));
            QVERIFY(ed->isModified());
            QVERIFY(ed->lineAt(1).startsWith("xprogram Target;"));
            kit::setAtomicWriteFaultForTesting({});
            press(form, Qt::Key_Z); // back to the text on disk
            QVERIFY(!ed->isModified());
        } else {
            QVERIFY(ed->isReadOnly());
            m_form->Pages()->askSaveFile = [](const QString&, const QString&, const QString&, const QString&) {
                return QString(); // the Save As dialog is cancelled
            };
            press(form, Qt::Key_S);
            QTRY_COMPARE(boxes.texts.size(), 1);
            // A write-protected page says so and saves nothing.
            QVERIFY2(boxes.texts[0].contains("write-protected"), qPrintable(boxes.texts[0]));
        }
    }
    // Coming back to the program asks about no file.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    QTest::qWait(50);
    closeForm();
    for (const QString& text : boxes.texts)
        QVERIFY2(!text.contains("has changed"), qPrintable(text));
    for (int i = 0; i < files.size(); ++i)
        QCOMPARE(fingerprint(files[i]), before[i]);
    QCOMPARE(QDir(m_project).entryList({".Target*"}, QDir::Files | QDir::Hidden), QStringList());
}

void TstFileSafety::savingAnUnchangedPageTouchesNothing()
{
    const QString source = m_project + "Blinky.pas";
    BoxAnswerer boxes;
    TSourceEditor* ed = startWithPage(source);
    QVERIFY(ed);
    TIdeMainForm& form = *m_form;
    // Three saves of a changed text make three generations.
    for (const char* change : {"{1}", "{2}", "{3}"}) {
        QTest::keyClicks(focused(form), change);
        press(form, Qt::Key_S);
        QTRY_VERIFY(!ed->isModified());
    }
    const QStringList files = {source, m_project + "Blinky.bak", m_project + "Blinky.bak0", m_project + "Blinky.bak1"};
    QVERIFY(readAll(files[0]).startsWith("{1}{2}{3}program"));
    QVERIFY(readAll(files[1]).startsWith("{1}{2}program"));
    QList<QByteArray> before;
    QList<editor::FileStamp> stamps;
    for (const QString& f : files) {
        before << readAll(f);
        stamps << editor::FileStamp::of(f);
    }
    for (int i = 0; i < 3; ++i)
        press(form, Qt::Key_S);
    for (int i = 0; i < files.size(); ++i) {
        QCOMPARE(readAll(files[i]), before[i]);
        QCOMPARE(editor::FileStamp::of(files[i]), stamps[i]);
    }
    // A change is saved again, pushing each generation one step.
    QTest::keyClicks(focused(form), "{4}");
    press(form, Qt::Key_S);
    QTRY_VERIFY(!ed->isModified());
    QVERIFY(readAll(source).startsWith("{1}{2}{3}{4}program"));
    QCOMPARE(readAll(files[1]), before[0]);
    QCOMPARE(readAll(files[2]), before[1]);
    QCOMPARE(readAll(files[3]), before[2]);
    QCOMPARE(boxes.texts, QStringList());
    closeForm();
}

void TstFileSafety::openingAndSavingRemoveWhatKilledSavesLeft()
{
    const QString source = m_project + "Leds.pas";
    auto leftovers = [this] { return QDir(m_project).entryList({".Leds.pas.*"}, QDir::Files | QDir::Hidden); };
    // Saves of the file killed after their new text was written, before it took the file's place:
    // the same save the editor makes, in a child that is killed there.
    auto killedSave = [&] {
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            kit::setAtomicWriteFaultForTesting([](const char* step, const QString&) {
                if (qstrcmp(step, "rename") == 0)
                    ::kill(::getpid(), SIGKILL);
                return true;
            });
            (void)editor::saveWithBackups(source, "unit Leds; { killed }\r\n", true, ".bak");
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        QVERIFY(WIFSIGNALED(status));
    };
    const QByteArray original = readAll(source);
    // A save that is still running holds its file locked; it stays.
    const QString running = m_project + ".Leds.pas.Run123";
    writeAll(running, "running");
    const int fd = ::open(QFile::encodeName(running).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX), 0);
    killedSave();
    QCOMPARE(leftovers().size(), 2);
    QCOMPARE(readAll(source), original);

    BoxAnswerer boxes;
    TSourceEditor* ed = startWithPage(source);
    QVERIFY(ed);
    TIdeMainForm& form = *m_form;
    QCOMPARE(leftovers(), QStringList{".Leds.pas.Run123"});

    killedSave();
    QCOMPARE(leftovers().size(), 2);
    QTest::keyClicks(focused(form), "{saved}");
    press(form, Qt::Key_S);
    QTRY_VERIFY(!ed->isModified());
    QVERIFY(readAll(source).startsWith("{saved}unit Leds"));
    QCOMPARE(leftovers(), QStringList{".Leds.pas.Run123"});
    ::close(fd);
    QCOMPARE(boxes.texts, QStringList());
    closeForm();
}

// ---------------------------------------------------------------- settings, project, control file

void TstFileSafety::settingsProjectAndControlFilesThatCannotBeReadStayAsTheyAre_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("settings") << "QUARN.ini";
    QTest::newRow("project") << "proj/Blinky/Blinky.ppro";
    QTest::newRow("control") << "Pelmor.Ctrl";
}

void TstFileSafety::settingsProjectAndControlFilesThatCannotBeReadStayAsTheyAre()
{
    QFETCH(QString, file);
    const QString path = m_root + file;
    TIniEditor(m_root + "QUARN.ini", TFileLocation::PathInFileName).WriteStr("Editor", "TabSize", "3");
    const QByteArray before = readAll(path);
    kit::setReadFaultForTesting([path](const QString& p) { return QFileInfo(p).absoluteFilePath() != path; });

    BoxAnswerer boxes;
    TIdeMainForm& form = start();
    if (openProject()) {
        openByMenu(m_project + "Blinky.pas");
        press(form, Qt::Key_F9); // Make
        QTest::qWait(200);
    }
    closeForm();
    kit::setReadFaultForTesting({});
    QCOMPARE(readAll(path), before);
    // Told once, with the file and the reason.
    const QStringList told = boxes.texts.filter("could not be read");
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains(path) && told[0].contains("Permission denied"), qPrintable(told[0]));
}

void TstFileSafety::headlessMakeLeavesFilesItMayNotReadOrWriteAlone_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("exitCode"); // of quarn --make
    QTest::newRow("unreadable project") << "proj/Blinky/Blinky.ppro" << 0200 << 2;
    QTest::newRow("unreadable control file") << "Pelmor.Ctrl" << 0200 << 2;
    // Readable, not writable for this user, in a folder the user may write: a clean make cannot
    // raise the build number, and must not replace the file by renaming over it.
    QTest::newRow("project not writable") << "proj/Blinky/Blinky.ppro" << 0644 << 2;
}

void TstFileSafety::headlessMakeLeavesFilesItMayNotReadOrWriteAlone()
{
    QFETCH(QString, file);
    QFETCH(int, mode);
    QFETCH(int, exitCode);
    if (!setPrivAvailable())
        QSKIP("needs root and setpriv to run the make as another user");
    // A copy of the program folder that the other user may use.
    const QString dist = QStringLiteral(QUARN_DIST_DIR);
    const QString prog = m_root + "dist/";
    QVERIFY(QProcess::execute("cp", {"-a", dist + "/.", prog}) == 0 || QDir().mkpath(prog));
    QVERIFY(QFileInfo(prog + "quarn").isExecutable());
    QFile::remove(prog + "Pelmor.Ctrl");
    // The copied stand-in compiler: the build folder may be closed to other users.
    writeAll(prog + "Pelmor.Ctrl", ("[Controls]\nMake=" + prog + "tools/pcompile %Proj -M\nCompiler=" + prog
                                    + "tools/pcompile %Proj\nErrorFile=%Mp/%Mb.err\n").toUtf8());
    const QString target = file == "Pelmor.Ctrl" ? prog + file : m_root + file;
    QVERIFY(QProcess::execute("chmod", {"-R", "a+rwX", m_root}) == 0);
    QVERIFY(QProcess::execute("chmod", {"a+rx", m_dir->path()}) == 0);
    QVERIFY(::chmod(QFile::encodeName(target).constData(), mode_t(mode)) == 0);
    const QByteArray before = readAll(target);

    QProcess make;
    make.setProcessChannelMode(QProcess::MergedChannels);
    make.setWorkingDirectory(m_project);
    make.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", prog + "quarn", "--make",
                           m_project + "Blinky.ppro"});
    QVERIFY(make.waitForFinished(120000));
    const QString log = QString::fromLocal8Bit(make.readAll());
    QCOMPARE(make.exitCode(), exitCode);
    QVERIFY2(log.contains(QFileInfo(target).fileName()) && log.contains("Permission denied"), qPrintable(log));
    QVERIFY2(!log.contains(": build 1"), qPrintable(log));
    QCOMPARE(readAll(target), before);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
    QCOMPARE(st.st_uid, 0u); // not replaced by a file of the other user
}

void TstFileSafety::aDamagedProjectFileOpensWithDefaultsAndSaysWhatIsMissing()
{
    QByteArray noise;
    for (int i = 0; i < 246; ++i)
        noise += char((i * 73 + 41) % 256);
    noise.replace('[', 'x'); // no section at all
    writeAll(m_project + "Blinky.ppro", noise);
    BoxAnswerer boxes;
    start();
    QVERIFY(openProject());
    QCOMPARE(m_form->CurrentProj().ProjectName, QString("Blinky"));
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts[0].contains("Blinky.ppro") && boxes.texts[0].contains("[MainParams]"), qPrintable(boxes.texts[0]));
    closeForm();
    QCOMPARE(boxes.texts.size(), 1);
}

// ---------------------------------------------------------------- snapshots and the trash

void TstFileSafety::aDeletedSnapshotLandsInTheTrash()
{
    // An account whose data folder does not exist yet.
    const QString data = m_root + "home/.local/share";
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    const QString snapshot = m_project + "_sccs_/sccs_261213_1200(Blinky)";
    writeAll(snapshot + "/Blinky.ppro", readAll(m_project + "Blinky.ppro"));
    writeAll(snapshot + "/Backup.info", "kept");

    BoxAnswerer boxes;
    deleteFirstSnapshot();
    QCOMPARE(boxes.texts, QStringList{"Version moved to RecycleBin"});
    QVERIFY(!QFileInfo::exists(snapshot));
    QCOMPARE(readAll(data + "/Trash/files/sccs_261213_1200(Blinky)/Backup.info"), QByteArray("kept"));
    QVERIFY(QFileInfo::exists(data + "/Trash/info/sccs_261213_1200(Blinky).trashinfo"));
    // Nothing went astray into the project or the current folder.
    for (const QString& folder : {m_project, QDir::currentPath() + "/"})
        QVERIFY2(!QFileInfo::exists(folder + "files") && !QFileInfo::exists(folder + "info"), qPrintable(folder));
    closeForm();
}

void TstFileSafety::aSnapshotThatCannotBeTrashedStaysAndTheUserIsTold()
{
    // The data folder cannot be made: a file stands where a folder would be.
    writeAll(m_root + "home", "not a folder");
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_root + "home/.local/share"));
    const QString snapshot = m_project + "_sccs_/sccs_261213_1200(Blinky)";
    writeAll(snapshot + "/Backup.info", "kept");

    BoxAnswerer boxes;
    boxes.answer(QMessageBox::No); // not for good either
    deleteFirstSnapshot();
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts[0].contains("cannot be moved to the trash"), qPrintable(boxes.texts[0]));
    QCOMPARE(readAll(snapshot + "/Backup.info"), QByteArray("kept"));
    QVERIFY(!QFileInfo::exists(m_project + "files"));
    closeForm();
}

QTEST_MAIN(TstFileSafety)
#include "tst_file_safety.moc"
