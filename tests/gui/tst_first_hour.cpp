// The first hour of a new user, walked with keys, menus and buttons on a copy of the shipped
// program folder: samples, the main file, typing and saving, the F9 keys, the Build menu.
#include "BoxAnswerer.h"
#include "UserSession.h"

#include "build/ui/TBuildSubsystem.h"
#include "build/ui/TErrorPanel.h"
#include "editor/LongLines.h"
#include "kit/TIniEditor.h"

#include <QLabel>
#include <QMenuBar>
#include <QtTest>

using namespace testsupport;

class TstFirstHour : public QObject {
    Q_OBJECT
private slots:
    void aSampleOpensWriteProtectedAndCtrlSSaysWhy();
    void ctrlSSavesAfterTheFileMenuWasOpened();
    void buildMenuFollowsTheButtonsAndMakes();
    void aHeldChordRunsOneBuildOfItsKind_data();
    void aHeldChordRunsOneBuildOfItsKind();
    void keysTypedDuringABuildArriveAfterIt();
    void jumpBackWorksAfterACleanBuild();
    void showProjectFilesOpensTheProjectFilesDialog();
    void closingAsksForAnEditedFileOutsideAProject();
    void aFileOfOneHugeLineOpensEditsAndSaves();
};

namespace {

int projectBuild(const QString& projectFile)
{
    return TIniEditor(projectFile, TFileLocation::PathInFileName).ReadInt("MainParams", "PROJECTBUILD", -1);
}

// A writable Pascal file of the user's, in no project; empty when it could not be made.
QString writableFileOutsideProjects(UserSession& s)
{
    const QString file = s.path("work/y.pas");
    QDir().mkpath(s.path("work"));
    if (!QFile::copy(s.path("Samples/Pelmor/Blinky/Leds.pas"), file))
        return {};
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    return file;
}

// Presses and releases a key on the focused widget; the F9 family acts on the release.
void pressAndRelease(UserSession& s, Qt::Key key, Qt::KeyboardModifiers mods)
{
    QTest::keyPress(s.focus(), key, mods);
    QTest::keyRelease(s.focus(), key, mods);
}

// A key event as the keyboard sends it, auto-repeat flag included.
void sendKey(QWidget* to, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods, bool autoRepeat)
{
    QKeyEvent e(type, key, mods, QString(), autoRepeat);
    QApplication::sendEvent(to, &e);
}

} // namespace

void TstFirstHour::aSampleOpensWriteProtectedAndCtrlSSaysWhy()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    s.start();
    QVERIFY(s.loadSample("Blinky"));
    TSourceEditor* ed = s.openMainFile();
    QVERIFY(ed);
    // The page that was opened takes the keys.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ed));
    QVERIFY(ed->isReadOnly());
    const QString mainFile = s.path("Samples/Pelmor/Blinky/Blinky.pas");
    const QByteArray before = fileBytes(mainFile);
    const QString text = ed->text();
    s.type("zzz");
    QCOMPARE(ed->text(), text);

    BoxAnswerer boxes;
    s.key(Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().contains("write-protected"), qPrintable(boxes.texts.first()));
    QVERIFY2(boxes.texts.first().contains("Save Project as"), qPrintable(boxes.texts.first()));
    QCOMPARE(fileBytes(mainFile), before);
}

void TstFirstHour::ctrlSSavesAfterTheFileMenuWasOpened()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    const QString file = writableFileOutsideProjects(s);
    QVERIFY(!file.isEmpty());
    s.start({file});
    TSourceEditor* ed = s.editor();
    QVERIFY(ed);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ed));
    // A start with a file on the command line sets up the macro entry as any start does.
    QVERIFY(s.menuEntry("MacroItem")->isEnabled());

    // The File menu is opened and closed while nothing is modified...
    QMenu* fileMenu = s.form().menu("FileMenu");
    emit fileMenu->aboutToShow();
    emit fileMenu->aboutToHide();
    // ... then the user types and saves with the key.
    s.key(Qt::Key_End, Qt::ControlModifier);
    s.type("{ edited }");
    QVERIFY(ed->isModified());
    s.key(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!ed->isModified());
    QVERIFY(fileBytes(file).contains("{ edited }"));
}

