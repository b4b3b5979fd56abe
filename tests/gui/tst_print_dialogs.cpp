// Page setup, header/footer page, preview dialog and the print commands, offscreen.
#include "print/ui/HeaderFooterPage.h"
#include "print/ui/PrintController.h"
#include "print/ui/PrintPreviewView.h"
#include "print/ui/TPageSetupDlg.h"
#include "print/ui/TPrintPreviewDlg.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include "PdfText.h"

using namespace print;


class TstPrintDialogs : public QObject {
    Q_OBJECT
private slots:
    void unitSwitchConvertsTheShownDistances();
    void invalidNumberStopsAtThatFieldAndAppliesTheRest();
    void defaultValuesResetTheSetupAtOnce();
    void headerFooterPageRoundTripsItemsAndFonts();
    void emptiedFooterFieldsLeaveNoItems();
    void toolbarInsertsMacrosAndSwitchesLineStyles();
    void previewStepsPagesZoomsAndShowsSelection();
    void printCommandPrintsAllARangeOrTheSelection();

private:
    // Text of the last message box closed by expectMessage's timer; it stays empty when no modal
    // box is up as the timer fires.
    QString m_lastMessage;
    // Call this before the step that opens a modal message box: the zero-delay timer only fires
    // once that box's own event loop runs, then records its text and closes it with done(0) so the
    // blocked call returns.
    void expectMessage()
    {
        m_lastMessage.clear();
        QTimer::singleShot(0, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                m_lastMessage = box->text();
                box->done(0);
            }
        });
    }
};

void TstPrintDialogs::unitSwitchConvertsTheShownDistances()
{
    PrintSetup setup;
    // 25.4 mm is exactly one inch, so switching the units to inches must show 1.
    setup.margins.setValue(TPrintMargins::Left, 25.4);
    TPageSetupDlg dlg;
    dlg.LoadFrom(&setup);
    QCOMPARE(dlg.distanceField(TPrintMargins::Left)->text(), QStringLiteral("25.4"));
    // Changing the unit combo converts every shown distance field in place.
    dlg.findChild<QComboBox*>(QStringLiteral("CBUnits"))->setCurrentIndex(UnitInches);
    QCOMPARE(dlg.distanceField(TPrintMargins::Left)->text(), QStringLiteral("1"));
    QCOMPARE(setup.margins.UnitSystem(), int(UnitMillimetres)); // the engine changes only on OK
    // Typed in inches: 2 in × 25.4 = 50.8 mm once the unit is switched back, and Apply stores that
    // millimetre value.
    dlg.distanceField(TPrintMargins::Right)->setText(QStringLiteral("2"));
    dlg.findChild<QComboBox*>(QStringLiteral("CBUnits"))->setCurrentIndex(UnitMillimetres);
    QCOMPARE(dlg.distanceField(TPrintMargins::Right)->text(), QStringLiteral("50.8"));
    QVERIFY(dlg.Apply());
    QCOMPARE(setup.margins.millimetres(TPrintMargins::Right), 50.8);
}

void TstPrintDialogs::invalidNumberStopsAtThatFieldAndAppliesTheRest()
{
    PrintSetup setup;
    TPageSetupDlg dlg;
    dlg.show();
    dlg.LoadFrom(&setup);
    dlg.distanceField(TPrintMargins::Left)->setText(QStringLiteral("30"));
    // Fields are applied in order: Left takes 30, Top fails to parse, and Bottom after it is not
    // read.
    dlg.distanceField(TPrintMargins::Top)->setText(QStringLiteral("abc"));
    dlg.distanceField(TPrintMargins::Bottom)->setText(QStringLiteral("40"));
    // The checkboxes are found by their captions; if a caption changes, none is checked and the
    // checks on MirrorMargins and Wrap fail.
    for (QCheckBox* c : dlg.findChildren<QCheckBox*>())
        if (c->text() == QLatin1String("Wrap lines") || c->text() == QLatin1String("Mirror margins"))
            c->setChecked(true);
    expectMessage();
    // Apply fails and shows the message, yet the margin before the bad field and the checkbox
    // options are still written, as the checks below show.
    QVERIFY(!dlg.Apply());
    QCOMPARE(m_lastMessage, QStringLiteral("Invalid number!"));
    QCOMPARE(setup.margins.millimetres(TPrintMargins::Left), 30.0);
    // Top keeps the default 25 mm because its text was invalid.
    QCOMPARE(setup.margins.millimetres(TPrintMargins::Top), 25.0);
    QCOMPARE(setup.margins.millimetres(TPrintMargins::Bottom), 25.0); // later fields keep theirs
    QVERIFY(setup.margins.MirrorMargins);
    QVERIFY(setup.options.Wrap);
}

