// The print tool buttons of the real main window walked as a user does: page setup with its OK
// and Cancel buttons, the preview window's size, and where the footer's maker's mark lands on
// paper printed at the printer's own resolution. The settings file is checked after a close.
#include "kit/TIniEditor.h"
#include "print/THeaderFooter.h"
#include "print/ui/PrintController.h"
#include "print/ui/TPageSetupDlg.h"
#include "print/ui/TPrintPreviewDlg.h"
#include "print/ui/TPrintSubsystem.h"
#include "shell/ui/TIdeMainForm.h"

#include <QAbstractButton>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

#include "OnModal.h"
#include "PdfText.h"
#include "RestartableWindow.h"

namespace {

// A header of two rows, as "default values" sets it.
const char* const kTwoRowHeader[] = {"Nordax/1/0/-42/Arial/0/300/10/1/1/0",
                                     "Page: $PAGENUM$ of $PAGECOUNT$/1/0/-42/Arial/0/300/10/0/1/1",
                                     "Project/1/0/-42/Arial/0/300/10/0/1/2",
                                     "$PROJECT$/1/0/-42/Arial/0/300/10/3/2/2",
                                     "File: $TITLE$/1/0/-42/Arial/0/300/10/0/2/0",
                                     "Print Date: $DATE$. Time: $TIME$/1/0/-25/Arial/0/300/6/0/2/1"};

// The stored items of a band section, in a fixed order (the dialog may list them otherwise).
QStringList storedItems(const TIniEditor& ini, const QString& section)
{
    QStringList items;
    for (int i = 0;; ++i) {
        const QString item = ini.ReadStr(section, QString::number(i), QString());
        if (item.isEmpty())
            break;
        items << item;
    }
    items.sort();
    return items;
}

struct WordBox {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// Boxes (in points, from the paper's top-left corner) of every word `word` on the first page,
// and that page's size.
QList<WordBox> wordBoxes(const QString& pdf, const QString& word, QSizeF* page)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression pageRe(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    if (const auto m = pageRe.match(out); m.hasMatch())
        *page = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    static const QRegularExpression wordRe(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<WordBox> boxes;
    for (auto it = wordRe.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(5) == word)
            boxes << WordBox {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                              m.captured(4).toDouble()};
    }
    return boxes;
}

constexpr double kPointsPerMm = 72.0 / 25.4;

} // namespace

class TstPrintWalk : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pageSetupCancelLeavesTheHeaderAsItWas_data();
    void pageSetupCancelLeavesTheHeaderAsItWas();
    void previewOpensLargeAndRemembersTheUsersSize();
    void makersMarkStaysAboveTheFooterLine_data();
    void makersMarkStaysAboveTheFooterLine();

private:
    TIdeMainForm& form() { return *m_window->form; }
    // Clicks tool button `name` of the main window; `act` runs on the dialog it opens.
    template <typename D>
    bool clickAndHandle(const QString& name, const std::function<void(D*)>& act);

    std::unique_ptr<testsupport::RestartableWindow> m_window;
};

void TstPrintWalk::init()
{
    m_window = std::make_unique<testsupport::RestartableWindow>();
    QVERIFY(m_window->prepare("program Page;\nbegin\n  Blink;\nend.\n"));
}

void TstPrintWalk::cleanup() { m_window.reset(); }