void TstFirstHour::buildMenuFollowsTheButtonsAndMakes()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    const QString project = s.ownCopyOfSample("Blinky");
    QVERIFY(!project.isEmpty());
    s.start();

    // "Build" comes right after "Project".
    QStringList titles;
    for (QAction* a : s.form().menuBar()->actions())
        titles << a->text();
    QCOMPARE(titles.indexOf("&Build"), titles.indexOf("&Project") + 1);

    const char* const pairs[][2] = {{"MakeItem", "MakeBtn"}, {"OptimizeItem", "OptimizeBtn"}, {"GoItem", "GoBtn"},
                                    {"CompItem", "CompBtn"}, {"SyntaxItem", "SyntaxBtn"},     {"SimItem", "SimBtn"},
                                    {"RomSimItem", "RomSimBtn"}, {"AsmItem", "AsmBtn"}};
    auto checkMirrors = [&](bool expected) {
        for (const auto& pair : pairs) {
            QAbstractButton* button = s.toolButton(pair[1]);
            QVERIFY2(button, pair[1]);
            QCOMPARE(button->isEnabled(), expected);
            QVERIFY2(s.menuEntry(pair[0])->isEnabled() == button->isEnabled(), pair[0]);
        }
    };
    checkMirrors(false); // no page open yet
    QVERIFY(s.loadProject("MyBlinky"));
    QVERIFY(s.openMainFile());
    checkMirrors(true);
    QVERIFY(s.menuEntry("MakeItem")->text().endsWith("\tCtrl+F9"));

    const int before = projectBuild(project);
    QVERIFY(s.clickMenu("MakeItem"));
    QTRY_COMPARE(projectBuild(project), before + 1);
    QCOMPARE(s.form().StatusTextOf("Panel9"), QString("Make: build %1, 0 errors").arg(before + 1));
}

void TstFirstHour::aHeldChordRunsOneBuildOfItsKind_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("command");
    QTest::newRow("Ctrl+F9") << int(Qt::ControlModifier) << "MakeBtn";
    QTest::newRow("Ctrl+Shift+F9") << int(Qt::ControlModifier | Qt::ShiftModifier) << "OptimizeBtn";
    QTest::newRow("Shift+F9") << int(Qt::ShiftModifier) << "CompBtn";
    QTest::newRow("F9") << 0 << "GoBtn";
}

void TstFirstHour::aHeldChordRunsOneBuildOfItsKind()
{
    QFETCH(int, modifiers);
    QFETCH(QString, command);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    s.start();
    QStringList ran;
    for (const char* name : {"MakeBtn", "OptimizeBtn", "CompBtn", "GoBtn"})
        s.form().onCommand(name, [&ran, name] { ran << name; });

    QWidget* to = s.focus();
    if (mods & Qt::ControlModifier)
        sendKey(to, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, false);
    if (mods & Qt::ShiftModifier)
        sendKey(to, QEvent::KeyPress, Qt::Key_Shift, mods, false);
    sendKey(to, QEvent::KeyPress, Qt::Key_F9, mods, false);
    // The key is held: the keyboard repeats it.
    for (int i = 0; i < 6; ++i) {
        sendKey(to, QEvent::KeyRelease, Qt::Key_F9, mods, true);
        sendKey(to, QEvent::KeyPress, Qt::Key_F9, mods, true);
    }
    // The modifiers go up first, then F9: still the chord that was pressed.
    if (mods & Qt::ShiftModifier)
        sendKey(to, QEvent::KeyRelease, Qt::Key_Shift, mods & ~Qt::ShiftModifier, false);
    if (mods & Qt::ControlModifier)
        sendKey(to, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, false);
    sendKey(to, QEvent::KeyRelease, Qt::Key_F9, Qt::NoModifier, false);
    QCOMPARE(ran, QStringList{command});
}

void TstFirstHour::keysTypedDuringABuildArriveAfterIt()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    const QString project = s.ownCopyOfSample("Blinky");
    // A compiler that takes its time.
    QFile slow(s.path("tools/slowmake"));
    QVERIFY(slow.open(QIODevice::WriteOnly));
    slow.write("#!/bin/sh\nsleep 1\nexec \"$(dirname \"$0\")/pcompile\" \"$@\"\n");
    slow.close();
    slow.setPermissions(slow.permissions() | QFile::ExeOwner);
    TIniEditor ctrl(s.path("Pelmor.Ctrl"), TFileLocation::PathInFileName);
    QVERIFY(ctrl.WriteStr("Controls", "Make", "{$i}tools/slowmake %Proj -M"));
    s.start();
    QVERIFY(s.loadProject("MyBlinky"));
    TSourceEditor* ed = s.openMainFile();
    QVERIFY(ed);
    s.key(Qt::Key_End, Qt::ControlModifier);

    const int before = projectBuild(project);
    QTimer::singleShot(300, [&s] { s.type("{typed}"); });
    pressAndRelease(s, Qt::Key_F9, Qt::ControlModifier);
    QCOMPARE(projectBuild(project), before + 1);
    QTRY_VERIFY(ed->text().endsWith("{typed}"));
}

