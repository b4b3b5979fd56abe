// QUARN as a desktop program: its mark on the window, "About" naming version, commit and program
// folder, a project or a file named on the command line, and an installed (read-only) program
// folder that the program never writes, working in the user's own copy instead.
#include "BoxAnswerer.h"
#include "UserSession.h"

#include "build/ui/TErrorPanel.h"
#include "shell/ui/EditorTabs.h"
#include "kit/BuildInfo.h"
#include "kit/ProgramFolder.h"
#include "kit/TIniEditor.h"
#include "shell/SingleInstance.h"
#include "shell/ui/HandOverChannel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLCDNumber>
#include <QLocalSocket>
#include <QProcess>
#include <QRadioButton>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace testsupport;

class TstDesktop : public QObject {
    Q_OBJECT
private slots:
    void theWindowCarriesTheMarkAndAboutNamesVersionCommitAndFolder();
    void aProjectOnTheCommandLineJoinsTheLastWorkspace();
    void aSourceFileOnTheCommandLineKeepsTheLastWorkspace();
    void aSecondCopyHandsItsProjectAndFileToTheRunningOne();
    void aHandOverThatIsNotOursIsRefused();
    void anInstalledFolderIsNeverWrittenAndSettingsLiveInTheUsersCopy();
    void anUpdateReachesTheUsersCopyButNotTheFileTheyChanged();
    void anLfFileKeepsItsLineEndsThroughEditAndSave();
    void newFilesTakeTheLineEndsChosenInTheOptions();
    void lineNumbersShowByDefaultAndFollowTheOption();
    void aTabMarksUnsavedChangesAndClosesWithItsButton();
    void theDarkSchemeDarkensTheWholeWindowAndGoesBack();
    void aNarrowWindowKeepsEveryToolButtonAndTheClockInView();
};

namespace {

// Every file below `dir` with a hash of its bytes.
QMap<QString, QByteArray> snapshot(const QString& dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        files.insert(QDir(dir).relativeFilePath(p), QCryptographicHash::hash(fileBytes(p), QCryptographicHash::Sha1));
    }
    return files;
}

void setWritable(const QString& dir, bool writable)
{
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList all{dir};
    while (it.hasNext())
        all << it.next();
    const QFile::Permissions write = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    for (const QString& p : all)
        QFile::setPermissions(p, writable ? QFile::permissions(p) | QFile::WriteOwner | QFile::WriteUser
                                          : QFile::permissions(p) & ~write);
}

// The shipped program folder installed as a package lays it out: data under share/quarn, the
// program in bin, the whole tree read-only. start() chooses the program folder as a start of the
// installed program does, and the session works there.
struct InstalledTree {
    QTemporaryDir root;
    QString usr() const { return root.path() + "/usr"; }
    QString data() const { return usr() + "/share/quarn"; }
    QString home() const { return root.path() + "/home/.local/share"; }
    bool layOut()
    {
        if (!copyProgramFolder(QStringLiteral(QUARN_DIST_DIR), data()).isEmpty() || !QDir().mkpath(usr() + "/bin"))
            return false;
        setWritable(usr(), false);
        return true;
    }
    kit::ProgramFolderChoice start(UserSession& s) const
    {
        const kit::ProgramFolderChoice choice = kit::chooseProgramFolder(usr() + "/bin", home());
        kit::useProgramFolder(choice);
        s.workIn(choice.folder);
        return choice;
    }
};

// The slots holding a project: slot -> project name.
QMap<int, QString> loadedSlots(TIdeMainForm& form)
{
    QMap<int, QString> loaded;
    for (int i = 0; i < Workspace::SlotCount; ++i)
        if (form.workspace().IsLoaded(i))
            loaded.insert(i, form.workspace().Slot(i).ProjectName);
    return loaded;
}