template <typename D>
bool TstPrintWalk::clickAndHandle(const QString& name, const std::function<void(D*)>& act)
{
    bool shown = false;
    testsupport::onModal<D>([&](D* dlg) {
        shown = true;
        act(dlg);
    });
    QAbstractButton* button = form().toolButton(name);
    if (!button || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return shown;
}

void TstPrintWalk::pageSetupCancelLeavesTheHeaderAsItWas_data()
{
    // The buttons pressed in the page setup, one opening after the other.
    QTest::addColumn<QStringList>("presses");
    QTest::newRow("Cancel") << QStringList {"CancelBtn"};
    QTest::newRow("OK, Cancel") << QStringList {"OKBtn", "CancelBtn"};
    QTest::newRow("OK, OK, Cancel") << QStringList {"OKBtn", "OKBtn", "CancelBtn"};
}

void TstPrintWalk::pageSetupCancelLeavesTheHeaderAsItWas()
{
    QFETCH(QStringList, presses);
    {
        TIniEditor ini = m_window->file();
        for (int i = 0; i < 6; ++i)
            ini.WriteStr(QStringLiteral("PrintHeader"), QString::number(i), QLatin1String(kTwoRowHeader[i]));
    }
    const QStringList before = storedItems(m_window->file(), QStringLiteral("PrintHeader"));
    QVERIFY(m_window->start());
    for (const QString& button : presses)
        QVERIFY2(clickAndHandle<TPageSetupDlg>(QStringLiteral("PageSetupBtn"),
                                               [&](TPageSetupDlg* dlg) {
                                                   dlg->findChild<QPushButton*>(button)->click();
                                               }),
                 qPrintable(button));

    form().close();
    QCOMPARE(storedItems(m_window->file(), QStringLiteral("PrintHeader")), before);

    // After a start on that file the header still has its two rows.
    QVERIFY(m_window->restart());
    const print::THeaderFooter& header =
        form().subsystems().print->controller().engine().setup().header;
    int rows = 0;
    for (const print::THeaderFooterItem& item : header.items())
        rows = std::max(rows, item.row);
    QCOMPARE(rows, 2);
}

void TstPrintWalk::previewOpensLargeAndRemembersTheUsersSize()
{
    QVERIFY(m_window->start());
    const QRect screen = form().screen()->availableGeometry();
    QSize opened;
    const QSize chosen(screen.width() * 3 / 4, screen.height() * 2 / 3);
    QVERIFY(clickAndHandle<TPrintPreviewDlg>(QStringLiteral("PreviewBtn"), [&](TPrintPreviewDlg* dlg) {
        opened = dlg->size();
        dlg->resize(chosen); // the user drags the window's edge
        dlg->findChild<QToolButton*>(QStringLiteral("CloseBtn"))->click(); // may sit in the overflow menu
    }));
    // Most of the screen, and all of the window on it.
    QVERIFY2(opened.width() >= screen.width() * 8 / 10 && opened.height() >= screen.height() * 8 / 10,
             qPrintable(QStringLiteral("%1x%2").arg(opened.width()).arg(opened.height())));
    QVERIFY(opened.width() <= screen.width() && opened.height() <= screen.height());

    form().close();
    QCOMPARE(m_window->file().ReadInt(QStringLiteral("Printer"), QStringLiteral("PreviewWidth"), 0), chosen.width());
    QCOMPARE(m_window->file().ReadInt(QStringLiteral("Printer"), QStringLiteral("PreviewHeight"), 0), chosen.height());

    QVERIFY(m_window->restart());
    QSize reopened;
    QVERIFY(clickAndHandle<TPrintPreviewDlg>(QStringLiteral("PreviewBtn"), [&](TPrintPreviewDlg* dlg) {
        reopened = dlg->size();
        dlg->findChild<QToolButton*>(QStringLiteral("CloseBtn"))->click(); // may sit in the overflow menu
    }));
    QCOMPARE(reopened, chosen);
}

void TstPrintWalk::makersMarkStaysAboveTheFooterLine_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("300 dpi") << 300;
    QTest::newRow("1200 dpi (the high resolution the print command uses)") << 1200;
}

void TstPrintWalk::makersMarkStaysAboveTheFooterLine()
{
    if (!testsupport::havePdfToText())
        QSKIP("pdftotext (poppler-utils) is not installed; scripts/setup installs it");
    QFETCH(int, dpi);
    QVERIFY(m_window->start()); // no print sections: the footer is drawn with its line, margins are the defaults
    PrintController& controller = form().subsystems().print->controller();
    QPrinter& printer = controller.previewDialog()->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(dpi);
    const QString pdf = m_window->dir.filePath(QStringLiteral("out.pdf"));
    printer.setOutputFileName(pdf);
    controller.askPrintRange = [](int, bool) { return PrintChoice {PrintChoice::AllPages}; };
    QTest::mouseClick(form().toolButton(QStringLiteral("PrintBtn")), Qt::LeftButton);

    QSizeF page;
    const QList<WordBox> nordax = wordBoxes(pdf, QStringLiteral("Nordax"), &page);
    const QList<WordBox> pascal = wordBoxes(pdf, QStringLiteral("Pascal"), &page);
    QCOMPARE(nordax.size(), 1);
    QCOMPARE(pascal.size(), 1);
    const double footerLine = page.height() - 18 * kPointsPerMm; // the default footer distance
    const double textRight = page.width() - 15 * kPointsPerMm;   // the default right margin
    const double tolerance = 0.5;
    for (const WordBox& w : {nordax.first(), pascal.first()}) {
        // Above the line and close to it, not through it.
        QVERIFY2(w.yMax <= footerLine + tolerance, qPrintable(QString::number(w.yMax - footerLine)));
        QVERIFY2(w.yMax >= footerLine - 3 * kPointsPerMm, qPrintable(QString::number(w.yMax - footerLine)));
        // Within the text's right edge, at its right end.
        QVERIFY2(w.xMax <= textRight + tolerance, qPrintable(QString::number(w.xMax - textRight)));
        QVERIFY(w.xMin >= textRight - 40 * kPointsPerMm);
    }
}

QTEST_MAIN(TstPrintWalk)
#include "tst_print_walk.moc"