void TstFirstHour::jumpBackWorksAfterACleanBuild()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    const QString project = s.ownCopyOfSample("Blinky");
    s.start();
    QVERIFY(s.loadProject("MyBlinky"));
    TSourceEditor* main = s.openMainFile();
    QVERIFY(main);
    const int before = projectBuild(project);
    pressAndRelease(s, Qt::Key_F9, Qt::ControlModifier);
    QTRY_COMPARE(projectBuild(project), before + 1);
    build::TErrorPanel* errors = s.form().subsystems().build->Errors();
    QVERIFY(!errors->current().listFilled);

    // To the declaration of LedsOn in the unit, and back with Ctrl+Q Ctrl+P.
    const int line = main->text().split('\n').indexOf(QRegularExpression("^\\s*LedsOn\\(.*"));
    QVERIFY(line >= 0);
    main->setCaret(line + 1, 7);
    main->setFocus();
    s.toolButton("JumpToBtn")->click();
    QTRY_VERIFY(s.editor() && s.editor()->FileName().endsWith("Leds.pas"));
    const bool procsBefore = errors->Switches().UnusedProcs;
    s.key(Qt::Key_Q, Qt::ControlModifier);
    s.key(Qt::Key_P, Qt::ControlModifier);
    QTRY_COMPARE(s.editor(), main);
    QCOMPARE(errors->Switches().UnusedProcs, procsBefore);
    // Ctrl+P alone still switches the unused procedures after a clean build.
    s.key(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(errors->Switches().UnusedProcs, !procsBefore);
}

void TstFirstHour::showProjectFilesOpensTheProjectFilesDialog()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    s.start();
    QVERIFY(s.loadSample("Blinky"));
    QVERIFY(s.openMainFile());
    QString caption;
    onModal<QDialog>([&caption](QDialog* d) {
        caption = d->windowTitle();
        d->reject();
    });
    QVERIFY(s.clickMenu("ShowProjectFilesItem"));
    QCOMPARE(caption, QString("Add/Remove an Unit/PCode/Include file to Project's list"));
}

// A file opened on the command line belongs to no project: closing the program asks for it as for
// a project's files, and Cancel keeps the program and the text.
void TstFirstHour::closingAsksForAnEditedFileOutsideAProject()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    const QString file = writableFileOutsideProjects(s);
    QVERIFY(!file.isEmpty());
    const QByteArray original = fileBytes(file);
    s.start({file});
    s.key(Qt::Key_End, Qt::ControlModifier);
    s.type("{ kept }");

    BoxAnswerer boxes;
    boxes.answer(QMessageBox::Cancel);
    QVERIFY(!s.close());
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().contains("y.pas"), qPrintable(boxes.texts.first()));
    QVERIFY(s.form().isVisible());
    QVERIFY(s.editor()->text().endsWith("{ kept }"));
    QCOMPARE(fileBytes(file), original);

    boxes.answer(QMessageBox::Yes);
    QVERIFY(s.close());
    QVERIFY2(fileBytes(file).contains("{ kept }"), fileBytes(file).right(40).constData());
}

// A generated file of one line far past the highlighting limit: the page says why it is plain,
// the status line counts right, and typing at the end of the line is saved.
void TstFirstHour::aFileOfOneHugeLineOpensEditsAndSaves()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    QByteArray line = "const Table: array of Byte = (";
    while (line.size() < 3 * editor::kLongLineLength)
        line += "12, $F0, ";
    line += "0);";
    const QString file = s.path("work/table.inc");
    QDir().mkpath(s.path("work"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(line + "\n");
    }
    s.start({file});
    QVERIFY(s.editor());
    QVERIFY2(s.form().StatusTextOf("Panel9").contains("no highlighting, no folding"),
             qPrintable(s.form().StatusTextOf("Panel9")));

    s.key(Qt::Key_Home, Qt::ControlModifier);
    s.key(Qt::Key_End);
    s.type("{x}");
    QApplication::processEvents();
    QCOMPARE(s.form().StatusTextOf("Panel6"), QStringLiteral("Bytes: %1").arg(line.size() + 4));
    QCOMPARE(s.form().StatusTextOf("Panel2").section(':', 1), QString::number(line.size() + 4));
    s.keys(QKeySequence(Qt::CTRL | Qt::Key_S));
    const QByteArray saved = fileBytes(file);
    QVERIFY2(saved.startsWith(line + "{x}"), saved.right(40).constData());
    QVERIFY(saved.mid(line.size() + 3).startsWith("\n") || saved.mid(line.size() + 3).startsWith("\r\n"));
}

QTEST_MAIN(TstFirstHour)
#include "tst_first_hour.moc"
