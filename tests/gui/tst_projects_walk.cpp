// The first hour with projects, walked the way a user walks it through the real main window on a
// fresh copy of the program folder: a new project after the sample of the first start, a new unit
// that the bundled compiler accepts, choosing projects with the keyboard in the administration,
// the network tools at their default place and the bundled language in the system administration.
#include "BoxAnswerer.h"
#include "OnModal.h"
#include "UserSession.h"
#include "WalkFiles.h"
#include "editor/ui/TSourceEditor.h"
#include "kit/TIniEditor.h"
#include "language/ui/TSysAdmin.h"
#include "projects/ui/TDirEditDlg.h"
#include "projects/ui/TNewDeviceDlg.h"
#include "projects/ui/TProjTABsel.h"
#include "projects/ui/TProjectAdmin.h"
#include "projects/ui/TUnitNewDlg.h"
#include "shell/ui/TIdeMainForm.h"
#include "tools/ui/TNetToolsDlg.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using testsupport::onModal;
using testsupport::UserSession;

using testsupport::child;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Clicks a page tab of the administration's notebook as a user does.
void showPage(TProjectAdmin* admin, int index)
{
    auto* bar = child<QTabWidget>(admin, "NoteBook")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Answers the next message box with `button`, remembering its text.
void answerBox(QMessageBox::StandardButton button, QString* text = nullptr)
{
    onModal<QMessageBox>([button, text](QMessageBox* box) {
        if (text)
            *text = box->text();
        box->button(button)->click();
    });
}

} // namespace

class TstProjectsWalk : public QObject {
    Q_OBJECT
private slots:
    void newProjectAfterTheSampleAndItsNewUnitBuild();
    void administrationLoadsWhatTheKeyboardSelected_data();
    void administrationLoadsWhatTheKeyboardSelected();
    void groupListsShowWholeNames();
    void netToolAtItsDefaultPlaceCanBeStarted();
    void bundledLanguageIsListedOnTheSyntaxPage();
};

void TstProjectsWalk::newProjectAfterTheSampleAndItsNewUnitBuild()
{
    UserSession s;
    s.start();
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    QVERIFY(s.loadSample("Blinky")); // what the first start leads to
    QTemporaryDir work;
    const QString dir = work.path() + "/Pump/";

    // "Project" -> "New Project" left at once: the sample comes back.
    onModal<TProjectAdmin>([](TProjectAdmin* admin) { child<QPushButton>(admin, "CancelBtn")->click(); });
    QVERIFY(s.clickMenu("NewProject2Item"));
    QCOMPARE(s.form().CurrentProj().ProjectKey, QStringLiteral("Pelmor|Blinky"));

    // "File" -> "New Project": the edit page is open although a sample was the last project.
    bool pageEnabled = false;
    onModal<TProjectAdmin>([&](TProjectAdmin* admin) {
        pageEnabled = child<QWidget>(admin, "PageNew")->isEnabled();
        if (!pageEnabled)
            return admin->reject();
        auto* name = child<QLineEdit>(admin, "NameEdit");
        name->setFocus();
        QTest::keyClicks(name, "Pump");
        onModal<TDirEditDlg>([&](TDirEditDlg* dlg) {
            auto* path = child<QLineEdit>(dlg, "NewPathEdit");
            path->selectAll();
            QTest::keyClicks(path, dir);
            answerBox(QMessageBox::Yes); // "Create new directory?"
            QTest::keyClick(path, Qt::Key_Return);
        });
        child<QPushButton>(admin, "DirBtn")->click();
        auto* mainFile = child<QLineEdit>(admin, "MainFileEdit");
        mainFile->selectAll();
        QTest::keyClicks(mainFile, "Pump.pas");
        onModal<TProjTABsel>([](TProjTABsel* sel) { sel->accept(); });
        child<QPushButton>(admin, "ProjSaveBtn")->click();
        child<QPushButton>(admin, "CancelBtn")->click(); // "Exit" loads the new project
    });
    // The device of the new project is left to the compiler's defaults here.
    onModal<TNewDeviceDlg>([](TNewDeviceDlg* dlg) { child<QPushButton>(dlg, "CancelBtn")->click(); });
    QVERIFY(s.clickMenu("NewProjectItem"));
    QVERIFY2(pageEnabled, "the New-Edit-Account page stayed disabled after the sample");
    QCOMPARE(s.form().CurrentProj().ProjectFile, dir + "Pump.ppro");
    QVERIFY2(readFile(dir + "Pump.pas").startsWith("program Pump;"), "the wizard writes the main file");

    // "File" -> "Create new Unit file", added to the project's unit list.
    onModal<TUnitNewDlg>([](TUnitNewDlg* dlg) {
        auto* name = child<QLineEdit>(dlg, "NameEdit");
        name->setFocus();
        QTest::keyClicks(name, "Counter");
        child<QPushButton>(dlg, "CheckBtn")->click();
        child<QPushButton>(dlg, "AddToListBtn")->click();
    });
    QVERIFY(s.clickMenu("NewUnitItem"));
    const QByteArray unit = readFile(dir + "Counter.pas");
    QVERIFY2(unit.startsWith("Unit Counter;\r\n"), unit.constData());
    QVERIFY2(unit.endsWith("end Counter.\r\n"), unit.constData());
    QVERIFY2(!unit.contains('%'), unit.constData()); // no placeholders of another template
    TIniEditor project(dir + "Pump.ppro", TFileLocation::PathInFileName);
    QCOMPARE(project.ReadStr("Units", "Counter", ""), QStringLiteral("Counter.pas"));

    // The program names the unit and the project is made with the bundled compiler.
    QVERIFY(s.openMainFile());
    s.key(Qt::Key_Home, Qt::ControlModifier);
    for (int line = 1; line < 7; ++line) // in front of the "var" part of the wizard's program
        s.key(Qt::Key_Down);
    s.type("uses Counter;");
    s.key(Qt::Key_Return);
    testsupport::BoxAnswerer boxes;
    s.key(Qt::Key_F9, Qt::ControlModifier); // Make
    QVERIFY2(readFile(dir + "Pump.pas").contains("uses Counter;"), "Make saves the page first");
    QVERIFY2(QFileInfo::exists(dir + "Pump.err"), qPrintable(boxes.texts.join('|')));
    QCOMPARE(readFile(dir + "Pump.err").trimmed(), QByteArray());
    QVERIFY2(QFileInfo::exists(dir + "Counter.PCU"), "the unit was compiled");
}

