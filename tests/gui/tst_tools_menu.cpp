// The Tools menu of the real main window: utilities started from their locations, the user tools
// set-up and submenu, the locations windows and the network tools launcher. Programs are not run:
// the tools subsystem's start seam records what would start.
#include "OnModal.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "build/ui/TBuildSubsystem.h"
#include "shell/ui/EditorPages.h"
#include "shell/ui/TIdeMainForm.h"
#include "tools/ui/TDlgUserTools.h"
#include "tools/ui/TNetToolsDlg.h"
#include "tools/ui/TToolLocs.h"
#include "tools/ui/TToolsSubsystem.h"

#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace utilities;

namespace {

// One recorded call of the tools subsystem's Start hook: the program path, its argument list and
// the working folder it would have run in.
struct Started {
    QString program;
    QStringList args;
    QString workDir;
};

} // namespace

// Each test slot gets a fresh temporary program folder and a fresh main window from init(). Tests
// create files with touch() so that tool lookups find them, and check m_started instead of real
// processes.
class TstToolsMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Owned by the test and destroyed in cleanup() before the program folder override is cleared
    // and the temporary folder is deleted.
    std::unique_ptr<TIdeMainForm> m_form;
    QList<Started> m_started;
    // Temporary folder path with a trailing "/". Every expected path below is this string with a
    // relative name appended, so the slash must stay.
    QString m_prog;

    TToolsSubsystem* tools() const { return m_form->subsystems().tools; }
    // Creates an empty file at m_prog + rel, making its parent folders first. A failed open is
    // recorded by QVERIFY, but it returns only from this helper and not from the calling test.
    void touch(const QString& rel)
    {
        QDir().mkpath(QFileInfo(m_prog + rel).absolutePath());
        QFile f(m_prog + rel);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QString stored(const QString& section, const QString& key) const
    {
        return m_form->MainIni().ReadStr(section, key, QStringLiteral("<none>"));
    }
    // Clicks the first button of the next message box and remembers its text.
    void answerBox(QString* text, QMessageBox::StandardButton button = QMessageBox::NoButton)
    {
        // The handler has to be armed before the call that opens the box, because the box is modal
        // and that call blocks inside it. With NoButton, the first entry of the box's button list
        // is clicked.
        testsupport::onModal<QMessageBox>([text, button](QMessageBox* box) {
            *text = box->text();
            QAbstractButton* b = button != QMessageBox::NoButton ? box->button(button) : box->buttons().value(0);
            b->click();
        });
    }

private slots:
    // Points the program folder at the temporary directory before the main window is built and its
    // settings are loaded, so the tool paths the window uses lie under that directory.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_prog = m_dir->path() + "/";
        kit::setProgramDirForTesting(m_prog);
        m_form = std::make_unique<TIdeMainForm>();
        m_form->LoadSettings({});
        // The expectations below come from these values: the hex editor argument Demo/Demo.hex and
        // the working folder Demo/ both follow from ProjectDir and the project's base name.
        tProjRec& p = m_form->CurrentProj();
        p.ProjectName = "Demo";
        p.ProjectDir = m_prog + "Demo/";
        p.ProjectFile = p.ProjectDir + "Demo.ppro";
        p.MainFile = p.ProjectDir + "Demo.pas";
        m_started.clear();
        // Replaces the real launcher, so no process runs. Each call is appended to m_started, and
        // returning true reports a successful start to the caller.
        tools()->Start = [this](const QString& program, const QStringList& args, const QString& dir) {
            m_started << Started{program, args, dir};
            return true;
        };
    }

    void cleanup()
    {
        m_form.reset();
        kit::setProgramDirForTesting(QString());
        m_dir.reset();
    }

    // With a file at the default location, the command starts it on the project's .hex file in the
    // project folder and writes the default path back to the Tools section. ModBUStest has no
    // file, so a box names the path it looked for and m_started stays at one entry.
    void utilitiesStartFromTheirLocationOrReportTheDefault()
    {
        touch("HexEdit");
        m_form->runCommand("HexEditItem");
        QCOMPARE(m_started.size(), 1);
        QCOMPARE(m_started[0].program, m_prog + "HexEdit");
        QCOMPARE(m_started[0].args, QStringList{m_prog + "Demo/Demo.hex"});
        QCOMPARE(m_started[0].workDir, m_prog + "Demo/");
        QCOMPARE(stored("Tools", "HexEdit"), m_prog + "HexEdit"); // the default is written back

        QString text;
        answerBox(&text);
        m_form->runCommand("ModBUStestBtn");
        QCOMPARE(text, "File\n" + m_prog + "ModBUStest\nnot found!");
        QCOMPARE(m_started.size(), 1);
    }

    // The window is shown so the dock can become visible. With no Qalink file, the command opens
    // the SerialMonitor dock instead of starting anything.
    void serialTerminalIsTheOutsideProgramElseTheBuiltInMonitor()
    {
        // Not installed: the built-in monitor opens, nothing starts, no box.
        m_form->show();
        m_form->runCommand("QalinkBtn");
        auto* monitor = m_form->findChild<QDockWidget*>("SerialMonitor");
        QVERIFY(monitor && monitor->isVisible());
        QVERIFY(m_started.isEmpty());
        // Hidden again so the second run can show whether starting the outside program reopens it.
        monitor->hide();
        // Installed: it starts, with the project name, and the monitor stays closed.
        touch("Qalink");
        m_form->runCommand("QalinkItem");
        QCOMPARE(m_started.size(), 1);
        QCOMPARE(m_started[0].program, m_prog + "Qalink");
        QCOMPARE(m_started[0].args, QStringList{"Demo"});
        QVERIFY(!monitor->isVisible());
    }

    void userToolIsAddedRenamedAndStarted()
    {
        touch("bin/Viewer");
        // The menu starts with two actions, so the configure action sits at index 0 and the first
        // user tool is added at index 2.
        QMenu* menu = m_form->menu("UserToolItem");
        QCOMPARE(menu->actions().size(), 2); // "Configure Tools..." and the separator

        // Add "Show" with parameters "-V"; the title is confirmed with the Enter key.
        testsupport::onModal<TDlgUserTools>([this](TDlgUserTools* dlg) {
            // The properties dialog opens inside the tools dialog's modal loop when AddClick runs,
            // so its handler is registered within the outer handler and before AddClick.
            testsupport::onModal<TDlgUserToolsProp>([this](TDlgUserToolsProp* prop) {
                prop->EXEedit->setText(m_prog + "bin/Viewer");
                prop->ParmEdit->setText("-V");
                QTest::keyClicks(prop->TitleEdit, "Show");
                QTest::keyClick(prop->TitleEdit, Qt::Key_Return);
            });
            dlg->AddClick();
            QCOMPARE(dlg->ToolListBox->count(), 1);
            // Rename it in "Edit".
            dlg->ToolListBox->setCurrentRow(0);
            testsupport::onModal<TDlgUserToolsProp>([](TDlgUserToolsProp* prop) {
                QCOMPARE(prop->ParmEdit->text(), QString("-V"));
                prop->TitleEdit->setText("Viewer");
                prop->accept();
            });
            dlg->EditClick();
            dlg->accept();
        });
        // Triggering the configure action opens TDlgUserTools, where the outer handler above adds
        // and renames the tool.
        menu->actions().value(0)->trigger();

        // Only one entry is stored, under the edited title "Viewer"; the first title "Show" does
        // not remain.
        QCOMPARE(m_form->MainIni().ReadSection("UserTools"), QStringList{"Viewer"});
        QCOMPARE(menu->actions().size(), 3);
        QAction* item = menu->actions().value(2);
        QCOMPARE(item->text(), QString("Viewer"));
        item->trigger();
        QCOMPARE(m_started.size(), 1);
        QCOMPARE(m_started[0].program, m_prog + "bin/Viewer");
        QCOMPARE(m_started[0].args, QStringList{"-v"});
        QCOMPARE(m_started[0].workDir, m_prog + "Demo/"); // no working folder: the project's

        // With the program file gone, triggering the tool shows a box naming the tool's title
        // instead of its path, and Start is not called again.
        QFile::remove(m_prog + "bin/Viewer");
        QString text;
        answerBox(&text);
        item->trigger();
        QCOMPARE(text, QString("File for Tool\nViewer\nnot found!"));
        QCOMPARE(m_started.size(), 1);
    }

    // A control file names the application wizard and a project file names Demo.pas.
    // ReadControlFile makes the build subsystem pick up the wizard before OpenMainFile looks for
    // Demo.pas, finds none and runs the wizard. The new file must contain the project name and
    // become the current editor.
    void missingMainFileIsMadeByTheApplicationWizard()
    {
        // The stand-in wizard writes the project's main file from its template.
        QFile ctrl(m_prog + "Pelmor.Ctrl");
        QVERIFY(ctrl.open(QIODevice::WriteOnly));
        ctrl.write("[Controls]\nAppWiz=" QUARN_TOOLS_DIR "/pappwiz\n");
        ctrl.close();
        QDir().mkpath(m_prog + "Demo");
        QFile project(m_prog + "Demo/Demo.ppro");
        QVERIFY(project.open(QIODevice::WriteOnly));
        project.write("[MainParams]\nMainFile=Demo.pas\n");
        project.close();
        m_form->subsystems().build->ReadControlFile();

        m_form->Pages()->OpenMainFile();
        QFile made(m_prog + "Demo/Demo.pas");
        QVERIFY(made.open(QIODevice::ReadOnly));
        QVERIFY(made.readAll().contains("Demo"));
        QCOMPARE(TIdeMainForm::EditorFileName(m_form->CurrentEditor()), m_prog + "Demo/Demo.pas");
    }

    // The properties dialog is tested on its own. A title of spaces alone counts as empty, so
    // accept() calls the Beep hook once, leaves the dialog open and keeps its result Rejected.
    void propertiesRefuseAnEmptyTitle()
    {
        TDlgUserToolsProp prop;
        int beeps = 0;
        prop.Beep = [&] { ++beeps; };
        prop.show();
        prop.TitleEdit->setText("  ");
        prop.accept();
        QCOMPARE(beeps, 1);
        QVERIFY(prop.isVisible());
        QCOMPARE(prop.result(), int(QDialog::Rejected));
    }

    // The stored CurveGen path names a file that does not exist. Opening the dialog replaces it
    // with the default m_prog + "CurveGen", both in the dialog and in the settings, yet Changed()
    // stays false.
    void locationsResetDeletedFilesWithoutMarkingAChange()
    {
        m_form->MainIni().WriteStr("Tools", "CurveGen", m_prog + "deleted/Curve");
        TToolLocs dlg(m_form->MainIni(), m_prog);
        dlg.show();
        int curve = 0;
        // Finds the index of the CurveGen row in the table returned by TToolLocs::Rows().
        while (TToolLocs::Rows().value(curve).key != "CurveGen")
            ++curve;
        QCOMPARE(dlg.Path(curve), m_prog + "CurveGen");
        QCOMPARE(stored("Tools", "CurveGen"), m_prog + "CurveGen");
        QVERIFY(!dlg.Changed());

        // Replaces the file chooser. It answers only for the Curve Generator row's title and
        // returns an empty string for any other title.
        dlg.AskFile = [this](const QString& title, const QString&) {
            return title == "Tool location Curve Generator" ? m_prog + "mine/Curve" : QString();
        };
        dlg.ChooseLocation(curve);
        QVERIFY(dlg.Changed());
        QString text;
        // The Yes handler is armed before the exit click, which asks whether to save because
        // ChooseLocation marked a change; answering Yes writes the chosen path.
        answerBox(&text, QMessageBox::Yes);
        dlg.findChild<QPushButton*>("ExitBtn")->click();
        QCOMPARE(text, QString("Setup has changed!\n        Save it?"));
        QCOMPARE(stored("Tools", "CurveGen"), m_prog + "mine/Curve");
    }

    // Row 7 has an existing program, so its start button is enabled; row 0's program does not
    // exist, so its button is disabled. SetupClick runs the RunSetup hook, which keeps row 7's own
    // path and writes a default for NetStackConfig. Starting row 7 uses the program's folder
    // without a trailing slash as the working folder, and closes the dialog.
    void netToolsStartOnlyExistingProgramsInTheirFolder()
    {
        touch("net/Telnet");
        m_form->MainIni().WriteStr("Tools", "TcpTelnet", m_prog + "net/Telnet");
        TNetToolsDlg dlg(m_form->MainIni(), m_prog);
        // Shares the recording hook from init(), so launcher starts land in m_started too.
        dlg.Start = tools()->Start;
        dlg.RunSetup = [this] {
            // The locations window reads and saves the same keys the launcher reads.
            TNetToolLocs locs(m_form->MainIni(), m_prog);
            locs.LoadRows();
            locs.SaveAll();
        };
        dlg.show();
        QVERIFY(dlg.StartButton(7)->isEnabled());
        QVERIFY(!dlg.StartButton(0)->isEnabled());
        dlg.SetupClick();
        QCOMPARE(dlg.Path(7), m_prog + "net/Telnet");
        QCOMPARE(stored("Tools", "NetStackConfig"), m_prog + "NetTools/UDP/StackConfig");
        QVERIFY(!dlg.StartButton(0)->isEnabled());
        dlg.StartButton(7)->click();
        QCOMPARE(m_started.size(), 1);
        QCOMPARE(m_started[0].program, m_prog + "net/Telnet");
        QCOMPARE(m_started[0].workDir, m_prog + "net");
        QVERIFY(!dlg.isVisible());
    }
};

QTEST_MAIN(TstToolsMenu)
#include "tst_tools_menu.moc"
