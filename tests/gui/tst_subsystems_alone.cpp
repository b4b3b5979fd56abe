// Subsystem controllers built on FakeIdeServices, without the main window: what each takes from
// the shell (the current project, the control file, the settings file) and what it answers on
// (commands, start-up and settings hooks, events) is all they see.
#include "BoxAnswerer.h"
#include "FakeIdeServices.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "macros/MacroTable.h"
#include "macros/ui/TMacroController.h"
#include "print/ui/TPrintSubsystem.h"
#include "tools/ui/TToolsSubsystem.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using testsupport::FakeIdeServices;

// Each test gets its own FakeIdeServices over a fresh temporary program folder, so a subsystem
// sees only the files that test writes there and the project it loads.
class TstSubsystemsAlone : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir; // a fresh one for each test
    // The trailing slash lets paths be built by plain concatenation, e.g. prog() + "HexEdit" or
    // prog() + "Demo/".
    QString prog() const { return m_dir->path() + "/prog/"; }
    QString settingsFile() const { return prog() + "QUARN.ini"; }
    // Missing parent folders are made first, so a file can go under a folder that does not exist
    // yet.
    void writeFile(const QString& path, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The current slot holds project Demo in <prog>/Demo/.
    void loadDemo(FakeIdeServices& ide)
    {
        // The record is filled in place through the reference. ProjectDir ends with a slash, which
        // the "<dir>" patterns in the data rows rely on.
        tProjRec& p = ide.CurrentProj();
        p.ProjectName = "Demo";
        p.ProjectDir = prog() + "Demo/";
        p.ProjectFile = prog() + "Demo/Demo.ppro";
        p.MainFile = prog() + "Demo/Demo.pas";
        p.ProjectKey = "A|Demo";
    }

private slots:
    // Runs before every test. The program folder is created and handed to kit before any
    // FakeIdeServices is built on it, and cleanup clears it again after each test.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QDir().mkpath(prog());
        kit::setProgramDirForTesting(prog());
    }
    void cleanup() { kit::setProgramDirForTesting(QString()); }

    // Each row gives a command, the utility file expected at prog(), whether Demo is loaded, and
    // the arguments expected, with "<dir>" standing for the project folder. Without a project,
    // PixChrEditor still gets one empty argument while HexEdit gets none.
    void utilitiesGetTheCurrentProjectOfTheShell_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("withProject");
        QTest::addColumn<QStringList>("args");
        QTest::newRow("project folder") << "PixChrEditorItem" << "PixChrEditor" << true << QStringList{"<dir>"};
        QTest::newRow("project file") << "CurveGenBtn" << "CurveGen" << true << QStringList{"<dir>Demo.ppro"};
        QTest::newRow("hex file") << "HexEditBtn" << "HexEdit" << true << QStringList{"<dir>Demo.hex"};
        QTest::newRow("project name") << "QalinkItem" << "Qalink" << true << QStringList{"Demo"};
        QTest::newRow("no project") << "PixChrEditorBtn" << "PixChrEditor" << false << QStringList{""};
        QTest::newRow("no project, hex") << "HexEditItem" << "HexEdit" << false << QStringList{};
    }
    void utilitiesGetTheCurrentProjectOfTheShell()
    {
        QFETCH(QString, command);
        QFETCH(QString, program);
        QFETCH(bool, withProject);
        QFETCH(QStringList, args);
        // A stub is placed at the utility's default location so it is found. It never runs,
        // because Start is replaced below.
        writeFile(prog() + program, "#!/bin/sh\n");
        FakeIdeServices ide(prog(), settingsFile());
        if (withProject)
            loadDemo(ide);
        auto* tools = new utilities::TToolsSubsystem(ide);
        struct Started {
            QString program;
            QStringList args;
            QString workDir;
        };
        QList<Started> started;
        // Nothing is launched: each call is recorded and reported as started.
        tools->Start = [&](const QString& p, const QStringList& a, const QString& w) {
            started << Started{p, a, w};
            return true;
        };
        QVERIFY(ide.runCommand(command));
        QCOMPARE(started.size(), 1);
        QCOMPARE(started[0].program, prog() + program);
        // For the "project file" row, "<dir>Demo.ppro" becomes prog() + "Demo/Demo.ppro" and the
        // working folder is prog() + "Demo/". Without a project, both are an empty QString.
        const QString dir = withProject ? prog() + "Demo/" : QString();
        for (QString& a : args)
            a.replace("<dir>", dir);
        QCOMPARE(started[0].args, args);
        QCOMPARE(started[0].workDir, dir);
        // The default location was found and written back under the utility's key.
        QCOMPARE(ide.MainIni().ReadStr("Tools", program, QString()), prog() + program);
    }

    // No file is written at prog() + "HexEdit", so the utility cannot be found at its default
    // location.
    void aMissingUtilityIsNamedAndNothingStarts()
    {
        FakeIdeServices ide(prog(), settingsFile());
        loadDemo(ide);
        auto* tools = new utilities::TToolsSubsystem(ide);
        int starts = 0;
        tools->Start = [&](const QString&, const QStringList&, const QString&) { return ++starts, true; };
        // Message boxes opened from here on are answered, and their texts are kept in boxes.texts.
        testsupport::BoxAnswerer boxes;
        QVERIFY(ide.runCommand("HexEditBtn"));
        QCOMPARE(starts, 0);
        QCOMPARE(boxes.texts, QStringList{"File\n" + prog() + "HexEdit\nnot found!"}); // boxes show "\r" as breaks
    }

    void macrosOfTheControlFilesLanguageReachNewPages()
    {
        // The control file names the language. The macro file for that language is saved inside
        // the inner block, which ends before any subsystem exists.
        writeFile(prog() + "Pelmor.Ctrl", "[Diverse]\nLanguage=PASCAL.PAS\n");
        {
            macros::MacroTable table;
            table.setRow(1, {"Ctrl+Alt+B", "begin end;", "1002"});
            TIniEditor file(macros::macroFilePath(prog(), "PASCAL.PAS"), TFileLocation::PathInFileName);
            table.save(file);
        }
        FakeIdeServices ide(prog(), settingsFile());
        new TMacroController(ide);
        // MacroItem is judged at the Finished start-up step, from the language found in the
        // control file.
        ide.runStartup(host::IdeServices::StartupStep::Finished);
        QVERIFY(ide.action("MacroItem")->isEnabled());

        // The macros reach a page through these two events. The window is shown and exposed so
        // that the key click reaches the focused editor.
        emit ide.events().projectOpened(projects::LoadedProject{});
        auto* ed = new TSourceEditor;
        ed->setText("x");
        ide.addPage(ed);
        emit ide.events().editorCreated(ed, true);
        ide.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(ide.window()));
        ed->setFocus();
        // With the caret here, the macro text lands in front of the existing "x".
        ed->setCaret(1, 1);
        QTest::keyClick(ed, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(ed->text(), QString("begin end;x"));
    }

    void withoutALanguageTheMacroEntryIsGrey()
    {
        // The Language key is present but has no value.
        writeFile(prog() + "Pelmor.Ctrl", "[Diverse]\nLanguage=\n");
        FakeIdeServices ide(prog(), settingsFile());
        new TMacroController(ide);
        ide.runStartup(host::IdeServices::StartupStep::Finished);
        QVERIFY(!ide.action("MacroItem")->isEnabled());
    }

    // The value is read from the settings file at the ReadSettings step and written out again at
    // the AfterEditor stage into a different file, so a 9 in out.ini can only have passed through
    // the print subsystem.
    void printSettingsComeInAtStartAndGoOutAtClose()
    {
        writeFile(settingsFile(), "[Editor]\nPrnFontSize=9\n");
        FakeIdeServices ide(prog(), settingsFile());
        new TPrintSubsystem(ide, nullptr);
        ide.runStartup(host::IdeServices::StartupStep::ReadSettings);
        TIniEditor out(prog() + "out.ini", TFileLocation::PathInFileName);
        ide.writeSettings(host::IdeServices::SettingsStage::AfterEditor, out);
        QCOMPARE(out.ReadInt("Editor", "PrnFontSize", -1), 9);
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstSubsystemsAlone)
#include "tst_subsystems_alone.moc"