void TstProjectsWalk::administrationLoadsWhatTheKeyboardSelected_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("load");
    QTest::addColumn<QString>("expected"); // the project shown and loaded
    QTest::newRow("group list") << 1 << "ProjListBox0" << "ProjLoadBtn" << "Beta";
    QTest::newRow("last used") << 2 << "ProjListBoxR" << "ProjLoadBtn2" << "Beta";
    QTest::newRow("samples") << 3 << "ProjListBoxS" << "ProjLoadBtnS" << "XMegaDemo";
}

void TstProjectsWalk::administrationLoadsWhatTheKeyboardSelected()
{
    QFETCH(int, page);
    QFETCH(QString, list);
    QFETCH(QString, load);
    QFETCH(QString, expected);
    UserSession s;
    QTemporaryDir work;
    // Two registered projects in group A, loaded one after the other: Alpha was used last.
    for (const char* name : {"Alpha", "Beta"}) {
        const QString dir = work.path() + '/' + name + '/';
        QVERIFY(writeFile(dir + name + ".ppro", QByteArray("[MainParams]\r\nMainFile=") + name + ".pas\r\n"));
        QVERIFY(writeFile(dir + name + ".pas", QByteArray("program ") + name + ";\nbegin\nend.\n"));
    }
    {
        TIniEditor settings(s.path("QUARN.ini"), TFileLocation::PathInFileName);
        settings.WriteStr("Projects_Pelmor", "A|Alpha", work.path() + "/Alpha/Alpha.ppro");
        settings.WriteStr("Projects_Pelmor", "A|Beta", work.path() + "/Beta/Beta.ppro");
    }
    s.start();
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    QVERIFY(s.loadSample("Blinky"));
    for (const char* name : {"Beta", "Alpha"}) {
        // Loading through the administration's group page puts the projects into the history.
        onModal<TProjectAdmin>([name](TProjectAdmin* admin) {
            showPage(admin, 1);
            auto* box = child<QListWidget>(admin, "ProjListBox0");
            const QListWidgetItem* item = box->findItems(name, Qt::MatchExactly).value(0);
            QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(item).center());
            child<QPushButton>(admin, "ProjLoadBtn")->click();
        });
        QVERIFY(s.clickMenu("LoadProjectItem"));
        QCOMPARE(s.form().CurrentProj().ProjectName, QString::fromLatin1(name));
    }

    // The first entry is clicked, the next one chosen with the arrow key; Load takes that one.
    QString shown;
    onModal<TProjectAdmin>([&](TProjectAdmin* admin) {
        showPage(admin, page);
        auto* box = child<QListWidget>(admin, list.toLatin1().constData());
        QVERIFY(box->count() >= 2);
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(0)).center());
        QTest::keyClick(box, Qt::Key_Down);
        shown = child<QLineEdit>(admin, "NameEdit")->text();
        child<QPushButton>(admin, load.toLatin1().constData())->click();
    });
    QVERIFY(s.clickMenu("LoadProjectItem"));
    QCOMPARE(shown, expected);
    QCOMPARE(s.form().CurrentProj().ProjectName, expected);
}

