// The File menu's print command through the real main window: settings read at start, a
// Pascal page printed to PDF, settings written back at close.
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "print/ui/PrintController.h"
#include "print/ui/TPrintEngine.h"
#include "print/ui/TPrintPreviewDlg.h"
#include "print/ui/TPrintSubsystem.h"
#include "editor/ui/TSourceEditor.h"
#include "shell/ui/TIdeMainForm.h"

#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "PdfText.h"

class TstPrintMainWindow : public QObject {
    Q_OBJECT
private slots:
    void printItemPrintsTheCurrentPageWithStoredSettings();
};

void TstPrintMainWindow::printItemPrintsTheCurrentPageWithStoredSettings()
{
    if (!testsupport::havePdfToText())
        QSKIP("pdftotext (poppler-utils) is not installed; scripts/setup installs it");
    QTemporaryDir dir;
    // The program directory points at the temporary one, so the main window reads and writes its
    // settings file there.
    kit::setProgramDirForTesting(dir.path());
    TIniEditor ini(dir.filePath(QStringLiteral("QUARN.ini")), TFileLocation::PathInFileName);
    // These settings are written before the window exists, so LoadSettings picks them up.
    ini.WriteBool(QStringLiteral("Printer"), QStringLiteral("LineNumbers"), true);
    // The stored \. comes out as / on paper ("Head Sample.pas / 2"), since / separates the item's
    // fields.
    ini.WriteStr(QStringLiteral("PrintHeader"), QStringLiteral("0"), QStringLiteral("Head $TITLE$ \\. $PAGENUM$/1/0/-42/Arial/0/300/10/0/1/0"));

    auto form = std::make_unique<TIdeMainForm>();
    form->LoadSettings({});
    TPrintSubsystem* printing = form->subsystems().print;
    QVERIFY(printing);
    PrintController& controller = printing->controller();
    QVERIFY(controller.engine().setup().options.LineNumbers);

    const QString file = dir.filePath(QStringLiteral("Sample.pas"));
    QVERIFY(QFile::copy(QStringLiteral(QUARN_FIXTURES "/print/Sample.pas"), file));
    auto* editor = new TSourceEditor; // the window's current editor is always the workspace's editor control
    editor->setProperty("FileName", file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    editor->setText(QString::fromUtf8(f.readAll()));
    editor->setModified(false); // the file as it is on disk: closing asks nothing
    form->ConfigureEditor(editor, true); // the editor font of the options, as a new page gets
    QTabWidget* pages = form->PageControl(0);
    pages->setCurrentIndex(pages->addTab(editor, QStringLiteral("Sample.pas")));

    QPrinter& printer = controller.previewDialog()->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(300);
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    printer.setOutputFileName(pdf);
    // Answers the range question with page 2 through the last one, so two pages print.
    controller.askPrintRange = [](int pages, bool) { return PrintChoice {PrintChoice::PageRange, 2, pages}; };
    QVERIFY(form->runCommand(QStringLiteral("PrintItem")));

    const QStringList text = testsupport::pdfPages(pdf);
    QCOMPARE(text.size(), 2);
    QVERIFY(text[0].contains(QLatin1String("Head Sample.pas / 2")));
    QVERIFY(text[0].contains(QLatin1String("33: ||PRINTER ON")));
    QVERIFY(text[1].contains(QLatin1String("Printed by ...")));

    // Closing writes the settings back: LineNumbers stays true, the footer is stored in the same
    // item format, and PrnFontSize is written as -1.
    form->CloseAllProjects();
    QVERIFY(ini.ReadBool(QStringLiteral("Printer"), QStringLiteral("LineNumbers"), false));
    QCOMPARE(ini.ReadStr(QStringLiteral("PrintFooter"), QStringLiteral("0"), QString()),
             QStringLiteral("Printed by .../1/0/-42/Arial/0/300/10/0/1/0"));
    QCOMPARE(ini.ReadInt(QStringLiteral("Editor"), QStringLiteral("PrnFontSize"), 0), -1);
    // The form is destroyed while the program directory still points at the temporary one.
    form.reset();
    kit::setProgramDirForTesting(QString());
}

QTEST_MAIN(TstPrintMainWindow)
#include "tst_print_mainwindow.moc"