// Picks a delay in "Show functions timer" and presses OK.
bool choosePopupDelay(UserSession& s, int milliseconds)
{
    bool picked = false;
    onModal<QDialog>([&](QDialog* dlg) {
        if (auto* r = dlg->findChild<QRadioButton*>(QStringLiteral("Delay%1").arg(milliseconds))) {
            QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
            picked = r->isChecked();
        }
        dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    return s.clickMenu(QStringLiteral("FuncTimer")) && picked;
}

// Opens the options from the menu, clicks the check box `name` on its page and presses OK; false
// when the box is missing or was not in the state `wasChecked`.
bool flipOptionBox(UserSession& s, const QString& name, bool wasChecked)
{
    bool flipped = false;
    onModal<QDialog>([&](QDialog* dlg) {
        auto* box = dlg->findChild<QCheckBox*>(name);
        if (box && box->isChecked() == wasChecked) {
            if (auto* tabs = dlg->findChild<QTabWidget*>())
                for (QWidget* w = box; w && w != dlg; w = w->parentWidget())
                    if (tabs->indexOf(w) >= 0)
                        tabs->setCurrentWidget(w);
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
            flipped = box->isChecked() != wasChecked;
        }
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
    });
    return s.clickMenu(QStringLiteral("GeneralOptsItem")) && flipped;
}

} // namespace

void TstDesktop::theWindowCarriesTheMarkAndAboutNamesVersionCommitAndFolder()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    s.start();
    const QPixmap mark = s.form().windowIcon().pixmap(48, 48);
    QVERIFY(!mark.isNull());
    // A drawn mark, not an empty square: the corner is clear, the middle is not.
    const QImage image = mark.toImage();
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QVERIFY(qAlpha(image.pixel(24, 24)) > 200);

    BoxAnswerer boxes;
    QVERIFY(s.clickMenu(QStringLiteral("AboutItem")));
    QTRY_COMPARE(boxes.texts.size(), 1);
    const QString about = boxes.texts.first();
    QVERIFY2(about.contains(kit::BuildVersion()) && about.contains(kit::BuildCommit()), qPrintable(about));
    QVERIFY2(kit::BuildCommit() != QLatin1String("unknown"), "built from a git checkout, the commit is known");
    QVERIFY2(about.contains(QDir::toNativeSeparators(s.programDir())), qPrintable(about));
}

void TstDesktop::aProjectOnTheCommandLineJoinsTheLastWorkspace()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    QVERIFY(!s.ownCopyOfSample("Blinky").isEmpty());
    // A project the program has never seen, as a file manager hands it over.
    const QString foreign = s.path("elsewhere/XMegaDemo");
    QVERIFY(copyProgramFolder(s.path("Samples/Pelmor/XMegaDemo"), foreign).isEmpty());
    s.start();
    QVERIFY(s.loadProject("MyBlinky"));
    QVERIFY(s.close());

    BoxAnswerer boxes; // the "must load any project" box must not come
    TIdeMainForm& form = s.start({foreign + "/XMegaDemo.ppro"}, /*askForProject=*/true);
    // Named like a bundled sample, it is registered under a name of its own.
    QCOMPARE(loadedSlots(form), (QMap<int, QString>{{0, "MyBlinky"}, {1, "XMegaDemo 2"}}));
    QCOMPARE(form.CurrentSlot(), 1);
    QCOMPARE(QDir(form.CurrentProj().ProjectDir), QDir(foreign));
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(" | ")));

    // Named again while it is open: the same slot comes to the front, nothing is added.
    QVERIFY(s.close());
    TIdeMainForm& again = s.start({foreign + "/XMegaDemo.ppro"}, true);
    QCOMPARE(loadedSlots(again), (QMap<int, QString>{{0, "MyBlinky"}, {1, "XMegaDemo 2"}}));
    QCOMPARE(again.CurrentSlot(), 1);
    QVERIFY(s.close());
    QCOMPARE(TIniEditor(s.path("QUARN.ini"), TFileLocation::PathInFileName).ReadSection("Projects_Pelmor"),
             (QStringList{"A|MyBlinky", "A|XMegaDemo 2"}));
}