void TstPrintDialogs::defaultValuesResetTheSetupAtOnce()
{
    PrintSetup setup;
    setup.options.Copies = 7;
    setup.options.LineNumbers = true;
    setup.margins.setMillimetres(TPrintMargins::Left, 40);
    setup.prnFontSize = 8;
    TPageSetupDlg dlg;
    dlg.LoadFrom(&setup);
    // The Default button writes the defaults into the loaded setup at once, so the reject below
    // does not undo them.
    dlg.findChild<QPushButton*>(QStringLiteral("DefaultBtn"))->click();
    dlg.reject();
    QCOMPARE(setup.options, PrintOptions {});
    QCOMPARE(setup.margins.millimetres(TPrintMargins::Left), 25.0);
    // The default header has six items.
    QCOMPARE(setup.header.items().size(), 6);
    // The printer font size is not part of the reset: both the setup and the dialog still hold 8.
    QCOMPARE(setup.prnFontSize, 8);
    QCOMPARE(dlg.PrinterFontSize(), 8);
    // The reset field shows 25 mm with no decimal part.
    QCOMPARE(dlg.distanceField(TPrintMargins::Left)->text(), QStringLiteral("25"));
}

void TstPrintDialogs::headerFooterPageRoundTripsItemsAndFonts()
{
    THeaderFooter header(THeaderFooter::HeaderKind), footer(THeaderFooter::FooterKind);
    header.setDefaults();
    footer.setDefaults();
    HeaderFooterPage page;
    // load copies both bands into the rich-text fields; the default header's left field holds two
    // lines, the first one bold.
    page.load(header, footer);
    auto* left = page.findChild<QTextEdit*>(QStringLiteral("REHeaderLeft"));
    QCOMPARE(left->toPlainText(), QStringLiteral("Nordax\nFile: $TITLE$"));
    QVERIFY(QTextCursor(left->document()->begin()).blockCharFormat().font().bold());

    // Fresh, empty bands: apply must rebuild every item and the frame types from the fields alone.
    THeaderFooter h2(THeaderFooter::HeaderKind), f2(THeaderFooter::FooterKind);
    page.apply(h2, f2);
    QCOMPARE(h2.FrameTypes, int(ftBox | ftShaded));
    QCOMPARE(f2.FrameTypes, int(ftLine));
    // Item order may differ after a round trip, so both sides are compared as sorted text.
    const auto stored = [](const THeaderFooter& hf) {
        QStringList s;
        for (const THeaderFooterItem& i : hf.items())
            s << ItemToText(i);
        s.sort();
        return s;
    };
    QCOMPARE(stored(h2), stored(header));
    QCOMPARE(stored(f2), stored(footer));
}

void TstPrintDialogs::emptiedFooterFieldsLeaveNoItems()
{
    THeaderFooter header(THeaderFooter::HeaderKind), footer(THeaderFooter::FooterKind);
    footer.setDefaults();
    HeaderFooterPage page;
    page.load(header, footer);
    // Only the footer had items; clearing its three fields must leave it with none, and the
    // header, empty on load, stays empty.
    for (const char* name : {"REFooterLeft", "REFooterCenter", "REFooterRight"})
        page.findChild<QTextEdit*>(QLatin1String(name))->clear();
    page.apply(header, footer);
    QVERIFY(footer.items().isEmpty());
    QVERIFY(header.items().isEmpty());
}

