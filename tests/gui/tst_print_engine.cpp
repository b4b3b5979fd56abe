// Prints a sample source to PDF through the engine and reads the pages back with pdftotext.
#include "print/ui/TPrintEngine.h"

#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include "PdfText.h"

namespace {

// Text of the sample fixture, or an empty string when the file cannot be opened; initTestCase
// stops on that case.
QString sampleText()
{
    QFile f(QStringLiteral(QUARN_FIXTURES "/print/Sample.pas"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Pages of a PDF as text; pdftotext ends every page with a form feed.

// Words are identifiers; "Begin" and "End" come out bold red, the way a reserved word would.
class WordHighlighter : public print::TPrintHighlighter {
public:
    // The range state is a plain number that starts at 9 and resets to 9.
    void ResetRange() override { m_range = 9; }
    int GetRange() const override { return m_range; }
    void SetRange(int r) override { m_range = r; }
    // Loads a line and reads its first token at once, so GetToken is valid right after SetLine.
    void SetLine(const QString& text, int) override { m_line = text; m_pos = 0; Next(); }
    // End of line is reached once the current token starts at the line's end, which is where Next
    // leaves m_start when the text runs out.
    bool GetEol() const override { return m_start >= m_line.size(); }
    // A token is either a run of letters and digits or a run of any other characters; "Begin x;"
    // yields "Begin", " ", "x" and ";".
    void Next() override
    {
        m_start = m_pos;
        if (m_pos >= m_line.size())
            return;
        const bool word = m_line.at(m_pos).isLetterOrNumber();
        while (m_pos < m_line.size() && m_line.at(m_pos).isLetterOrNumber() == word)
            ++m_pos;
    }
    QString GetToken() const override { return m_line.mid(m_start, m_pos - m_start); }
    int GetTokenPos() const override { return m_start; }
    bool GetTokenAttribute(print::TokenStyle* s) const override
    {
        const QString t = GetToken();
        if (t != QLatin1String("Begin") && t != QLatin1String("End"))
            return false;
        // The colour test expects reddish pixels from this value, so the engine reads its lowest
        // byte as red.
        s->foreground = 0x0000FF;
        s->style = print::PrintFont::Bold;
        return true;
    }

private:
    QString m_line;
    int m_pos = 0, m_start = 0, m_range = 9;
};

// Counts clearly red pixels: red above 150 with green and blue both under 90, so black text and
// grey edges are not counted.
int countReddish(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            n += c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    return n;
}

} // namespace

class TstPrintEngine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void printsTheSampleWithDirectivesHeaderAndNumbers();
    void copiesRepeatThePageRange();
    void selectionPrintsItsWholeLinesNumberedFromOne();
    void syntaxPrintUsesTokenColoursOnlyWithColorsOn();
    void longLinesWrapOrAreCut();

private:
    QString printToPdf(int first, int last);

    QTemporaryDir m_dir;
    QsciScintilla* m_editor = nullptr;
    TPrintEngine m_engine;
};

void TstPrintEngine::initTestCase()
{
    if (!testsupport::havePdfToText())
        QSKIP("pdftotext (poppler-utils) is not installed; scripts/setup installs it");
    QVERIFY(!sampleText().isEmpty());
}

void TstPrintEngine::init()
{
    // Each test gets a new editor with a fixed monospace font, so page breaks and characters per
    // line do not depend on an earlier test.
    delete m_editor;
    m_editor = new QsciScintilla;
    QFont mono(QStringLiteral("DejaVu Sans Mono"), 10);
    m_editor->setFont(mono);
    m_editor->setText(sampleText());
    // The engine is replaced with a default one and its setup reset; Title and Project feed the
    // header's file and project text, and the editor is attached last.
    m_engine = TPrintEngine();
    m_engine.setup().resetToDefaults();
    m_engine.Title = QStringLiteral("Sample.pas");
    m_engine.Project = QStringLiteral("Blinker");
    m_engine.AttachEditor(m_editor);
}

QString TstPrintEngine::printToPdf(int first, int last)
{
    // The static counter gives each PDF a name of its own within the run.
    static int n = 0;
    const QString pdf = m_dir.filePath(QStringLiteral("out%1.pdf").arg(++n));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The printer is set only for this job and cleared afterwards, so the engine keeps no pointer
    // to the local printer.
    m_engine.setPrinter(&printer);
    // QVERIFY returns from the function it sits in on failure; the lambda lets it be used in a
    // function that returns a QString.
    [&] { QVERIFY(m_engine.PrintPages(printer, first, last)); }();
    m_engine.setPrinter(nullptr);
    return pdf;
}

void TstPrintEngine::printsTheSampleWithDirectivesHeaderAndNumbers()
{
    m_engine.setup().options.LineNumbers = true;
    // A range of 1 to -1 prints through to the last page.
    const QStringList pages = testsupport::pdfPages(printToPdf(1, -1));
    QCOMPARE(pages.size(), 3); // two eject lines
    QVERIFY(pages[0].contains(QLatin1String("Page: 1 of 3")));
    QVERIFY(pages[0].contains(QLatin1String("File: Sample.pas")));
    QVERIFY(pages[0].contains(QLatin1String("Blinker")));
    QVERIFY(pages[0].contains(QLatin1String("1: Program Sample;")));
    QVERIFY(pages[0].contains(QLatin1String("31: ||PRINTER EJECT"))); // ends its page
    QVERIFY(pages[1].contains(QLatin1String("32: ||PRINTER OFF")));
    QVERIFY(pages[1].contains(QLatin1String("33: ||PRINTER ON"))); // numbering runs on
    // The line between ||PRINTER OFF and ||PRINTER ON is left out, and the next printed line takes
    // 33, straight after 32.
    QVERIFY(!pages.join(QString()).contains(QLatin1String("SecretValue")));
    QVERIFY(pages[2].contains(QLatin1String("Writeln('done');")));
    QVERIFY(pages[2].contains(QLatin1String("Printed by ...")));
    QVERIFY(pages[2].contains(QLatin1String("3/3")));
}

void TstPrintEngine::copiesRepeatThePageRange()
{
    m_engine.setup().options.Copies = 2;
    const QStringList pages = testsupport::pdfPages(printToPdf(2, 3));
    // Two copies of pages 2 to 3 come out as the whole range twice (2, 3, 2, 3), not as each page
    // doubled.
    QCOMPARE(pages.size(), 4);
    const char* expected[] = {"Page: 2 of 3", "Page: 3 of 3", "Page: 2 of 3", "Page: 3 of 3"};
    for (int i = 0; i < 4; ++i)
        QVERIFY2(pages[i].contains(QLatin1String(expected[i])), expected[i]);
}

void TstPrintEngine::selectionPrintsItsWholeLinesNumberedFromOne()
{
    m_editor->setSelection(31, 3, 34, 2); // "||PRINTER OFF" .. "Procedure StepTwo0;"
    m_engine.AttachEditor(m_editor);
    m_engine.SetSelectedOnly(true);
    m_engine.setup().options.LineNumbers = true;
    // The selection starts and ends mid-line, yet rows 31 to 34 are taken whole: four lines.
    QCOMPARE(m_engine.Lines().size(), 4);
    const QStringList pages = testsupport::pdfPages(printToPdf(1, -1));
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].contains(QLatin1String("1: ||PRINTER OFF")));
    // In selection mode the line after ||PRINTER OFF is printed, unlike in the full print.
    QVERIFY(pages[0].contains(QLatin1String("2: Const SecretValue = 42;")));
    QVERIFY(pages[0].contains(QLatin1String("4: Procedure StepTwo0;")));
    QVERIFY(!pages[0].contains(QLatin1String("Program Sample")));
}