void TstDesktop::aSourceFileOnTheCommandLineKeepsTheLastWorkspace()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    QVERIFY(!s.ownCopyOfSample("Blinky").isEmpty());
    const QString loose = s.path("notes/scratch.pas");
    QDir().mkpath(s.path("notes"));
    QVERIFY(QFile::copy(s.path("Samples/Pelmor/Blinky/Leds.pas"), loose));
    QFile::setPermissions(loose, QFile::ReadOwner | QFile::WriteOwner);
    s.start();
    QVERIFY(s.loadProject("MyBlinky"));
    QVERIFY(s.close());

    s.start({loose});
    QVERIFY(s.editor());
    QCOMPARE(QFileInfo(s.editor()->FileName()).fileName(), QString("scratch.pas"));
    QVERIFY(loadedSlots(s.form()).isEmpty());
    QVERIFY(s.close());

    TIdeMainForm& form = s.restart();
    QCOMPARE(loadedSlots(form), (QMap<int, QString>{{0, "MyBlinky"}}));
}

void TstDesktop::aSecondCopyHandsItsProjectAndFileToTheRunningOne()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    QVERIFY(!s.ownCopyOfSample("Blinky").isEmpty());
    const QString foreign = s.path("elsewhere/XMegaDemo");
    QVERIFY(copyProgramFolder(s.path("Samples/Pelmor/XMegaDemo"), foreign).isEmpty());
    const QString loose = s.path("notes/scratch pad.pas");
    QDir().mkpath(s.path("notes"));
    QVERIFY(QFile::copy(s.path("Samples/Pelmor/Blinky/Leds.pas"), loose));

    // This process is the running copy, as main() sets it up, in a runtime folder of the test's own.
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    TSingleInstance guard(QStringLiteral("QUARN.exe"), runtime.path());
    QVERIFY(guard.TryAcquire());
    TIdeMainForm& form = s.start();
    QVERIFY(s.loadProject("MyBlinky"));
    shell::HandOverListener listener;
    QVERIFY2(listener.Listen(guard.ChannelPath()), qPrintable(listener.ErrorString()));
    connect(&listener, &shell::HandOverListener::filesHanded, &form, &TIdeMainForm::OpenHandedFiles);

    // A dialog is open when the files arrive: they wait until it closes.
    QDialog busy(&form);
    busy.setModal(true);
    busy.show();
    QTRY_VERIFY(QApplication::activeModalWidget() == &busy);

    // The second copy, started in the project's folder (a relative project name, as a file
    // manager or a terminal gives it) with a file whose name holds a space.
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(foreign);
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(QStringLiteral(QUARN_EXECUTABLE), {"XMegaDemo.ppro", loose});
    QVERIFY(second.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 30000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QTest::qWait(600);
    QCOMPARE(loadedSlots(form), (QMap<int, QString>{{0, "MyBlinky"}}));

    busy.close();
    QTRY_COMPARE(loadedSlots(form), (QMap<int, QString>{{0, "MyBlinky"}, {1, "XMegaDemo 2"}}));
    QCOMPARE(QDir(form.CurrentProj().ProjectDir), QDir(foreign));
    QTRY_VERIFY(s.editor() && QFileInfo(s.editor()->FileName()) == QFileInfo(loose));
}

void TstDesktop::aHandOverThatIsNotOursIsRefused()
{
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    const QString channel = runtime.filePath("QUARN.exe.socket");
    // Nobody listens: the second copy gets no answer (and then says "QUARN already running!").
    QCOMPARE(shell::HandFilesTo(channel, {"/tmp/a.pas"}, 300), shell::HandOverResult::NoAnswer);

    shell::HandOverListener listener;
    QVERIFY(listener.Listen(channel));
    QStringList handed;
    connect(&listener, &shell::HandOverListener::filesHanded, this, [&handed](const QStringList& f) { handed << f; });
    QLocalSocket peer;
    peer.connectToServer(channel);
    QVERIFY(peer.waitForConnected(2000));
    peer.write("QUARN open\n../../etc/passwd\n\n");
    QTRY_VERIFY(peer.bytesAvailable() > 0 || peer.state() != QLocalSocket::ConnectedState);
    QCOMPARE(peer.read(1), QByteArray(1, 0));
    QVERIFY(handed.isEmpty());
}