void TstPrintDialogs::toolbarInsertsMacrosAndSwitchesLineStyles()
{
    THeaderFooter header(THeaderFooter::HeaderKind), footer(THeaderFooter::FooterKind);
    footer.setDefaults();
    HeaderFooterPage page;
    page.load(header, footer);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* right = page.findChild<QTextEdit*>(QStringLiteral("REFooterRight"));
    auto* pageNumber = page.findChild<QToolButton*>(QStringLiteral("InsertPAGENUMBER"));
    auto* bold = page.findChild<QToolButton*>(QStringLiteral("BoldBtn"));
    QVERIFY(pageNumber && bold);
    // Focus on a control that is not a text field disables the macro buttons; QTRY waits until the
    // focus events have been processed.
    page.findChild<QCheckBox*>(QStringLiteral("HeaderMirrorBox"))->setFocus();
    QTRY_VERIFY(!pageNumber->isEnabled());
    // Focusing a field enables the buttons again and makes it the current field that the toolbar
    // acts on.
    right->setFocus();
    QTRY_VERIFY(pageNumber->isEnabled());
    QCOMPARE(page.currentField(), right);

    // Appends " p" to the field's default text and leaves the caret at the end with nothing
    // selected.
    QTextCursor c = right->textCursor();
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral(" p"));
    right->setTextCursor(c);
    const int caret = c.position();
    pageNumber->click();
    bold->click();
    // $PAGENUM$ is 9 characters, so the caret sits right after the inserted macro.
    QCOMPARE(right->textCursor().position(), caret + 9); // caret back, nothing selected
    QVERIFY(!right->textCursor().hasSelection());

    page.apply(header, footer);
    // The footer still has two items; index 1 holds the right field, with the appended text, bold
    // style and size 6.
    QCOMPARE(footer.items().size(), 2);
    const THeaderFooterItem& item = footer.items().at(1);
    QCOMPARE(item.text, QStringLiteral("$PAGENUM$/$PAGECOUNT$ p$PAGENUM$"));
    QCOMPARE(item.font.style, int(PrintFont::Bold));
    QCOMPARE(item.font.size, 6);
}

