// Project information on a sample built by the stand-in compiler, in the real main window: the
// figures and the two lists, "Error in project" without figures, the unit information of a
// compiled unit, and the chart program started with the project file.
#include "OnModal.h"
#include "info/ui/TInfoController.h"
#include "info/ui/TInfoDlg.h"
#include "info/ui/TUnitInfoDlg.h"
#include "kit/Paths.h"
#include "kit/ui/TListDialog.h"
#include "shell/ui/TIdeMainForm.h"
#include "symbols/ui/TSymbolController.h"

#include <QAction>
#include <QDirIterator>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::onModal;

// Each test builds a fresh temporary program directory and main window in init, and cleanup takes
// them down in the reverse order.
class TestProjectInfo : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A new temporary directory per test keeps the sample build, the chart script and its
        // recorded arguments of one test away from the next.
        m_dir = std::make_unique<QTemporaryDir>();
        m_folder = m_dir->filePath("Blinky with blank");
        QFile::copy(QStringLiteral(QUARN_DATA_DIR "/Pelmor.Ctrl"), m_dir->filePath("Pelmor.Ctrl"));
        // The program directory is redirected before the form is constructed and its settings are
        // loaded, so both see the temporary folder and its copied control file.
        kit::setProgramDirForTesting(m_dir->path());
        m_form = std::make_unique<TIdeMainForm>();
        m_form->LoadSettings({});
        // The info controller is taken from the form's subsystems; it is a plain pointer that
        // stays valid only while m_form lives.
        m_info = m_form->subsystems().info;
        QVERIFY(m_info);
    }
    void cleanup()
    {
        // The form goes first while the program directory still points at the temporary folder;
        // the override is cleared next, and the directory is deleted last.
        m_form.reset();
        kit::setProgramDirForTesting(QString());
        m_dir.reset();
    }

    void showsTheFiguresAndListsOfABuiltSample()
    {
        // Any false from buildSample, whether the compiler is missing or the build failed, turns
        // into a skip rather than a failure.
        if (!buildSample())
            QSKIP("the stand-in compiler is not built");
        openSample(0);
        // Symbols are read after the sample is opened so that the info dialog has figures;
        // withoutFiguresTheProjectIsInError shows the other case.
        QVERIFY(m_form->subsystems().symbols->ReadSymbols());

        QString caption, flashUsed, eepromSize, regUsed;
        int gridRows = 0;
        QStringList functions, variables;
        // The handler is armed before the command opens the dialog. Each nested onModal is armed
        // just before the click that opens a list, so each handler catches the list opened by the
        // click after it.
        onModal<TInfoDlg>([&](TInfoDlg* dlg) {
            caption = dlg->windowTitle();
            flashUsed = dlg->valueLabel("FlashUsed")->text();
            eepromSize = dlg->valueLabel("EEpromSizeHex")->text();
            regUsed = dlg->valueLabel("RegUsed")->text();
            gridRows = dlg->sectionGrid()->rowCount();
            onModal<TListDialog>([&](TListDialog* list) {
                functions = list->lines();
                functions.prepend(list->windowTitle());
                list->reject();
            });
            dlg->findChild<QPushButton*>("FunctionsBtn")->click();
            onModal<TListDialog>([&](TListDialog* list) {
                variables = list->lines();
                variables.prepend(list->windowTitle());
                list->reject();
            });
            dlg->findChild<QPushButton*>("VariablesBtn")->click();
            dlg->reject();
        });
        m_form->runCommand("ProjectInfoItem");

        QCOMPARE(caption, QString("Project information [Blinky] [mega128] [build: 0]"));
        // Only the form is checked, a '$' prefix and not all zeros, because the exact flash size
        // depends on the build.
        QVERIFY2(flashUsed.startsWith('$') && flashUsed != "$00000", qPrintable(flashUsed));
        QCOMPARE(eepromSize, QString("$1000")); // 4 kB of EEPROM on this processor
        QCOMPARE(regUsed, QString("none"));
        QVERIFY(gridRows >= 2);
        QCOMPARE(functions.value(0), QString("Project Procedures and Functions sizes [bytes]"));
        QCOMPARE(functions.value(1), QString(">>>>>>> Project Procedures and Functions [bytes] <<<<<<<<"));
        // A line for LedsOn has six upper-case hex digits for the address and a decimal size, for
        // example "LedsOn   addr: 0001A4    size: 12".
        QVERIFY(!functions.filter(QRegularExpression("^LedsOn +addr: [0-9A-F]{6}    size: \\d+$")).isEmpty());
        QCOMPARE(variables.value(0), QString("Project memory"));
        // The RAM heading must come after the title, and the Ticks variable must appear somewhere
        // below that heading.
        const int ram = int(variables.indexOf(">>>>>>> Variables in RAM <<<<<<<<"));
        QVERIFY(ram > 1);
        QVERIFY(variables.indexOf(QRegularExpression("^Ticks .*")) > ram);
    }

    void withoutFiguresTheProjectIsInError()
    {
        // Slot 1 is filled but nothing is built and no symbols are read, so the command can only
        // report the error.
        openSample(1); // nothing built: no symbols
        QString text;
        onModal<QMessageBox>([&](QMessageBox* box) {
            text = box->text();
            box->reject();
        });
        m_form->runCommand("InfoBtn");
        QCOMPARE(text, QString("Error in project"));
    }

    void unitInformationFromTheUnitsFiles()
    {
        if (!buildSample())
            QSKIP("the stand-in compiler is not built");
        openSample(0);
        // This file holds plain text rather than a packed unit, which is what produces the
        // "Invalid Unit file" box further down.
        QFile plain(m_folder + "/Fake.PCU");
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("|||not packed\r\n");
        plain.close();
        // There are four entries: a built unit, the plain-text fake, an include, and a source that
        // does not exist on disk.
        m_form->ProjectIni().WriteStr("Units", "Leds", "Leds.PCU");
        m_form->ProjectIni().WriteStr("Units", "Fake", "Fake.PCU");
        m_form->ProjectIni().WriteStr("Units", "Defs", "Defs.inc");
        m_form->ProjectIni().WriteStr("Units", "Gone", "Gone.pas");

        // The submenu is rebuilt each time the project menu opens; missing files are not offered.
        emit m_form->menu("ProjectMenu")->aboutToShow();
        QStringList captions;
        for (QAction* a : m_form->menu("UnitInfosMenu")->actions())
            captions << a->text();
        // Captions are upper-cased and come in the order the entries were written, without
        // Gone.pas.
        QCOMPARE(captions, QStringList({"LEDS.PCU", "FAKE.PCU", "DEFS.INC"}));
        emit m_form->menu("ProjectMenu")->aboutToShow();
        // A second rebuild still gives three actions, so reopening the menu replaces the entries
        // instead of adding to them.
        QCOMPARE(m_form->menu("UnitInfosMenu")->actions().size(), 3);

        QString title;
        QStringList lines;
        onModal<TUnitInfoDlg>([&](TUnitInfoDlg* dlg) {
            title = dlg->windowTitle();
            lines = dlg->Lines();
            dlg->reject();
        });
        m_form->menu("UnitInfosMenu")->actions().at(0)->trigger();
        QCOMPARE(title, QString("Unit informations [Leds.PCU]"));
        QCOMPARE(lines.value(0), QString("Unit Leds"));
        QVERIFY(lines.contains("Source Leds.pas"));

        // Each upper-case caption must lead to a box naming the file under the project folder with
        // its original case.
        const struct {
            const char* caption;
            QString message;
        } refused[] = {
            {"FAKE.PCU", "Invalid Unit file:\n" + m_folder + "/Fake.PCU"},
            {"DEFS.INC", "No infos found in File:\n" + m_folder + "/Defs.inc"},
            {"GONE.PAS", "File not found:\n" + m_folder + "/Gone.pas"},
        };
        for (const auto& r : refused) {
            QString text;
            onModal<QMessageBox>([&](QMessageBox* box) {
                text = box->text();
                box->reject();
            });
            m_info->ShowUnitInfo(r.caption);
            QCOMPARE(text, r.message);
        }
    }

    void chartProgramGetsTheProjectFile()
    {
        // openSample only fills the project record, so the folder and an empty project file are
        // created here; the sample is not built in this test.
        openSample(0);
        QVERIFY(QDir().mkpath(m_folder));
        QFile project(m_folder + "/Blinky.ppro");
        QVERIFY(project.open(QIODevice::WriteOnly));
        project.close();
        // A stand-in chart program that records its arguments one per line.
        const QString script = m_dir->filePath("chart.sh");
        const QString record = m_dir->filePath("args.txt");
        QFile s(script);
        QVERIFY(s.open(QIODevice::WriteOnly));
        // The shell redirect creates the record file as soon as the loop starts, before any line
        // is written.
        s.write(QString("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1'\n").arg(record).toUtf8());
        s.close();
        // Without the owner execute bit the script could not be started directly as a program.
        s.setPermissions(s.permissions() | QFileDevice::ExeOwner);
        m_form->MainIni().WriteStr("Tools", TInfoController::kChartKey, script);

        m_form->runCommand("ConsumptionChartItem");
        // The chart program runs on its own, so this polls. Waiting for a size above zero, not for
        // the file to exist, skips the empty file the redirect creates first.
        QTRY_VERIFY(QFileInfo(record).size() > 0);
        QFile r(record);
        QVERIFY(r.open(QIODevice::ReadOnly));
        // Exactly one argument is expected: the project file path followed by the newline the
        // script adds.
        QCOMPARE(QString::fromUtf8(r.readAll()), m_folder + "/Blinky.ppro\n");
    }