void TstDesktop::anInstalledFolderIsNeverWrittenAndSettingsLiveInTheUsersCopy()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    InstalledTree tree;
    QVERIFY(tree.layOut());
    const QString installed = tree.data();
    const QMap<QString, QByteArray> before = snapshot(tree.usr());
    const kit::ProgramFolderChoice choice = tree.start(s);
    QVERIFY2(choice.perUser && choice.error.isEmpty(), qPrintable(choice.error));
    QCOMPARE(QDir(choice.folder), QDir(tree.home() + "/quarn"));

    s.start();
    QVERIFY(choosePopupDelay(s, 1000));
    // A sample builds: its error file goes into the user's copy.
    QVERIFY(s.loadSample("Blinky"));
    QVERIFY(s.openMainFile());
    QVERIFY(s.clickMenu("MakeItem"));
    QTRY_VERIFY(s.form().StatusTextOf("Panel9").startsWith("Make: "));
    QCOMPARE(s.form().StatusTextOf("Panel9").section(',', 1).trimmed(), QString("0 errors"));
    QVERIFY(QFileInfo::exists(s.path("Samples/Pelmor/Blinky/Blinky.err")));

    BoxAnswerer boxes;
    QVERIFY(s.clickMenu(QStringLiteral("AboutItem")));
    QTRY_COMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().contains(QDir::toNativeSeparators(choice.folder))
                 && boxes.texts.first().contains(QDir::toNativeSeparators(installed)),
             qPrintable(boxes.texts.first()));
    QVERIFY(s.close());

    tree.start(s);
    s.start();
    bool kept = false;
    onModal<QDialog>([&](QDialog* dlg) {
        auto* r = dlg->findChild<QRadioButton*>(QStringLiteral("Delay1000"));
        kept = r && r->isChecked();
        dlg->reject();
    });
    QVERIFY(s.clickMenu(QStringLiteral("FuncTimer")));
    QVERIFY(kept);
    QCOMPARE(loadedSlots(s.form()), (QMap<int, QString>{{0, "Blinky"}}));
    QVERIFY(s.close());

    setWritable(tree.usr(), true);
    QCOMPARE(snapshot(tree.usr()), before);
    kit::useProgramFolder({});
}

void TstDesktop::anUpdateReachesTheUsersCopyButNotTheFileTheyChanged()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    InstalledTree tree;
    QVERIFY(tree.layOut());
    const QString installed = tree.data();

    // First start; the samples are write-protected in QUARN, so the user changes the sample's
    // main file in the copy with another editor.
    QVERIFY(tree.start(s).perUser);
    s.start();
    QVERIFY(s.loadSample("Blinky"));
    QVERIFY(s.close());
    QFile changed(s.path("Samples/Pelmor/Blinky/Blinky.pas"));
    QVERIFY(changed.open(QIODevice::ReadWrite));
    const QByteArray mine = "// mine\r\n" + changed.readAll();
    QVERIFY(changed.seek(0) && changed.write(mine) == mine.size());
    changed.close();

    // The package is updated: new versions of that file, of another one and of the unit template.
    setWritable(tree.usr(), true);
    const QString sample = installed + "/Samples/Pelmor/Blinky/";
    for (const QString& file : {sample + "Blinky.pas", sample + "Leds.pas", installed + "/PelmorUnit.tmpl"}) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::Append));
        f.write("{ updated }\r\n");
    }
    setWritable(tree.usr(), false);
    const QMap<QString, QByteArray> before = snapshot(tree.usr());

    // Second start: what the user left alone is new, the user's file is as the user saved it, and
    // "About" names it.
    const kit::ProgramFolderChoice second = tree.start(s);
    QCOMPARE(second.refresh.kept, QStringList{"Samples/Pelmor/Blinky/Blinky.pas"});
    s.start();
    QCOMPARE(fileBytes(s.path("Samples/Pelmor/Blinky/Blinky.pas")), mine);
    QCOMPARE(fileBytes(s.path("Samples/Pelmor/Blinky/Leds.pas")), fileBytes(sample + "Leds.pas"));
    QCOMPARE(fileBytes(s.path("PelmorUnit.tmpl")), fileBytes(installed + "/PelmorUnit.tmpl"));
    BoxAnswerer boxes;
    QVERIFY(s.clickMenu(QStringLiteral("AboutItem")));
    QTRY_COMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().contains(QDir::toNativeSeparators("Samples/Pelmor/Blinky/Blinky.pas"))
                 && !boxes.texts.first().contains("Leds.pas"),
             qPrintable(boxes.texts.first()));
    QVERIFY(s.close());

    setWritable(tree.usr(), true);
    QCOMPARE(snapshot(tree.usr()), before);
    kit::useProgramFolder({});
}

