// Build commands through the controller with a small stand-in main window: tools are little
// scripts written by the test, the error panel and marks are checked as the user sees them.
#include "build/ToolProcesses.h"
#include "build/ui/TBuildController.h"
#include "build/ui/TErrorPanel.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "kit/ui/TAppMessenger.h"
#include "kit/ui/TPickBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace build;

namespace {

// The main window side of the build commands, without slots or editors of its own.
class FakeSite : public TBuildSite {
public:
    // These fields record what the controller asked of the site so the tests can check it. Marks
    // are stored as file:number@line,col with a w for warnings; opened and saved files are listed;
    // reloads, busy changes and beeps are counted.
    QMainWindow* window = nullptr;
    QString dir, editorFile;
    BuildOptions opts;
    std::unique_ptr<TIniEditor> ini;
    QStringList marks, opened, saved;
    int reloads = 0, busyCalls = 0, beeps = 0;
    QString firstLine;
    // When false, mainEditorFirstLine returns nothing, as if the main file had no open editor.
    bool mainOpen = true;

    QWidget* mainWindow() const override { return window; }
    BuildOptions options() const override { return opts; }
    int currentSlot() const override { return 0; }
    bool haveEditor() const override { return !editorFile.isEmpty(); }
    QString projectFile() const override { return dir + "Demo.ppro"; }
    QString projectDir() const override { return dir; }
    QString projectName() const override { return "Demo"; }
    QString mainFile() const override { return dir + "Demo.ppas"; }
    TIniEditor* projectIni() const override { return ini.get(); }
    QString currentEditorFile() const override { return editorFile; }
    std::optional<QString> mainEditorFirstLine() const override
    {
        return mainOpen ? std::optional<QString>(firstLine) : std::nullopt;
    }
    ReportSwitches switches;
    ReportSwitches reportSwitches() const override { return switches; }
    void setReportSwitches(const ReportSwitches& s) override { switches = s; }
    void openFile(const QString& f) override { opened << f; editorFile = f; }
    void clearAllErrorMarks() override { marks.clear(); }
    void setErrorMark(int n, int line, int col, bool warning, bool) override
    {
        marks << QStringLiteral("%1:%2@%3,%4%5").arg(QFileInfo(editorFile).fileName()).arg(n).arg(line).arg(col).arg(warning ? "w" : "");
    }
    void goToErrorMark(int) override {}
    // Saving always succeeds here, so every build goes past this step.
    Result saveModifiedFiles() override
    {
        saved << "saved";
        return Result::success();
    }
    void reloadChangedFiles() override { ++reloads; }
    void focusCurrentEditor() override {}
    void beep() override { ++beeps; }
    void setBusy(bool) override { ++busyCalls; }
    void refreshCaption() override {}
    void pageControlChange() override {}
};

// Answers the next message box(es) and remembers their texts.
class BoxAnswerer : public QObject {
public:
    QStringList texts;
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    explicit BoxAnswerer(QObject* parent = nullptr) : QObject(parent)
    {
        // Polls every 50 ms for a modal message box, because the box's own exec loop keeps the
        // test's code waiting. The chosen answer's button is clicked or, if there is none, the
        // first button.
        auto* t = new QTimer(this);
        connect(t, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                QAbstractButton* b = answer != QMessageBox::NoButton ? box->button(answer) : nullptr;
                if (!b)
                    b = box->buttons().value(0);
                b->click();
            }
        });
        t->start(50);
    }
};

} // namespace

