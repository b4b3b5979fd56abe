// Navigation and completion through the real main window on a sample made with Ctrl+F9 by the
// stand-in compiler: hover, Ctrl+click into a unit and back, Shift+click into the listing,
// Ctrl+Space, the record items after a ".", and the function list window.
#include "build/ui/TBuildSubsystem.h"
#include "editor/TSynPasSyn.h"
#include "editor/ui/TSourceEditor.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "language/ui/TLanguageController.h"
#include "shell/ui/EditorPages.h"
#include "shell/ui/TIdeMainForm.h"
#include "OnModal.h"
#include "PdfText.h"
#include "symbols/ui/TCompletionController.h"
#include "symbols/ui/TCompletionPopup.h"
#include "symbols/ui/TFuncDialog.h"
#include "symbols/ui/TNavigation.h"
#include "symbols/ui/TParamDlg.h"
#include "symbols/ui/TSymbolController.h"
#include "symbols/ui/TRecordDlg.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDirIterator>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include "SampleProgramDir.h"

#include <QtTest>

// Drives one main window per test over a fresh temporary program folder; the static helpers turn
// 1-based text positions (x = column, y = line) into viewport pixels and synthetic mouse events.
class TstNavigation : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Created anew by each init() and destroyed in cleanup() before the temporary folder it reads
    // its files from.
    std::unique_ptr<TIdeMainForm> m_form;

    // Ends in a slash, so callers append file names directly.
    QString projectDir() const { return m_dir->path() + "/proj/Blinky/"; }

    // Line and column (1-based) of the first occurrence of `text` at or after line `from`.
    static QPoint find(TSourceEditor* ed, const QString& text, int from = 1)
    {
        // Scans whole lines from `from` to the last one; the returned column is indexOf plus one,
        // so "Inc(Ticks)" found at index 2 gives column 3.
        for (int line = from; line <= ed->lines(); ++line)
            if (const qsizetype col = ed->lineAt(line).indexOf(text); col >= 0)
                return {int(col) + 1, line};
        // Not found gives the null point (0, 0); callers add offsets to it without checking.
        return {};
    }
    static QPoint pixelOf(TSourceEditor* ed, QPoint textPos)
    {
        // Scintilla counts lines and columns from 0, hence the two "- 1"; SCI_FINDCOLUMN turns
        // them into a document position.
        const long pos = ed->SendScintilla(QsciScintillaBase::SCI_FINDCOLUMN, static_cast<unsigned long>(textPos.y() - 1),
                                           long(textPos.x() - 1));
        const int x = int(ed->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos));
        const int y = int(ed->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos));
        return {x + 2, y + ed->textHeight(0) / 2};
    }
    static void mouse(TSourceEditor* ed, QEvent::Type type, QPoint textPos, Qt::KeyboardModifiers keys)
    {
        const QPoint p = pixelOf(ed, textPos);
        // A move carries no button; a press reports the left button as both cause and held; a
        // release reports it as cause with nothing held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent e(type, p, ed->viewport()->mapToGlobal(p), button, held, keys);
        // Sent synchronously to the viewport, the widget that receives Scintilla's mouse input.
        QApplication::sendEvent(ed->viewport(), &e);
        QCoreApplication::processEvents(); // the handlers run once the editor has the position
    }
    static void click(TSourceEditor* ed, QPoint textPos, Qt::KeyboardModifiers keys)
    {
        // The move comes first so hover and modifier handlers have seen the position before the
        // press.
        mouse(ed, QEvent::MouseMove, textPos, keys);
        mouse(ed, QEvent::MouseButtonPress, textPos, keys);
        mouse(ed, QEvent::MouseButtonRelease, textPos, keys);
    }
    TSourceEditor* current() const { return m_form->Pages()->currentEditor(); }
    // Replaces line `line` by `text` with the caret at its end.
    static void typeLine(TSourceEditor* ed, int line, const QString& text)
    {
        ed->replaceLineText(line, text);
        // Column size + 1 is just past the last character in 1-based columns, so typed keys or a
        // "." land at the end of the new text.
        ed->setCaret(line, int(text.size()) + 1);
        ed->setFocus();
    }