void TstPrintEngine::syntaxPrintUsesTokenColoursOnlyWithColorsOn()
{
    WordHighlighter h;
    m_engine.AttachEditor(m_editor, &h);
    QCOMPARE(m_engine.CountPages(), 3);
    // Renders page 3 at a quarter of the printable size; PrepareLayout runs on every call so the
    // Colors change below takes effect.
    const auto render = [&] {
        m_engine.PrepareLayout();
        const print::PrinterInfo info = m_engine.printerInfo();
        QImage img(info.printableWidth / 4, info.printableHeight / 4, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.scale(0.25, 0.25);
        m_engine.RenderPage(p, 3);
        return img;
    };
    QVERIFY(countReddish(render()) > 20);
    // With colours off, the same page has no red pixels at all.
    m_engine.setup().options.Colors = false;
    QCOMPARE(countReddish(render()), 0);
}

void TstPrintEngine::longLinesWrapOrAreCut()
{
    m_editor->setText(QString(200, 'x') + QStringLiteral("\nEND\n"));
    m_engine.AttachEditor(m_editor);
    m_engine.setup().header.ClearItems();
    m_engine.setup().footer.ClearItems();
    // maxChars is read after CountPages has laid out the page; header and footer were cleared just
    // before so they take no room.
    const int m = [&] { m_engine.CountPages(); return m_engine.maxChars(); }();
    QVERIFY(m > 20 && m < 200);

    QStringList lines = testsupport::pdfPages(printToPdf(1, -1)).value(0).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.value(0).trimmed(), QString(m, 'x')); // cut after M characters

    m_engine.setup().options.Wrap = true;
    lines = testsupport::pdfPages(printToPdf(1, -1)).value(0).split('\n', Qt::SkipEmptyParts);
    QString joined;
    // Wrapping needs ceil(200 / m) lines: with m = 80, (200 + 79) / 80 = 3 lines of 80, 80 and 40
    // characters, and the line after them must be END.
    for (const QString& l : lines.mid(0, (200 + m - 1) / m))
        joined += l.trimmed();
    QCOMPARE(joined, QString(200, 'x'));
    QCOMPARE(lines.value((200 + m - 1) / m).trimmed(), QStringLiteral("END"));
}

QTEST_MAIN(TstPrintEngine)
#include "tst_print_engine.moc"