void TstProjectsWalk::groupListsShowWholeNames()
{
    UserSession s;
    {
        TIniEditor settings(s.path("QUARN.ini"), TFileLocation::PathInFileName);
        for (const char* name : {"Al", "Alpha_Motor_Controller", "Bo"})
            settings.WriteStr("Projects_Pelmor", QStringLiteral("A|") + name, s.path(QString::fromLatin1(name) + ".ppro"));
    }
    s.start();
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    QVERIFY(s.loadSample("Blinky"));
    QStringList cut;
    onModal<TProjectAdmin>([&](TProjectAdmin* admin) {
        showPage(admin, 1);
        auto* box = child<QListWidget>(admin, "ProjListBox0");
        const QFontMetrics fm(box->font());
        for (int i = 0; i < box->count(); ++i) {
            const QListWidgetItem* item = box->item(i);
            if (box->visualItemRect(item).width() < fm.horizontalAdvance(item->text()))
                cut << item->text();
        }
        admin->reject();
    });
    QVERIFY(s.clickMenu("LoadProjectItem"));
    QCOMPARE(cut, QStringList());
}

void TstProjectsWalk::netToolAtItsDefaultPlaceCanBeStarted()
{
    UserSession s;
    // A telnet client at its default place that leaves a mark in the folder it was started in.
    const QString telnet = s.path("NetTools/TCPIP/Telnet");
    QVERIFY(writeFile(telnet, "#!/bin/sh\necho started > started.txt\n"));
    QVERIFY(QFile::setPermissions(telnet, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    s.start();
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    QVERIFY(s.loadSample("Blinky"));

    bool telnetEnabled = false;
    bool missingEnabled = true;
    onModal<utilities::TNetToolsDlg>([&](utilities::TNetToolsDlg* dlg) {
        telnetEnabled = child<QPushButton>(dlg, "StartBtn7")->isEnabled();
        missingEnabled = child<QPushButton>(dlg, "StartBtn0")->isEnabled();
        if (telnetEnabled)
            child<QPushButton>(dlg, "StartBtn7")->click();
        else
            dlg->reject();
    });
    QVERIFY(s.clickMenu("NetCheckItem"));
    QVERIFY2(telnetEnabled, "\"start\" of a tool at its default place");
    QVERIFY2(!missingEnabled, "\"start\" of a tool that is not installed");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(s.path("NetTools/TCPIP/started.txt")), 20000);
    QVERIFY(s.close());
    TIniEditor settings(s.path("QUARN.ini"), TFileLocation::PathInFileName);
    QCOMPARE(settings.ReadStr("Tools", "TcpTelnet", ""), telnet);
}

void TstProjectsWalk::bundledLanguageIsListedOnTheSyntaxPage()
{
    UserSession s;
    s.start();
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    QVERIFY(s.loadSample("Blinky"));
    QString selected;
    int words = 0;
    onModal<TSysAdmin>([&](TSysAdmin* dlg) {
        auto* notebook = child<QTabWidget>(dlg, "NoteBook");
        QTest::mouseClick(notebook->tabBar(), Qt::LeftButton, {}, notebook->tabBar()->tabRect(notebook->count() - 1).center());
        selected = child<QComboBox>(dlg, "LangSelect")->currentText();
        words = child<QListWidget>(dlg, "SyntaxBox")->count();
        dlg->reject();
    });
    QVERIFY(s.clickMenu("SystemAdminItem"));
    QCOMPARE(selected, QStringLiteral("PASCAL.PAS"));
    QVERIFY(words > 100);
    QVERIFY(s.close());
    TIniEditor settings(s.path("QUARN.ini"), TFileLocation::PathInFileName);
    QCOMPARE(settings.ReadStr("Languages", "Lang1", ""), QStringLiteral("PASCAL.PAS"));
}

QTEST_MAIN(TstProjectsWalk)
#include "tst_projects_walk.moc"