void TstPrintDialogs::previewStepsPagesZoomsAndShowsSelection()
{
    TPrintPreviewDlg dlg;
    QFile f(QStringLiteral(QUARN_FIXTURES "/print/Sample.pas"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    dlg.Editor()->setText(QString::fromUtf8(f.readAll()));
    // Rows 8 to 10 are selected, which gives the three selected lines checked further down.
    dlg.Editor()->setSelection(8, 0, 10, 3);
    // The setup is reset before the editor is attached and the dialog shown, so the three-page
    // count below comes from the default layout.
    dlg.engine().setup().resetToDefaults();
    dlg.engine().AttachEditor(dlg.Editor());
    dlg.engine().SetSelectedOnly(true);
    dlg.resize(900, 700);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(!dlg.engine().SelectedOnly()); // showing starts with the entire pages
    auto* view = dlg.view();
    QCOMPARE(view->pageCount(), 3);
    // The page panel is read as the dialog's second QLabel, so adding a label before it changes
    // what this returns.
    const auto panel = [&] { return dlg.findChildren<QLabel*>().value(1)->text(); };
    QCOMPARE(panel(), QStringLiteral(" Page: 1"));
    dlg.findChild<QToolButton*>(QStringLiteral("LastPageBtn"))->click();
    QCOMPARE(view->page(), 3);
    // Next on the last page stays on page 3.
    dlg.findChild<QToolButton*>(QStringLiteral("NextPageBtn"))->click();
    QCOMPARE(view->page(), 3);
    QCOMPARE(panel(), QStringLiteral(" Page: 3"));
    dlg.findChild<QToolButton*>(QStringLiteral("PrevPageBtn"))->click();
    QCOMPARE(panel(), QStringLiteral(" Page: 2"));

    // Zooming in leaves whole-page mode for a percentage of 125; zooming out from there gives 94,
    // not 100.
    dlg.findChild<QToolButton*>(QStringLiteral("ZoomInBtn"))->click();
    QCOMPARE(view->scaleMode(), PrintPreviewView::Percent);
    QCOMPARE(view->scalePercent(), 125);
    dlg.findChild<QToolButton*>(QStringLiteral("ZoomOutBtn"))->click();
    QCOMPARE(view->scalePercent(), 94);
    dlg.findChild<QToolButton*>(QStringLiteral("ZoomFullBtn"))->click();
    QCOMPARE(view->scaleMode(), PrintPreviewView::WholePage);

    // The selection button is enabled because the editor has a selection; pressing it lays the
    // engine out on just those three lines, which fit on one page.
    auto* select = dlg.findChild<QToolButton*>(QStringLiteral("SelectPrintBtn"));
    QVERIFY(select->isEnabled());
    select->click();
    QVERIFY(dlg.engine().SelectedOnly());
    QCOMPARE(dlg.engine().Lines().size(), 3);
    QCOMPARE(view->pageCount(), 1);
    // Going back to the whole text restores three pages.
    dlg.findChild<QToolButton*>(QStringLiteral("NonSelectPrintBtn"))->click();
    QCOMPARE(view->pageCount(), 3);

    // Optional screenshot of the final dialog, saved only when QUARN_PREVIEW_SHOT names a file.
    if (!qEnvironmentVariableIsEmpty("QUARN_PREVIEW_SHOT"))
        dlg.grab().save(qEnvironmentVariable("QUARN_PREVIEW_SHOT"));
}

void TstPrintDialogs::printCommandPrintsAllARangeOrTheSelection()
{
    // Printed pages are read back with pdftotext, so without it the test is skipped.
    if (!testsupport::havePdfToText())
        QSKIP("pdftotext (poppler-utils) is not installed; scripts/setup installs it");
    // The fixture is copied so the controller gets a real file name inside a temporary directory.
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("Sample.pas"));
    QVERIFY(QFile::copy(QStringLiteral(QUARN_FIXTURES "/print/Sample.pas"), source));
    QWidget main;
    QsciScintilla editor(&main);
    QFile f(source);
    QVERIFY(f.open(QIODevice::ReadOnly));
    editor.setText(QString::fromUtf8(f.readAll()));
    // An edit that is not on disk: the first page must show it, so the editor's text is what gets
    // printed. It also moves every original line down one row.
    editor.insertAt(QStringLiteral("{ unsaved change }\n"), 0, 0);
    QString fileName = source;
    PrintHost host;
    // The host callbacks give the controller its editor, file name and project name; fileName is
    // captured by reference so the test can rename it later.
    host.currentEditor = [&] { return &editor; };
    host.currentFileName = [&] { return fileName; };
    host.projectName = [] { return QStringLiteral("Blinker"); };
    PrintController controller(&main, host);
    controller.engine().setup().resetToDefaults();

    PrintChoice next;
    int offeredPages = 0;
    bool offeredSelection = false;
    // Stands in for the range dialog: records the page count and whether a selection was offered,
    // and answers with the choice held in next.
    controller.askPrintRange = [&](int pages, bool sel) {
        offeredPages = pages;
        offeredSelection = sel;
        return next;
    };
    // The preview dialog's printer is the one the print command uses, so sending it to PDF
    // captures every job.
    QPrinter& printer = controller.previewDialog()->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(300);
    int n = 0;
    // Each job writes to a new numbered file; a job that prints nothing leaves no file and yields
    // an empty list.
    const auto print = [&](PrintChoice choice) {
        const QString pdf = dir.filePath(QStringLiteral("job%1.pdf").arg(++n));
        printer.setOutputFileName(pdf);
        next = choice;
        controller.PrintItemClick();
        return QFile::exists(pdf) ? testsupport::pdfPages(pdf) : QStringList();
    };

    QStringList pages = print({PrintChoice::AllPages});
    QCOMPARE(offeredPages, 3);
    QVERIFY(!offeredSelection);
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages[0].contains(QLatin1String("{ unsaved change }"))); // the editor's text, not the file
    QVERIFY(pages[0].contains(QLatin1String("File: Sample.pas")));

    // Printing pages 2 to 3 gives two pages, the first still headed with its number in the whole
    // document.
    pages = print({PrintChoice::PageRange, 2, 3});
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].contains(QLatin1String("Page: 2 of 3")));

    // After the inserted line, the file's first line sits on row 1, so rows 1 to 2 select it and
    // the next one, leaving out the inserted line.
    editor.setSelection(1, 0, 2, 5);
    pages = print({PrintChoice::Selection});
    QVERIFY(offeredSelection);
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].contains(QLatin1String("Program Sample;")));
    QVERIFY(!pages[0].contains(QLatin1String("unsaved change")));
    QVERIFY(!pages[0].contains(QLatin1String("Var")));

    // A cancelled range writes no file.
    QVERIFY(print({PrintChoice::Cancel}).isEmpty());
    // For this file name the range question is never asked, so offeredPages stays at the 0 set
    // here.
    fileName = dir.filePath(QStringLiteral("NONAME1.pas"));
    offeredPages = 0;
    QVERIFY(print({PrintChoice::AllPages}).isEmpty());
    QCOMPARE(offeredPages, 0); // an unnamed file is not printed at all
}

QTEST_MAIN(TstPrintDialogs)
#include "tst_print_dialogs.moc"