void TstDesktop::anLfFileKeepsItsLineEndsThroughEditAndSave()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    const QString file = s.path("work/lf.pas");
    QDir().mkpath(s.path("work"));
    const QByteArray original = "program Lf;\nbegin\n  x := 1;\nend.\n\n";
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    s.start({file});
    QTRY_VERIFY(s.editor() && QApplication::focusWidget() == s.editor());
    // A new line after "begin", typed with Enter (indented as "begin" is: not at all).
    s.key(Qt::Key_Down, Qt::ControlModifier);
    s.key(Qt::Key_Home, Qt::ControlModifier);
    s.key(Qt::Key_Down);
    s.key(Qt::Key_End);
    s.key(Qt::Key_Return);
    s.type("y := 2;");
    s.keys(QKeySequence(Qt::CTRL | Qt::Key_S));
    QTRY_VERIFY(!s.editor()->isModified());
    QCOMPARE(fileBytes(file), QByteArray("program Lf;\nbegin\ny := 2;\n  x := 1;\nend.\n\n"));
    QVERIFY(s.close());
}

void TstDesktop::newFilesTakeTheLineEndsChosenInTheOptions()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    const QString crlfFile = s.path("work/dos.pas");
    QDir().mkpath(s.path("work"));
    const QByteArray crlf = "program Dos;\r\nbegin\r\nend.\r\n\r\n";
    {
        QFile f(crlfFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(crlf);
    }
    // "Line ends for new files" set to LF in an earlier session.
    QVERIFY(TIniEditor(s.path("QUARN.ini"), TFileLocation::PathInFileName).WriteStr("Editor", "NewFileLineEnds", "LF"));
    s.start({crlfFile});
    QTRY_VERIFY(s.editor());
    TSourceEditor* old = s.editor();

    QVERIFY(s.clickMenu(QStringLiteral("NewFileItem")));
    QTRY_VERIFY(s.editor() && s.editor() != old && QApplication::focusWidget() == s.editor());
    s.type("begin");
    s.key(Qt::Key_Return);
    s.type("end.");
    QCOMPARE(s.editor()->documentBytes(), QByteArray("begin\nend."));
    QCOMPARE(s.editor()->lineEnd(), editor::LineEnd::Lf);

    // The file that was there keeps its CR LF lines, also after an edit and Ctrl+S.
    s.form().CurrentPageControl()->setCurrentWidget(old);
    QTRY_VERIFY(QApplication::focusWidget() == old || (old->setFocus(), false));
    s.key(Qt::Key_Home, Qt::ControlModifier);
    s.key(Qt::Key_End);
    s.key(Qt::Key_Return);
    s.keys(QKeySequence(Qt::CTRL | Qt::Key_S));
    QTRY_VERIFY(!old->isModified());
    QCOMPARE(fileBytes(crlfFile), QByteArray("program Dos;\r\n\r\nbegin\r\nend.\r\n\r\n"));
    BoxAnswerer boxes;
    boxes.answer(QMessageBox::No); // the new page is not kept
    QVERIFY(s.close());
}