private slots:
    // Runs before every test: a fresh folder with the sample and the language file, an extra
    // record variable in the program, the shown main window with the project set by hand, and a
    // make.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Points the program folder at the temporary one, so settings and compiler files are
        // looked up there.
        kit::setProgramDirForTesting(m_dir->path());
        if (!QFileInfo(testsupport::standInCompiler()).isExecutable())
            QSKIP("the stand-in compiler is not built");
        // An empty string means the sample was set up; otherwise the returned text appears in the
        // failure.
        QCOMPARE(testsupport::setUpSampleProgramDir(m_dir->path(), projectDir()), QString());
        QVERIFY(QFile::copy(QStringLiteral(QUARN_DATA_DIR "/PASCAL.PAS.lng"), m_dir->path() + "/PASCAL.PAS.lng"));
        // A plain record variable beside the sample's pointer to a record.
        QFile src(projectDir() + "Blinky.pas");
        QVERIFY(src.open(QIODevice::ReadOnly));
        QByteArray text = src.readAll();
        src.close();
        // If the anchor text were absent, replace would change nothing and only the record-item
        // checks of a later test would fail.
        text.replace("  Current : ^TSample;", "  Current : ^TSample;\n  Last    : TSample;");
        QVERIFY(src.open(QIODevice::WriteOnly | QIODevice::Truncate));
        src.write(text);
        src.close();

        m_form = std::make_unique<TIdeMainForm>();
        m_form->LoadSettings({});
        // Both switched off before the make that ends init().
        m_form->Options().Diverse.MsgBeep = false;
        m_form->Options().Diverse.ErrorPopup = false;
        m_form->resize(1200, 800);
        m_form->show();
        // Events sent before the window is exposed may not reach its widgets.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        tProjRec& p = m_form->CurrentProj();
        p.ProjectFile = projectDir() + "Blinky.ppro";
        p.ProjectDir = projectDir();
        p.MainFile = projectDir() + "Blinky.pas";
        p.ProjectName = "Blinky";
        // The project's ini file is the .ppro itself, with the path taken from the file name.
        p.ProjectIni.SetFileName(p.ProjectFile);
        p.ProjectIni.SetFileLocation(TFileLocation::PathInFileName);
        // Read again now that the project paths are set.
        m_form->subsystems().build->ReadControlFile();
        QVERIFY(m_form->Pages()->OpenFile(p.MainFile, false));
        // Make (Ctrl+F9): symbols, function list and completion entries are read at its end.
        QWidget* target = m_form->ProjPageControl();
        // Control goes down on its own, then F9 with the Control modifier, and both are released
        // in reverse order, as a physical keyboard sends them.
        QTest::keyPress(target, Qt::Key_Control, Qt::NoModifier);
        QTest::keyPress(target, Qt::Key_F9, Qt::ControlModifier);
        QTest::keyRelease(target, Qt::Key_F9, Qt::ControlModifier);
        QTest::keyRelease(target, Qt::Key_Control, Qt::NoModifier);
        // -1 is the default when the key is missing; 1 shows the make ran to its end.
        QCOMPARE(p.ProjectIni.ReadInt("MainParams", "PROJECTBUILD", -1), 1);
    }

    void cleanup()
    {
        // The form goes first, while the folder still exists; the program folder is cleared before
        // the folder itself is deleted.
        m_form.reset();
        kit::setProgramDirForTesting(QString());
        m_dir.reset();
    }

    void hoverJumpAndBack()
    {
        TSourceEditor* main = current();
        QVERIFY(main);
        TNavigation* nav = m_form->subsystems().navigation;

        // Hover over a variable: its declaration in the status line.
        const QPoint ticks = find(main, "Inc(Ticks)") + QPoint(5, 0);
        mouse(main, QEvent::MouseMove, ticks, Qt::NoModifier);
        const QString hint = m_form->StatusTextOf("Panel9");
        // Only the start is compared, since the address after "$" depends on the build.
        QVERIFY2(hint.startsWith(" Var Ticks Word [addr: $"), qPrintable(hint));
        // A routine has no declaration text.
        const QPoint ledsOn = find(main, "LedsOn(Pattern");
        mouse(main, QEvent::MouseMove, ledsOn, Qt::NoModifier);
        QCOMPARE(m_form->StatusTextOf("Panel9"), QString());

        // Under Ctrl the routine is underlined as a link; a blank is not.
        TSynPasSyn& syn = m_form->subsystems().language->SynPasSyn();
        mouse(main, QEvent::MouseMove, ledsOn, Qt::ControlModifier);
        QCOMPARE(syn.MarkedLine(), ledsOn.y());
        // One column left of "LedsOn" is the blank before it, so no line is marked (0).
        mouse(main, QEvent::MouseMove, ledsOn - QPoint(1, 0), Qt::ControlModifier);
        QCOMPARE(syn.MarkedLine(), 0);

        // Ctrl+click the unit's routine: its unit opens at the declaration, highlighted.
        main->setCaret(ticks.y(), ticks.x());
        click(main, ledsOn, Qt::ControlModifier);
        TSourceEditor* leds = current();
        QCOMPARE(QFileInfo(leds->FileName()).fileName(), QStringLiteral("Leds.pas"));
        QCOMPARE(leds->caretLine(), find(leds, "procedure LedsOn").y());
        QCOMPARE(m_form->Pages()->highlightedLine(), leds->caretLine());

        // Jump back returns to the clicked spot, once.
        QVERIFY(m_form->runCommand("JumpBackBtn"));
        QCOMPARE(current(), main);
        QCOMPARE(main->caretLine(), ledsOn.y());
        // After the single jump back the history holds nothing.
        QCOMPARE(nav->History().count(), 0);

        // "Jump to" takes the word at the caret.
        main->setCaret(ledsOn.y(), ledsOn.x() + 2);
        QVERIFY(m_form->runCommand("JumpToBtn"));
        QCOMPARE(current(), leds);
        QVERIFY(m_form->runCommand("JumpBackBtn"));
        QCOMPARE(current(), main);

        // A routine of the program: the caret goes to its declaration in the same page; the
        // editor's jump-back key returns.
        const QPoint next = find(main, "Step := NextStep(Step)") + QPoint(10, 0);
        click(main, next, Qt::ControlModifier);
        QCOMPARE(current(), main);
        QCOMPARE(main->caretLine(), find(main, "function NextStep").y());
        // The editor's own command, not the main window's JumpBackBtn.
        main->executeCommand(editor::ecJumpToEvent);
        QCOMPARE(main->caretLine(), next.y());

        // Ctrl+click on a unit's name opens its file.
        click(main, find(main, "uses Leds") + QPoint(5, 0), Qt::ControlModifier);
        QCOMPARE(current(), leds);
        // Brings the main file's page back to the front for the Shift steps.
        m_form->Pages()->OpenFile(main->FileName(), false);

        // Shift over a code line, then Shift+click: the listing at that line's code.
        const QPoint code = find(main, "Step := NextStep(Step)") + QPoint(1, 0);
        mouse(main, QEvent::MouseMove, code, Qt::ShiftModifier);
        // The hover alone fills ListingLine; after the Shift+click it is back to -1.
        const int listingLine = nav->ListingLine();
        QVERIFY(listingLine > 0);
        click(main, code, Qt::ShiftModifier);
        QCOMPARE(QFileInfo(current()->FileName()).fileName(), QStringLiteral("Blinky.asm"));
        QCOMPARE(current()->caretLine(), listingLine);
        QCOMPARE(nav->ListingLine(), -1);
    }

    void hintsFromTheCompilersFilesAndTheDeclarationsWindow()
    {
        TSourceEditor* main = current();
        // An enumeration value only the enumeration file knows.
        TIniEditor enums(projectDir() + "Blinky.enu", TFileLocation::PathInFileName);
        // Section "Blinky", key DEBUG = 7; offset 7 from "IFDEF DEBUG" is the "E" of "DEBUG".
        QVERIFY(enums.WriteInt("Blinky", "DEBUG", 7));
        mouse(main, QEvent::MouseMove, find(main, "IFDEF DEBUG") + QPoint(7, 0), Qt::NoModifier);
        QCOMPARE(m_form->StatusTextOf("Panel9"), QStringLiteral("type enum : DEBUG = 7"));

        // Ctrl over "OSCTYPE": the clocks of the report file.
        const int line = find(main, "EnableInts;").y();
        // Column 4 of "  OscType" is its "s", inside the word.
        main->replaceLineText(line, "  OscType");
        QString said;
        // Registered before the box opens; the handler takes its text and accepts, so the hover
        // returns.
        testsupport::onModal<QMessageBox>([&](QMessageBox* box) {
            said = box->text();
            box->accept();
        });
        mouse(main, QEvent::MouseMove, QPoint(4, line), Qt::ControlModifier);
        QCOMPARE(said, QStringLiteral("ProcClock = 16.000MHz\nPeriphClock2 = 0.000kHz\nPeriphClock4 = 0.000kHz"));

        // The Declarations window lists a record's fields.
        const tSymbDef* sample = m_form->subsystems().symbols->Database(0).findGlobal("TSample");
        QVERIFY(sample);
        QStringList listed;
        testsupport::onModal<TParamDlg>([&](TParamDlg* dlg) {
            listed = dlg->Memo()->toPlainText().split('\n');
            dlg->close();
        });
        QVERIFY(m_form->subsystems().navigation->ShowDeclaration(*sample, true));
        // The first two lines of the memo are skipped; the record name and its fields follow in
        // declaration order.
        QCOMPARE(listed.mid(2), QStringList({"TSample", "  Value : Word", "  Mode : Enum", "  Name : String"}));
    }

    void completionAndRecordItems()
    {
        TSourceEditor* main = current();
        TCompletionController* completion = m_form->subsystems().completion;
        QCompleter* completer = completion->Completion()->Completer();
        const int line = find(main, "EnableInts;").y();

        // Ctrl+Space offers the routines that begin with the typed text, name column first.
        typeLine(main, line, "  Leds");
        // The caret is still after "Leds" from typeLine, so the prefix is "Leds".
        QTest::keyClick(main, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(completer->popup()->isVisible());
        QStringList offered;
        // Each row is made current to read its insert text, not the text shown; the list is sorted
        // because the popup's order is not checked.
        for (int row = 0; row < completer->completionCount(); ++row) {
            completer->setCurrentRow(row);
            offered << completer->currentIndex().data(TCompletionPopup::InsertTextRole).toString();
        }
        offered.sort();
        QCOMPARE(offered, QStringList({"LedsInit", "LedsOn", "LedsState"}));
        // Typing narrows the list; Enter puts in the name.
        QTest::keyClick(completer->popup(), Qt::Key_O);
        // Retried, since the list may narrow only after the key event has been handled.
        QTRY_COMPARE(completer->completionCount(), 1);
        QTest::keyClick(completer->popup(), Qt::Key_Return);
        QCOMPARE(main->lineAt(line), QStringLiteral("  LedsOn"));

        // "." after a record variable: its fields, sorted; two letters pick "Name", which is
        // put in after one ".".
        typeLine(main, line, "  Last");
        QStringList fields;
        QString caption;
        // The dialog opens as a modal from the "." key below, so the handler has to be in place
        // first.
        testsupport::onModal<TRecordDlg>([&](TRecordDlg* dlg) {
            caption = dlg->windowTitle();
            for (int row = 0; row < dlg->ListBox()->count(); ++row)
                fields << dlg->ListBox()->item(row)->text();
            QTest::keyClicks(dlg->ListBox(), "nz"); // "NZ" matches nothing: "z" is dropped
            // With "n" kept, "a" makes "na", which picks "Name".
            QTest::keyClick(dlg->ListBox(), Qt::Key_A);
            QTest::keyClick(dlg->ListBox(), Qt::Key_Return);
        });
        QTest::keyClick(main, Qt::Key_Period);
        QCOMPARE(caption, QStringLiteral("Record Items for [Last]"));
        QCOMPARE(fields, QStringList({"Mode", "Name", "Value"}));
        // Exactly one "." ends up before the field name, not two.
        QCOMPARE(main->lineAt(line), QStringLiteral("  Last.Name"));

        // Ctrl+Space after "." does the same without the list; a pointer to a record lists too.
        typeLine(main, line, "  Current^.");
        testsupport::onModal<TRecordDlg>([&](TRecordDlg* dlg) {
            caption = dlg->windowTitle();
            // Row 2 of the sorted fields Mode, Name, Value is "Value".
            dlg->ListBox()->setCurrentRow(2);
            dlg->PickSelected();
        });
        QTest::keyClick(main, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(caption, QStringLiteral("Record Items for [Current^]"));
        QCOMPARE(main->lineAt(line), QStringLiteral("  Current^.Value"));
        // Ctrl+Space after "." opens the record dialog, not the completion popup.
        QVERIFY(!completer->popup()->isVisible());
    }

    void functionListsAndHelp()
    {
        TCompletionController* completion = m_form->subsystems().completion;
        QMenu* info = m_form->menu("InfoMenu");
        // Emitted by hand so the menu updates its items' enabled state without being opened.
        emit info->aboutToShow();
        QVERIFY(m_form->action("FuncListItem")->isEnabled());

        QStringList lines;
        QString caption;
        testsupport::onModal<TFuncDialog>([&](TFuncDialog* dlg) {
            caption = dlg->windowTitle();
            lines = dlg->Lines();
            dlg->close();
        });
        QVERIFY(m_form->runCommand("FuncListItem"));
        QCOMPARE(caption, QStringLiteral("Torvex System/Library/Driver Functions [AVR]"));
        QVERIFY(lines.contains("  function Abs(x: Integer): Integer;"));
        // The project's interrupts follow under their heading.
        const qsizetype heading = lines.indexOf("  List of all possible Interrupts [AVR]");
        QVERIFY(heading > 0);
        // The interrupt entries start two lines under the heading.
        QVERIFY(lines.value(heading + 2).startsWith("  Interrupt "));

        testsupport::onModal<TFuncDialog>([&](TFuncDialog* dlg) {
            lines = dlg->Lines();
            dlg->close();
        });
        // Lists the routines of the project's units, so LedsOn from Leds.pas is among them.
        QVERIFY(m_form->runCommand("UserFunctions1"));
        QVERIFY(lines.contains("      Procedure LedsOn(mask: Byte);"));

        // Without the compiler's compiled help the command says so.
        QString said;
        testsupport::onModal<QMessageBox>([&](QMessageBox* box) {
            said = box->text();
            box->accept();
        });
        // At this point no .chm file exists in the program folder.
        completion->CompletionHelp("LedsOn");
        QVERIFY2(said.contains("No compiled help for \"LedsOn\""), qPrintable(said));
    }

    void reservedWordsPrintingAndHelpPrograms()
    {
        TCompletionController* completion = m_form->subsystems().completion;
        QStringList lines;
        testsupport::onModal<TFuncDialog>([&](TFuncDialog* dlg) {
            lines = dlg->Lines();
            dlg->close();
        });
        QVERIFY(m_form->runCommand("SystemreservedWords1"));
        // The title, a rule of 32 dashes, then the first word.
        QCOMPARE(lines.mid(0, 3), QStringList({"  List of all Torvex reserved words", "  " + QString(32, '-'), "  Abs "}));

        // The PDF is only checked when pdftotext is there to extract its text.
        if (testsupport::havePdfToText()) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_dir->path() + "/words.pdf");
            // Prints the list the function dialog last showed, the reserved words.
            QVERIFY(completion->FuncDialog()->PrintTo(printer));
            QVERIFY(testsupport::pdfPages(m_dir->path() + "/words.pdf").value(0).contains("List of all Torvex reserved words"));
        }

        // With the compiler's compiled help the help programs are started; a missing one is named.
        QFile chm(m_dir->path() + "/Pelmor.chm");
        QVERIFY(chm.open(QIODevice::WriteOnly));
        chm.close();
        TIniEditor control(m_dir->path() + "/Pelmor.Ctrl", TFileLocation::PathInFileName);
        QVERIFY(control.WriteStr("Controls", "HelpFile", m_dir->path() + "/Pelmor.hlp"));
        // Read again so the new HelpFile entry takes effect.
        m_form->subsystems().build->ReadControlFile();
        QList<QStringList> started;
        // Replaced by a recorder that returns true, so no process is started and each call's
        // program and arguments are kept.
        completion->StartProgram = [&](const QString& program, const QStringList& args) {
            started << (QStringList(program) + args);
            return true;
        };
        // A path with no file, so the message must name the "HelpViewer" key and nothing is
        // started.
        QVERIFY(m_form->MainIni().WriteStr("Tools", "HelpViewer", m_dir->path() + "/no-viewer"));
        QString said;
        testsupport::onModal<QMessageBox>([&](QMessageBox* box) {
            said = box->text();
            box->accept();
        });
        completion->CompletionHelp("LedsOn");
        QVERIFY2(said.contains("No help program found") && said.contains("\"HelpViewer\""), qPrintable(said));
        QVERIFY(started.isEmpty());

        // The test executable itself, only as an existing file; it is never run, since
        // StartProgram only records.
        const QString program = QCoreApplication::applicationFilePath();
        QVERIFY(m_form->MainIni().WriteStr("Tools", "HelpViewer", program));
        QVERIFY(m_form->MainIni().WriteStr("Tools", "KeywordHelp", program));
        completion->CompletionHelp("LedsOn");
        TSourceEditor* main = current();
        const QPoint ticks = find(main, "Inc(Ticks)") + QPoint(5, 0);
        main->setCaret(ticks.y(), ticks.x());
        // HelpSyntax reads the word at the caret of the focused editor, so focus is waited for.
        m_form->activateWindow();
        main->setFocus();
        QTRY_VERIFY(main->hasFocus());
        QVERIFY(m_form->runCommand("HelpSyntax"));
        const QString twin = m_dir->path() + "/Pelmor.chm";
        // First the viewer with the topic path inside the .chm, then keyword help with "-#klink",
        // the word at the caret and the .chm.
        QCOMPARE(started, (QList<QStringList>{{program, twin + "::/LedsOn.htm"}, {program, "-#klink", "Ticks", twin}}));
    }
};

QTEST_MAIN(TstNavigation)
#include "tst_navigation.moc"