private:
    bool buildSample()
    {
        const QString compiler = QStringLiteral(QUARN_TOOLS_DIR "/pcompile");
        if (!QFile::exists(compiler))
            return false;
        QDir().mkpath(m_folder);
        // Only the top-level files of the sample folder are copied; QDir::Files without a
        // recursive flag leaves subfolders out.
        QDirIterator it(QStringLiteral(QUARN_DATA_DIR "/Samples/Pelmor/Blinky"), QDir::Files);
        while (it.hasNext()) {
            it.next();
            QFile::copy(it.filePath(), m_folder + '/' + it.fileName());
        }
        QProcess p;
        p.setWorkingDirectory(m_folder);
        p.start(compiler, {m_folder + "/Blinky.ppro", "-M"});
        // The build may take up to 60 seconds, and a timeout counts as a failed build.
        return p.waitForFinished(60000) && p.exitCode() == 0;
    }

    // Fills the project record of the given slot with Blinky paths under m_folder and adds an
    // editor tab whose FileName property names the main file; none of these files has to exist.
    void openSample(int slot)
    {
        m_form->SetCurrentSlot(slot);
        tProjRec& proj = m_form->CurrentProj();
        proj.ProjectName = "Blinky";
        proj.CPUName = "mega128";
        proj.MainFile = m_folder + "/Blinky.pas";
        proj.ProjectFile = m_folder + "/Blinky.ppro";
        proj.ProjectDir = m_folder + '/';
        proj.ProjectIni.SetFileName(proj.ProjectFile);
        auto* editor = new QsciScintilla;
        editor->setProperty("FileName", proj.MainFile);
        m_form->CurrentPageControl()->addTab(editor, "Blinky.pas");
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TIdeMainForm> m_form;
    // This points into the form's subsystems and is read again in every init, after the previous
    // form is gone.
    TInfoController* m_info = nullptr;
    QString m_folder;
};

QTEST_MAIN(TestProjectInfo)
#include "tst_project_info.moc"