void TstDesktop::lineNumbersShowByDefaultAndFollowTheOption()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    const QString file = s.path("work/n.pas");
    QDir().mkpath(s.path("work"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("program N;\r\nbegin\r\nend.\r\n\r\n");
    }
    s.start({file});
    QTRY_VERIFY(s.editor() && QApplication::focusWidget() == s.editor());
    TSourceEditor* ed = s.editor();
    const int small = ed->marginWidth(0);
    QVERIFY(small > 0);
    QCOMPARE(ed->marginType(0), QsciScintilla::NumberMargin);
    // Past 9999 lines the gutter grows by a digit.
    s.key(Qt::Key_End, Qt::ControlModifier);
    ed->insert(QString("x;\r\n").repeated(10000));
    QTRY_VERIFY(ed->marginWidth(0) > small);
    ed->undo();
    QTRY_COMPARE(ed->marginWidth(0), small);

    QVERIFY(flipOptionBox(s, QStringLiteral("LineNumbersBox"), true));
    QCOMPARE(ed->marginWidth(0), 0);
    s.restart({file});
    QTRY_VERIFY(s.editor());
    QCOMPARE(s.editor()->marginWidth(0), 0);
}

void TstDesktop::aTabMarksUnsavedChangesAndClosesWithItsButton()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    const QString file = s.path("work/t.pas");
    QDir().mkpath(s.path("work"));
    const QByteArray original = "program T;\r\nbegin\r\nend.\r\n\r\n";
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    s.start({file});
    QTRY_VERIFY(s.editor() && QApplication::focusWidget() == s.editor());
    QTabWidget* pages = s.form().CurrentPageControl();
    auto* tabs = s.form().findChild<EditorTabs*>();
    QVERIFY(tabs);
    const QString name = pages->tabText(0);
    QCOMPARE(tabs->ShownCaption(pages, 0), name);
    s.type("x");
    QCOMPARE(tabs->ShownCaption(pages, 0), "*" + name);
    s.keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QTRY_COMPARE(tabs->ShownCaption(pages, 0), name);
    s.type("y");

    // The close button asks about the change; "No" closes without saving.
    BoxAnswerer boxes;
    boxes.answer(QMessageBox::No);
    QWidget* close = pages->tabBar()->tabButton(0, QTabBar::RightSide);
    QVERIFY(close && close->isVisible());
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_COMPARE(pages->count(), 0);
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().contains("Confirm save editor file"), qPrintable(boxes.texts.first()));
    QCOMPARE(fileBytes(file), original);
}

void TstDesktop::theDarkSchemeDarkensTheWholeWindowAndGoesBack()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    QVERIFY(!s.ownCopyOfSample("Blinky").isEmpty());
    s.start();
    QVERIFY(s.loadProject("MyBlinky"));
    QVERIFY(s.openMainFile());
    const QPalette desktop = QApplication::palette();
    QVERIFY(desktop.color(QPalette::Window).lightness() > 128);
    auto isDark = [](const QWidget* w, QPalette::ColorRole role) {
        return w && w->palette().color(role).lightness() < 100;
    };
    auto readable = [](const QColor& text) { return text.lightness() > 150; };
    QWidget* tree = s.form().ProjectTree();
    QWidget* errors = s.form().ErrorBox();
    QTabBar* pageTabs = s.form().CurrentPageControl()->tabBar();
    QVERIFY(tree && errors && pageTabs);

    QVERIFY(flipOptionBox(s, QStringLiteral("DarkSchemeBox"), false));
    QVERIFY(isDark(s.editor(), QPalette::Base) || s.editor()->darkScheme());
    for (QWidget* w : {static_cast<QWidget*>(&s.form()), tree, errors, static_cast<QWidget*>(pageTabs)})
        QVERIFY2(isDark(w, QPalette::Window) && isDark(w, QPalette::Base) && readable(w->palette().color(QPalette::Text)),
                 w->metaObject()->className());
    // The project tabs' text, drawn in a colour of their own, stays readable on the dark bar.
    QTabBar* projectTabs = s.form().ProjPageControl()->tabBar();
    QVERIFY(projectTabs->count() > 0);
    QVERIFY(readable(projectTabs->tabTextColor(0)));
    // A dialog opened now is dark too.
    bool dialogDark = false;
    onModal<QDialog>([&](QDialog* dlg) {
        dialogDark = isDark(dlg, QPalette::Window);
        dlg->reject();
    });
    QVERIFY(s.clickMenu(QStringLiteral("GeneralOptsItem")));
    QVERIFY(dialogDark);

    // The choice survives a restart, and turning it off brings the desktop's palette back.
    s.restart();
    QTRY_VERIFY(s.editor());
    QVERIFY(isDark(&s.form(), QPalette::Window));
    QVERIFY(flipOptionBox(s, QStringLiteral("DarkSchemeBox"), true));
    QCOMPARE(QApplication::palette().color(QPalette::Window), desktop.color(QPalette::Window));
    QCOMPARE(s.form().palette().color(QPalette::Text), desktop.color(QPalette::Text));
    QVERIFY(!s.editor()->darkScheme());
}

