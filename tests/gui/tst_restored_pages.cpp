// A workspace of twenty pages coming back after a restart, walked as a user does it: every tab is
// there at once and the page that was in front is in front again, while the pages behind it are
// read only when they are first shown. Whatever works with pages must not notice: saving the
// project, searching across the pages, following an error into a page never shown, a file changed
// or gone on disk before its page was shown, and the view of a page that was never looked at in a
// whole session.
#include "build/ui/TErrorPanel.h"
#include "kit/AtomicFile.h"
#include "kit/ui/TPickBox.h"
#include "search/ui/TDlgSearchRes.h"
#include "search/ui/TSearchController.h"
#include "search/ui/TSearchDlg.h"
#include "shell/ui/EditorPages.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include "BoxAnswerer.h"
#include "UserSession.h"

using testsupport::fileBytes;
using testsupport::UserSession;

namespace {

const int kExtraPages = 18; // with Blinky.pas and Leds.pas: twenty pages

QString pageName(int n) { return QStringLiteral("Page%1.pas").arg(n, 2, 10, QLatin1Char('0')); }
// The tab of a Pascal file shows its name without the extension.
QString tabOf(const QString& file) { return QFileInfo(file).completeBaseName(); }

// A unit of 40 lines; line k (from 3 on) declares "cNN_k".
QByteArray pageText(int n)
{
    QByteArray text = "unit Page" + QByteArray::number(n) + ";\r\ninterface\r\nconst\r\n";
    for (int k = 4; k <= 39; ++k)
        text += "  c" + QByteArray::number(n) + "_" + QByteArray::number(k) + " = " + QByteArray::number(k) + ";\r\n";
    text += "implementation\r\nend.\r\n";
    return text;
}

QTabWidget* tabs(UserSession& s) { return s.form().CurrentPageControl(); }

QStringList tabTexts(UserSession& s)
{
    QStringList names;
    for (int i = 0; i < tabs(s)->count(); ++i)
        names << tabs(s)->tabText(i).trimmed();
    return names;
}

TSourceEditor* pageEditor(UserSession& s, const QString& name)
{
    const int index = tabTexts(s).indexOf(name);
    return index < 0 ? nullptr : qobject_cast<TSourceEditor*>(tabs(s)->widget(index));
}

// A click on the page's tab.
void clickTab(UserSession& s, const QString& name)
{
    QTabBar* bar = tabs(s)->tabBar();
    const int index = tabTexts(s).indexOf(name);
    QVERIFY2(index >= 0, qPrintable(name));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center() - QPoint(8, 0));
    QCOMPARE(tabs(s)->currentIndex(), index);
}

// Caret to line `line` of the current page by keys.
void caretToLine(UserSession& s, int line)
{
    s.editor()->setFocus();
    s.key(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 1; i < line; ++i)
        s.key(Qt::Key_Down);
}

} // namespace

class TstRestoredPages : public QObject {
    Q_OBJECT

    std::unique_ptr<UserSession> m_s;
    std::unique_ptr<testsupport::BoxAnswerer> m_boxes;
    QString m_folder;

    QString file(const QString& name) const { return m_folder + QLatin1Char('/') + name; }

    // The user's Blinky with twenty pages open, the caret on line 12 of Leds.pas and on line 20 of
    // Page05.pas, which is in front when the program is closed; then started again.
    void restartWithTwentyPages()
    {
        UserSession& s = *m_s;
        const QString ppro = s.ownCopyOfSample("Blinky");
        QVERIFY(!ppro.isEmpty());
        m_folder = QFileInfo(ppro).absolutePath();
        QStringList extra{file("Leds.pas")};
        for (int n = 1; n <= kExtraPages; ++n) {
            QVERIFY(kit::writeFileAtomically(file(pageName(n)), pageText(n)).ok);
            extra << file(pageName(n));
        }
        s.start();
        QVERIFY(s.loadProject("MyBlinky"));
        QVERIFY(s.openMainFile());
        s.form().Pages()->askOpenFiles = [extra](const QString&, const QString&, const QString&) { return extra; };
        QVERIFY(s.clickMenu("OpenItem"));
        QCOMPARE(tabs(s)->count(), 2 + kExtraPages);
        clickTab(s, "Leds");
        caretToLine(s, 12);
        clickTab(s, "Page05");
        caretToLine(s, 20);
        s.restart();
        QVERIFY(s.form().CurrentProj().IsLoaded());
    }

private slots:
    void init()
    {
        m_s = std::make_unique<UserSession>();
        QCOMPARE(m_s->error(), QString());
        m_boxes = std::make_unique<testsupport::BoxAnswerer>();
    }
    void cleanup()
    {
        m_s.reset();
        m_boxes.reset();
    }