class TstBuildCommands : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    // The site, the window and the controller live through all test slots. The slots run in order
    // and depend on state the earlier ones leave, such as PROJECTBUILD being 5 after the clean
    // make.
    FakeSite site;
    QMainWindow* window = nullptr;
    TBuildController* ctl = nullptr;
    BoxAnswerer* answers = nullptr;

    QString path(const QString& name) const { return tmp.path() + "/" + name; }
    void write(const QString& name, const QByteArray& text, bool exec = false)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        // The owner's execute bits let the shell scripts be started directly as tools.
        if (exec)
            f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
    }
    // A compiler stand-in: copies the file named by its argument to the error file.
    void writeTools()
    {
        // comp appends its arguments to args.log next to itself. It then copies errors.src to
        // Demo.err if errors.src exists and deletes Demo.err otherwise, so writing or removing
        // errors.src chooses between a failed and a clean build.
        write("comp", "#!/bin/sh\necho \"$@\" >> \"$(dirname \"$0\")/args.log\"\n"
                      "if [ -f errors.src ]; then cp errors.src Demo.err; else rm -f Demo.err; fi\n", true);
        // hang runs for a minute, far beyond the 20 s check in the Escape test, so only a cancel
        // can end it in time.
        write("hang", "#!/bin/sh\nexec sleep 60\n", true);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        kit::setProgramDirForTesting(tmp.path() + "/");
        writeTools();
        write("Demo.ppas", "program Demo;\nbegin\n  x := 1;\nend.\n");
        write("Demo.ppro", "[MainParams]\nPROJECTBUILD=4\n");
        // Optimiser names a program that does not exist and Assembler has no entry at all;
        // missingProgramIsReported and the disabled AsmBtn depend on both.
        write("Pelmor.Ctrl", "[Controls]\nMake={$i}comp %Proj\nCompiler={$i}comp %Proj\n"
                             "MakeOpt={$i}comp %Proj -opt\nErrorFile=%Mp\\%Mb.err\n"
                             "Debugger={$i}hang %Proj\nOptimiser={$i}missing %Proj\n");
        site.dir = tmp.path() + "/";
        site.editorFile = path("Demo.ppas");
        site.ini = std::make_unique<TIniEditor>(path("Demo.ppro"), TFileLocation::PathInFileName);

        window = new QMainWindow;
        site.window = window;
        auto* central = new QWidget(window);
        auto* layout = new QVBoxLayout(central);
        for (const char* name : {"MakeBtn", "OptimizeBtn", "GoBtn", "CompBtn", "SyntaxBtn", "AsmBtn", "OptBtn",
                                 "OptFBtn", "SimBtn", "DebugBtn", "RomSimBtn", "WizzBtn"}) {
            auto* b = new QToolButton(central);
            b->setObjectName(name);
            layout->addWidget(b);
        }
        auto* panel = new QWidget(central);
        panel->setObjectName("ErrorPanel");
        layout->addWidget(panel);
        window->setCentralWidget(central);
        window->statusBar();
        window->show();
        // The key and mouse events in the tests are sent to this window, so it must be shown and
        // exposed first.
        QVERIFY(QTest::qWaitForWindowExposed(window));

        // Created before any build runs, so that every message box the controller opens gets
        // answered.
        answers = new BoxAnswerer(this);
        ctl = new TBuildController(&site, window);
        ctl->attach(window);
        ctl->ReadControlFile();
    }

    void cleanupTestCase() { delete window; }

    void buttonsFollowTheToolTable()
    {
        QVERIFY(window->findChild<QToolButton*>("MakeBtn")->isEnabled());
        QVERIFY(window->findChild<QToolButton*>("SyntaxBtn")->isEnabled());
        QVERIFY(window->findChild<QToolButton*>("GoBtn")->isEnabled()); // default chain
        QVERIFY(!window->findChild<QToolButton*>("AsmBtn")->isEnabled());
        QVERIFY(!window->findChild<QToolButton*>("WizzBtn")->isEnabled());
    }

    void ctrlF9ListsErrorsThenCleanMakeCountsBuild()
    {
        write("errors.src", "Demo.ppas *3,3# : Unknown identifier x\nDemo.ppas *9# : Warning: dead code\n");
        QTest::keyRelease(window, Qt::Key_F9, Qt::ControlModifier);
        auto* panel = window->findChild<QWidget*>("ErrorPanel");
        auto* box = window->findChild<TPickBox*>("ErrorBox");
        QVERIFY(panel && box);
        QVERIFY(panel->isVisible());
        QCOMPARE(box->count(), 1); // the warning stays hidden with the switch off
        QCOMPARE(box->RowText(0), QString(" Unknown identifier x"));
        QCOMPARE(box->ButtonCaption(0), QString("0"));
        QCOMPARE(site.marks, QStringList{"Demo.ppas:0@3,3"});
        // The build with errors leaves PROJECTBUILD at 4, as in the project file; the clean make
        // below raises it to 5.
        QCOMPARE(site.ini->ReadInt("MainParams", "PROJECTBUILD", 0), 4);
        QVERIFY(ctl->errorPanel()->current().listFilled);
        QCOMPARE(answers->texts, QStringList{"Make\n1 errors found"});
        answers->texts.clear();

        // Without errors.src the tool deletes Demo.err, so the next make counts as clean and hides
        // the panel.
        QFile::remove(path("errors.src"));
        QTest::keyRelease(window, Qt::Key_F9, Qt::ControlModifier);
        QVERIFY(!panel->isVisible());
        QCOMPARE(site.ini->ReadInt("MainParams", "PROJECTBUILD", 0), 5);
    }

    void compileAndSyntaxCheckArguments()
    {
        QFile::remove(path("args.log"));
        ctl->SyntaxBtnClick();
        ctl->CompBtnClick();
        QFile log(path("args.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = log.readAll().split('\n');
        // Each tool run appends one line: the syntax check first, with -R -S, then the compile,
        // with -R.
        QCOMPARE(lines.value(0), QByteArray(path("Demo.ppro").toUtf8() + " -R -S"));
        QCOMPARE(lines.value(1), QByteArray(path("Demo.ppro").toUtf8() + " -R"));
        QCOMPARE(site.ini->ReadInt("MainParams", "PROJECTBUILD", 0), 5); // compiles do not count
    }

    void optimiseDirectiveTurnsMakeIntoMakeOpt()
    {
        QFile::remove(path("args.log"));
        // The {$Optimise} directive in the main file's first line makes the controller run
        // MakeOpt, whose command line ends in -opt.
        site.firstLine = "program Demo; {$Optimise}";
        ctl->MakeBtnClick();
        site.mainOpen = false;
        ctl->MakeBtnClick(); // main file not open: plain make
        site.mainOpen = true;
        site.firstLine.clear();
        QFile log(path("args.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = log.readAll().split('\n');
        QVERIFY(lines.value(0).endsWith(" -opt"));
        QVERIFY(!lines.value(1).endsWith(" -opt"));
    }

    void missingProgramIsReported()
    {
        answers->texts.clear();
        const int beeps = site.beeps;
        // Optimiser names a program that is not there, which is reported as not found; Assembler
        // has no entry at all, which gives a different text.
        ctl->OptBtnClick();
        QCOMPARE(answers->texts, QStringList{"Error\nmissing\nnot found"});
        QCOMPARE(site.beeps, beeps + 1); // the report is preceded by the warning beep
        answers->texts.clear();
        ctl->AsmBtnClick();
        QCOMPARE(answers->texts, QStringList{"Error\nAssembler\nnot specified"});
    }

    void hangingToolIsCancelledWithEscape()
    {
        bool asked = false;
        // Escape asks this callback, passing the running tool's name, and a true answer cancels
        // the tool.
        ctl->ConfirmCancel = [&](const QString& tool) {
            asked = tool == "Debugger";
            return true;
        };
        // The timer fires during the wait inside DebugBtnClick, so the busy bar should already be
        // visible and the Escape reaches the waiting controller.
        QTimer::singleShot(300, [this] {
            QVERIFY(window->findChild<QWidget*>("ToolBusyBar")->isVisible());
            QTest::keyClick(window, Qt::Key_Escape);
        });
        QElapsedTimer clock;
        clock.start();
        ctl->DebugBtnClick();
        QVERIFY(asked);
        // This is far below the 60 s the script sleeps, so the tool was ended by the cancel and
        // not by finishing on its own.
        QVERIFY(clock.elapsed() < 20000);
        QVERIFY(!ctl->processes()->isRunning(ToolDebugger));
        QVERIFY(!window->findChild<QWidget*>("ToolBusyBar")->isVisible());
    }

    void inputIsHeldBackWhileWaiting()
    {
        int clicks = 0;
        auto* other = window->findChild<QToolButton*>("WizzBtn");
        // The button is enabled here, so nothing but the controller's holding back of input could
        // keep the click from being counted.
        other->setEnabled(true);
        auto c = connect(other, &QToolButton::clicked, [&] { ++clicks; });
        ctl->ConfirmCancel = [](const QString&) { return true; };
        QTimer::singleShot(300, [&] {
            // The click comes during the wait and Escape then ends the wait; the click must not
            // reach the button.
            QTest::mouseClick(other, Qt::LeftButton);
            QTest::keyClick(window, Qt::Key_Escape);
        });
        ctl->DebugBtnClick();
        disconnect(c);
        QCOMPARE(clicks, 0);
    }
};

QTEST_MAIN(TstBuildCommands)
#include "tst_build_commands.moc"