void TstDesktop::aNarrowWindowKeepsEveryToolButtonAndTheClockInView()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    s.start();
    auto* bar = s.form().findChild<QToolBar*>(QStringLiteral("SpeedPanel"));
    QVERIFY(bar);
    // Every button, and the clock at the end, lies inside the bar; none went to the overflow menu.
    auto allInView = [bar] {
        QStringList hidden;
        for (QWidget* w : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const bool shown = qobject_cast<QToolButton*>(w) || w->objectName() == QLatin1String("ClockDisplay");
            if (!shown || w->objectName() == QLatin1String("qt_toolbar_ext_button"))
                continue;
            if (!w->isVisible() || w->geometry().right() > bar->width())
                hidden << w->objectName();
        }
        auto* more = bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
        if (more && more->isVisible())
            hidden << QStringLiteral("the overflow button");
        return hidden;
    };
    QTRY_COMPARE(allInView(), QStringList());
    s.form().resize(1250, 600);
    QTRY_VERIFY(bar->width() <= 1250);
    QTRY_COMPARE(allInView(), QStringList());
    QVERIFY(bar->iconSize().width() < 20);
    // A 1600-pixel screen at scale factor 2: 800 pixels for the whole window. The status bar's
    // panels give way, the error count stays whole and in view.
    auto* errors = s.form().findChild<QLabel*>(QStringLiteral("ErrorCount"));
    auto* position = s.form().findChild<QLabel*>(QStringLiteral("Panel2"));
    QVERIFY(errors && position);
    s.form().resize(790, 600);
    QTRY_COMPARE(s.form().width(), 790);
    QTRY_COMPARE(allInView(), QStringList());
    QTRY_VERIFY(errors->isVisible() && errors->mapTo(&s.form(), QPoint(errors->width(), 0)).x() <= s.form().width());
    QCOMPARE(errors->width(), 86);
    QVERIFY(position->width() < 95);
    // The clock, narrow now, still shows the time (hours and minutes).
    auto* clock = s.form().findChild<QLCDNumber*>(QStringLiteral("ClockDisplay"));
    QVERIFY(clock && clock->width() < 80);
    QCOMPARE(clock->digitCount(), 5);
    // Drawn digits: enough pixels inside the frame differ from its background colour.
    const QImage face = clock->grab().toImage();
    QHash<QRgb, int> colours;
    int inside = 0;
    for (int y = 4; y < face.height() - 4; ++y)
        for (int x = 4; x < face.width() - 4; ++x, ++inside)
            ++colours[face.pixel(x, y)];
    const int background = *std::max_element(colours.cbegin(), colours.cend());
    QVERIFY2(inside - background > 20, "the digits are drawn");
    // Room again: the icons and the panels come back to their size.
    s.form().resize(1900, 900);
    QTRY_COMPARE(bar->iconSize(), QSize(20, 20));
    QTRY_COMPARE(allInView(), QStringList());
    QTRY_COMPARE(position->width(), 95);
    QCOMPARE(clock->digitCount(), 8);
}

QTEST_MAIN(TstDesktop)
#include "tst_desktop.moc"