    // Every tab comes back in its order, the page in front is read with its caret; the others are
    // read when shown, each at its own place, and a page never shown keeps its place over the
    // next restart.
    void everyTabComesBackAndPagesAreReadWhenShown()
    {
        restartWithTwentyPages();
        UserSession& s = *m_s;
        QStringList expected{"Blinky", "Leds"};
        for (int n = 1; n <= kExtraPages; ++n)
            expected << tabOf(pageName(n));
        QCOMPARE(tabTexts(s), expected);
        QCOMPARE(tabTexts(s).value(tabs(s)->currentIndex()), QString("Page05"));
        QCOMPARE(s.editor()->documentBytes(), pageText(5));
        QCOMPARE(s.editor()->caretLine(), 20);
        QCOMPARE(s.form().windowTitle(), QString("Nordax QUARN [MyBlinky]-[Page05]"));
        // Behind it nothing is read yet.
        for (const char* name : {"Leds", "Page01", "Page17"}) {
            TSourceEditor* ed = pageEditor(s, name);
            QVERIFY2(ed && ed->isDeferred() && ed->isEmptyText() && !ed->isModified(), name);
        }

        // The next page (Ctrl+Shift+M) is read when it comes to the front.
        s.key(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(tabTexts(s).value(tabs(s)->currentIndex()), QString("Page06"));
        QCOMPARE(s.editor()->documentBytes(), pageText(6));
        QVERIFY(!s.editor()->isModified());
        s.type("x");
        QVERIFY(s.editor()->documentBytes().startsWith("xunit Page6;"));
        QVERIFY(s.clickMenu("SaveProjectItem"));

        // Leds.pas was never shown in this session: a restart keeps its caret line.
        s.restart();
        QVERIFY(!pageEditor(s, "Leds")->isModified());
        clickTab(s, "Leds");
        QCOMPARE(s.editor()->caretLine(), 12);
        QVERIFY(s.editor()->documentBytes().startsWith("unit Leds;"));
    }

    // Saving the project writes the page that was typed into and no page never shown; a search
    // across the pages finds text in pages never shown and leads into one.
    void saveAndSearchReachPagesNeverShown()
    {
        restartWithTwentyPages();
        UserSession& s = *m_s;
        const QByteArray ledsBefore = fileBytes(file("Leds.pas"));
        caretToLine(s, 1);
        s.type("{typed}");
        QVERIFY(s.clickMenu("SaveProjectItem"));
        QVERIFY2(fileBytes(file("Page05.pas")).startsWith("{typed}unit Page5;"), fileBytes(file("Page05.pas")).left(40).constData());
        QCOMPARE(fileBytes(file("Leds.pas")), ledsBefore);
        QCOMPARE(fileBytes(file("Page11.pas")), pageText(11));
        QVERIFY(pageEditor(s, "Page11")->isDeferred());

        bool shown = false;
        testsupport::onModal<TSearchDlg>([&](TSearchDlg* dlg) {
            shown = true;
            dlg->FindCombo()->setEditText("c11_30");
            dlg->findChild<QTabWidget*>("PageControl")->setCurrentIndex(1); // across the pages
            dlg->findChild<QPushButton*>("OKBtn")->click();
        });
        QVERIFY(s.clickMenu("FindItem"));
        QVERIFY(shown);
        TDlgSearchRes* results = s.form().subsystems().search->ResultsWindow();
        QVERIFY(results && results->isVisible());
        QCOMPARE(results->List()->count(), 1);
        QVERIFY2(results->List()->item(0)->text().startsWith(file("Page11.pas")), qPrintable(results->List()->item(0)->text()));
        results->List()->setCurrentRow(0);
        emit results->List()->itemClicked(results->List()->item(0));
        QCOMPARE(tabTexts(s).value(tabs(s)->currentIndex()), QString("Page11"));
        QCOMPARE(s.editor()->caretLine(), 30);
    }

    // A file changed on disk before its page was shown is shown as it is now, without a question;
    // an error in it found by a make leads into that page at the error's line.
    void anErrorLeadsIntoAPageNeverShownReadAsItIsNow()
    {
        if (!QFileInfo(m_s->path("tools/pcompile")).isExecutable())
            QSKIP("the stand-in compiler is not built");
        restartWithTwentyPages();
        UserSession& s = *m_s;
        QByteArray leds = fileBytes(file("Leds.pas"));
        const int at = leds.indexOf("  State := 0;");
        QVERIFY(at > 0);
        leds.insert(at, "  Undeclared := 1;\r\n");
        QVERIFY(kit::writeFileAtomically(file("Leds.pas"), leds).ok);
        const int errorLine = int(leds.left(at).count('\n')) + 1;

        s.make();
        auto* box = qobject_cast<TPickBox*>(s.form().ErrorBox());
        QTRY_VERIFY(s.form().ErrorPanel()->isVisible());
        QCOMPARE(box->count(), 1);
        QCOMPARE(box->RowNote(0), QStringLiteral("Leds.pas:%1").arg(errorLine));
        m_boxes->texts.clear();
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(0)).center());
        QCOMPARE(tabTexts(s).value(tabs(s)->currentIndex()), QString("Leds"));
        QCOMPARE(s.editor()->documentBytes(), leds);
        QCOMPARE(s.editor()->caretLine(), errorLine);
        for (const QString& text : m_boxes->texts)
            QVERIFY2(!text.contains("has changed"), qPrintable(text));
    }

    // A file deleted before its page was shown: shown, the page says so and goes; nothing is
    // written in its place.
    void aPageWhoseFileIsGoneGoesWhenShown()
    {
        restartWithTwentyPages();
        UserSession& s = *m_s;
        QVERIFY(QFile::remove(file("Page03.pas")));
        m_boxes->texts.clear();
        clickTab(s, "Page03");
        QTRY_COMPARE(tabs(s)->count(), 1 + kExtraPages);
        QVERIFY(!tabTexts(s).contains("Page03"));
        QCOMPARE(m_boxes->texts.size(), 1);
        QVERIFY2(m_boxes->texts.first().contains("Page03"), qPrintable(m_boxes->texts.first()));
        QVERIFY(s.editor());
        QVERIFY(!s.editor()->isDeferred());
        QVERIFY(s.close());
        QVERIFY(!QFileInfo::exists(file("Page03.pas")));
    }
};

QTEST_MAIN(TstRestoredPages)
#include "tst_restored_pages.moc"
