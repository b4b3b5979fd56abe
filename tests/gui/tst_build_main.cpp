// End to end through the real main window and the stand-in compiler: a sample project with an
// error is made with Ctrl+F9, the error is listed and marked; after the fix a make succeeds,
// raises "PROJECTBUILD" and hides the panel. Beyond the error list: the "Build output" pane
// (header, output, exit status, error lines as links, lines arriving while the tool runs, the
// last 10,000 lines kept) and the comparison with the previous build (rows tagged new / still
// open, fixed entries greyed, marks greyed when edited).
#include "build/ui/TBuildController.h"
#include "build/ui/TBuildOutputPane.h"
#include "build/ui/TBuildSubsystem.h"
#include "build/ui/TErrorPanel.h"
#include "editor/ui/TSourceEditor.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "kit/ui/TPickBox.h"
#include "shell/ui/TIdeMainForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextBlock>
#include <QTimer>
#include <QDir>
#include <QDirIterator>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "SampleProgramDir.h"
#include "SampleSlot.h"
#include "TabDrag.h"

using namespace build;

class TstBuildMain : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TIdeMainForm> m_form;
    QStringList m_boxes;

    QString projectDir() const { return m_dir->path() + "/proj/Blinky/"; }

    void breakSource()
    {
        QFile src(projectDir() + "Blinky.pas");
        QVERIFY(src.open(QIODevice::ReadWrite));
        QByteArray text = src.readAll();
        text.replace("  Ticks   : Word;", "  Ticks   : Word;\n  Bad : NoSuchType;");
        QVERIFY(src.resize(0));
        src.write(text);
    }
    // The main window with the Blinky project in slot 0, its main file open in the first page and
    // `morePages` after it; the last page opened is the current one.
    void openProject(const QStringList& morePages = {})
    {
        m_form = std::make_unique<TIdeMainForm>();
        m_form->LoadSettings({});
        m_form->Options().Diverse.ErrorPopup = false;
        m_form->Options().Diverse.MsgBeep = false;
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QVERIFY(testsupport::openSampleInSlot(*m_form, projectDir()));
        for (const QString& page : morePages)
            QVERIFY(testsupport::openSamplePage(*m_form, projectDir() + page));
    }
    TBuildOutputPane* pane() const { return m_form->findChild<TBuildOutputPane*>("BuildOutputDock"); }
    QStringList paneLines() const { return pane()->view()->toPlainText().split('\n'); }

    void ctrlF9()
    {
        QWidget* target = m_form->ProjPageControl();
        QTest::keyPress(target, Qt::Key_Control, Qt::NoModifier);
        QTest::keyPress(target, Qt::Key_F9, Qt::ControlModifier);
        QTest::keyRelease(target, Qt::Key_F9, Qt::ControlModifier);
        QTest::keyRelease(target, Qt::Key_Control, Qt::NoModifier);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        kit::setProgramDirForTesting(m_dir->path());
        if (!QFileInfo(testsupport::standInCompiler()).isExecutable())
            QSKIP("the stand-in compiler is not built");
        QCOMPARE(testsupport::setUpSampleProgramDir(m_dir->path(), projectDir()), QString());
    }

    void cleanup()
    {
        m_form.reset();
        kit::setProgramDirForTesting(QString());
        m_dir.reset();
    }

    void makeListsMarksThenFixRaisesBuild()
    {
        QFile src(projectDir() + "Blinky.pas");
        QVERIFY(src.open(QIODevice::ReadOnly));
        const QByteArray good = src.readAll();
        src.close();
        breakSource();
        // The error is in another page than the current one.
        openProject({"Leds.pas"});
        tProjRec& p = m_form->CurrentProj();
        auto* main = qobject_cast<TSourceEditor*>(m_form->EditorOfPage(0));
        QVERIFY(main);
        QVERIFY(m_form->toolButton("MakeBtn")->isEnabled());

        ctrlF9();
        auto* box = qobject_cast<TPickBox*>(m_form->ErrorBox());
        QVERIFY(box);
        QVERIFY(m_form->ErrorPanel()->isVisible());
        QCOMPARE(box->count(), 1);
        QVERIFY2(box->RowText(0).contains("NoSuchType"), qPrintable(box->RowText(0)));
        QCOMPARE(m_form->CurrentEditor(), static_cast<QsciScintilla*>(main)); // located in its page
        const auto mark = main->errorMark(0);
        QVERIFY(mark.has_value());
        QCOMPARE(mark->line, 27); // "Bad : NoSuchType;" stands on line 27
        QVERIFY(!mark->warning);
        QCOMPARE(main->caretLine(), 27);
        QCOMPARE(p.ProjectIni.ReadInt("MainParams", "PROJECTBUILD", -1), 0);
        QVERIFY(m_form->subsystems().build->Errors()->current().listFilled);

        // Fix in the editor (the file is saved before the tool runs), make again.
        m_form->Options().Editor.SaveBefore = true;
        main->setText(QString::fromUtf8(good));
        QVERIFY(main->isModified());
        ctrlF9();
        QVERIFY(!m_form->ErrorPanel()->isVisible());
        QVERIFY(!main->errorMark(0).has_value());
        QCOMPARE(p.ProjectIni.ReadInt("MainParams", "PROJECTBUILD", -1), 1);
        ctrlF9();
        QCOMPARE(p.ProjectIni.ReadInt("MainParams", "PROJECTBUILD", -1), 2);
    }

    void errorListGoesAlongWhenTheSlotTabIsDragged()
    {
        breakSource();
        openProject();
        ctrlF9();
        auto* box = qobject_cast<TPickBox*>(m_form->ErrorBox());
        QVERIFY(box);
        QCOMPARE(box->count(), 1);

        // The project's tab dragged from the first place to the third: its list and the name of
        // its error file go along, the slots it passed keep theirs (empty).
        QTabBar* tabs = m_form->ProjPageControl()->tabBar();
        testsupport::dragTab(tabs, 0, 2);
        QCOMPARE(m_form->workspace().Slot(2).ProjectName, QString("Blinky"));
        QCOMPARE(m_form->CurrentSlot(), 2);
        TErrorPanel* errors = m_form->subsystems().build->Errors();
        QCOMPARE(errors->state(2).lastEntry, 0);
        QVERIFY(errors->state(2).listFilled);
        QCOMPARE(errors->state(0).lastEntry, -1);
        QVERIFY(!errors->errorFilePattern(2).isEmpty());
        QVERIFY(errors->errorFilePattern(0).isEmpty());

        // Away to an empty slot and back: the moved slot reads its error file again.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QCOMPARE(m_form->CurrentSlot(), 0);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        QCOMPARE(m_form->CurrentSlot(), 2);
        QCOMPARE(box->count(), 1);
        QVERIFY2(box->RowText(0).contains("NoSuchType"), qPrintable(box->RowText(0)));
    }

    void makeShowsStepAndErrorLineLinksToTheSource()
    {
        breakSource();
        openProject({"Leds.pas"});
        QVERIFY(pane());
        QVERIFY(!pane()->isVisible());
        QAction* item = m_form->findChild<QAction*>("BuildOutputItem");
        QVERIFY(item);
        QVERIFY(m_form->menu("IDEMenu")->actions().contains(item));

        QVERIFY(m_form->runCommand("MakeBtn"));
        QVERIFY(pane()->isVisible()); // comes up with the run
        const QStringList lines = paneLines();
        QVERIFY2(lines.first().startsWith("==> Make: " + testsupport::standInCompiler()), qPrintable(lines.first()));
        QVERIFY2(lines.first().contains("Blinky.ppro\" -M"), qPrintable(lines.first()));
        QCOMPARE(lines.last(), QString("<== Make ended with exit code 1"));
        const int errorLine = int(lines.indexOf(QRegularExpression(".*NoSuchType.*")));
        QVERIFY2(errorLine > 0, qPrintable(lines.join('\n')));
        QVERIFY(!pane()->linkOfBlock(0).has_value()); // the header is no link
        const std::optional<OutputLink> link = pane()->linkOfBlock(errorLine);
        QVERIFY(link.has_value());
        QCOMPARE(link->file, projectDir() + "Blinky.pas");
        QCOMPARE(link->line, 27);

        // Away from the error, then a click on the line goes back there.
        QTabWidget* pages = m_form->CurrentPageControl();
        auto* leds = qobject_cast<TSourceEditor*>(m_form->EditorOfPage(1));
        QVERIFY(leds && leds->FileName().endsWith("Leds.pas"));
        pages->setCurrentWidget(leds);
        m_form->SetCurrentEditor(leds);
        QPlainTextEdit* view = pane()->view();
        const QRect r = view->cursorRect(QTextCursor(view->document()->findBlockByNumber(errorLine)));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 20, r.center().y()));
        auto* main = qobject_cast<TSourceEditor*>(m_form->CurrentEditor());
        QVERIFY(main);
        QVERIFY(main->FileName().endsWith("Blinky.pas"));
        QCOMPARE(main->caretLine(), 27);

        // Hidden by the user, the pane stays hidden at the next run; the menu entry brings it back.
        item->trigger();
        QVERIFY(!pane()->isVisible());
        QVERIFY(m_form->runCommand("MakeBtn"));
        QVERIFY(!pane()->isVisible());
        QVERIFY(paneLines().contains("<== Make ended with exit code 1")); // filled all the same
        QCOMPARE(paneLines().last(), QString("Since the previous build: 0 new, 1 still open, 0 fixed"));
        item->trigger();
        QVERIFY(pane()->isVisible());
    }

    void linesArriveWhileTheToolRunsAndStderrIsShown()
    {
        const QString script = m_dir->path() + "/slowtool";
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho first\necho oops >&2\nsleep 1\nprintf 'second'\nexit 3\n");
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        QFile ctrl(m_dir->path() + "/Pelmor.Ctrl");
        QVERIFY(ctrl.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ctrl.write(("[Controls]\nMake=" + testsupport::standInCompiler() + " %Proj\nCompiler=" + script
                    + " %Proj\nErrorFile=%Mp/%Mb.err\n").toUtf8());
        ctrl.close();
        openProject();

        QStringList seenWhileRunning;
        QTimer probe;
        probe.setSingleShot(true);
        connect(&probe, &QTimer::timeout, this, [&] { seenWhileRunning = paneLines(); });
        probe.start(600);
        QVERIFY(m_form->runCommand("CompBtn"));
        QVERIFY2(seenWhileRunning.contains("first") && seenWhileRunning.contains("oops"),
                 qPrintable(seenWhileRunning.join('|')));
        QVERIFY(!seenWhileRunning.contains("second"));
        const QStringList lines = paneLines();
        QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"second", "<== Compiler ended with exit code 3"}));
        // A new run replaces the old output.
        QVERIFY(m_form->runCommand("MakeBtn"));
        QVERIFY(!paneLines().contains("first"));
    }

    void errorListIsComparedWithThePreviousBuild()
    {
        breakSource(); // "Bad : NoSuchType;" on line 27
        openProject({"Leds.pas"});
        m_form->Options().Editor.SaveBefore = true;
        auto* box = qobject_cast<TPickBox*>(m_form->ErrorBox());
        auto* label = m_form->findChild<QLabel*>("ErrorDiffLabel");
        QVERIFY(box && label);
        auto* ed = qobject_cast<TSourceEditor*>(m_form->EditorOfPage(0)); // Blinky.pas
        QVERIFY(ed);

        // The first build of the slot has nothing to be compared with.
        QVERIFY(m_form->runCommand("MakeBtn"));
        QCOMPARE(box->count(), 1);
        QCOMPARE(box->RowTag(0), QString());
        QVERIFY(label->isHidden());

        // Two lines above the error move it; the mark follows and stays red.
        ed->insertAt("{ one }\n{ two }\n", 0, 0);
        QCOMPARE(ed->errorMark(0)->line, 29);
        QVERIFY(!ed->errorMark(0)->edited);
        QVERIFY(m_form->runCommand("MakeBtn"));
        QCOMPARE(box->count(), 1);
        QCOMPARE(box->RowTag(0), QString("still open"));
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QString("Since the previous build: 0 new, 1 still open, 0 fixed"));

        // The page closed: the entry keeps the line it was listed with and is still the same.
        QTabWidget* pages = m_form->CurrentPageControl();
        pages->removeTab(pages->indexOf(ed));
        delete ed;
        m_form->SetCurrentEditor(m_form->EditorOfPage(0));
        QVERIFY(m_form->runCommand("MakeBtn"));
        QCOMPARE(box->RowTag(0), QString("still open"));
        ed = qobject_cast<TSourceEditor*>(m_form->CurrentEditor()); // opened again by the error list
        QVERIFY(ed && ed->FileName().endsWith("Blinky.pas"));

        // Fix the error on its line (its mark turns grey) and make another one below it.
        const int line0 = 28;
        const int at = int(ed->text(line0).indexOf("NoSuchType"));
        QVERIFY2(at > 0, qPrintable(ed->text(line0)));
        ed->setSelection(line0, at, line0, at + 10);
        ed->replaceSelectedText("Word");
        QVERIFY(ed->errorMark(0)->edited);
        ed->insertAt("  Worse : AlsoNoType;\n", line0 + 1, 0);
        QVERIFY(m_form->runCommand("MakeBtn"));
        QCOMPARE(box->count(), 2);
        QVERIFY2(box->RowText(0).contains("AlsoNoType"), qPrintable(box->RowText(0)));
        QCOMPARE(box->RowTag(0), QString("new"));
        QVERIFY(box->IsInfoRow(1)); // the fixed entry, greyed, without a number
        QVERIFY2(box->RowText(1).contains("NoSuchType"), qPrintable(box->RowText(1)));
        QCOMPARE(box->RowTag(1), QString("fixed"));
        QCOMPARE(label->text(), QString("Since the previous build: 1 new, 0 still open, 1 fixed"));
        QCOMPARE(paneLines().last(), label->text());
        QVERIFY(!ed->errorMark(0)->edited); // a fresh mark
        // A click on the fixed row goes nowhere.
        ed->setCursorPosition(0, 0);
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(1)).center());
        QCOMPARE(ed->caretLine(), 1);
    }

    void keepsTheLastTenThousandLines()
    {
        TBuildOutputPane pane;
        pane.beginRun();
        pane.beginStep("Make", "/bin/make", "");
        QByteArray chunk;
        for (int i = 1; i <= 12000; ++i) {
            chunk += "line " + QByteArray::number(i) + '\n';
            if (i % 1000 == 0) {
                pane.appendOutput(chunk, false);
                chunk.clear();
            }
        }
        pane.endStep(StepEnd::Exited, 0);
        QCOMPARE(pane.view()->document()->blockCount(), TBuildOutputPane::MaxLines);
        const QStringList lines = pane.view()->toPlainText().split('\n');
        QCOMPARE(lines.first(), QString("line 2002")); // the header and 2001 lines went
        QCOMPARE(lines.last(), QString("<== Make ended with exit code 0"));
    }

    void missingManualIsLocatedAndStored()
    {
        m_form = std::make_unique<TIdeMainForm>();
        m_form->LoadSettings({});
        TBuildSubsystem* build = m_form->subsystems().build;
        QStringList opened, asked;
        const QString located = m_dir->path() + "/manuals/comp.pdf";
        build->OpenDocument = [&](const QString& path) {
            opened << path;
            return QFileInfo::exists(path);
        };
        build->LocateManual = [&](const QString& defaultFile) {
            asked << defaultFile;
            return located;
        };
        QVERIFY(QDir().mkpath(m_dir->path() + "/manuals"));
        QFile(located).open(QIODevice::WriteOnly);

        QVERIFY(m_form->runCommand("CompilerManualItem"));
        QCOMPARE(asked, QStringList{"DocuCompiler.pdf"});
        QCOMPARE(opened, (QStringList{QDir::cleanPath(m_dir->path() + "/../DOCs/DocuCompiler.pdf"), located}));
        QCOMPARE(TIniEditor(m_dir->path() + "/Pelmor.Ctrl", TFileLocation::PathInFileName).ReadStr("DOCs", "DocuComp", ""),
                 located);
        asked.clear();
        QVERIFY(m_form->runCommand("CompilerManualItem")); // found where it was put: no question
        QVERIFY(asked.isEmpty());
    }
};

QTEST_MAIN(TstBuildMain)
#include "tst_build_main.moc"
