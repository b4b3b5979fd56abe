// Find, replace, go to line and the search across pages through the real main window.
#include "kit/AtomicFile.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "search/ui/TDlgSearchRes.h"
#include "search/ui/TSearchController.h"
#include "search/ui/TSearchDlg.h"
#include "shell/ui/EditorPages.h"
#include "shell/ui/TIdeMainForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "OnModal.h"

using namespace search;

// Each test gets a fresh temporary folder as the program folder and writes its files there. It
// then starts a real main form on the first file and drives the search commands through the form.
// The controller's `tell` hook is always replaced, and `askReplace` or `askLine` is replaced where
// a test needs it, so results are read from recorded calls rather than from message boxes.
class TstSearch : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void findProposesTheWordAndWrapsWithRetry_data();
    void findProposesTheWordAndWrapsWithRetry();
    void findNextGoesOnFromTheCaret();
    void replaceInsideATwoLineSelection();
    void promptModesInOneFile_data();
    void promptModesInOneFile();
    void yesToAllAcrossPagesStopsAsking();
    void confirmationBoxStandsBelowTheCaret();
    void searchAcrossPagesListsAndJumps();
    void pastTheLastRecordClicksFollowTheRecords();
    void gotoLine();
    void historiesWrapAndPlacementSurviveARestart();

private:
    // Only valid after `init` has created `m_dir`; every file a test writes or opens goes through
    // this helper.
    QString file(const QString& name) const { return m_dir->filePath(name); }
    void write(const QString& name, const QString& text);
    void start(const QString& firstFile);
    void open(const QString& name);
    // `current` and `search` need `start` to have run first, because `m_form` is null until then.
    TSourceEditor* current() const { return m_form->CurrentEditor(); }
    TSearchController* search() const { return m_form->subsystems().search; }
    // Runs a command that opens the find dialog; `setup` fills it, then `button` is clicked.
    void runDialog(const char* command, std::function<void(TSearchDlg*)> setup, const char* button = "OKBtn");

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TIdeMainForm> m_form;
    // Every text passed to the controller's `tell` hook, in order; tests compare the whole list,
    // so an unexpected extra message fails them.
    QStringList m_told;
    // Handed back only when `tell` is asked with `retry` set; any other message gets Ok. `init`
    // resets it to Ok for each test.
    QMessageBox::StandardButton m_answer = QMessageBox::Ok;
};

// A new folder per test keeps files and the ini file of one test away from the next.
void TstSearch::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The program folder is pointed at the temporary folder only after its validity is checked, so
    // the settings read and written by the form land there.
    kit::setProgramDirForTesting(m_dir->path());
    m_told.clear();
    m_answer = QMessageBox::Ok;
}

// The order matters: the form is destroyed first, while the temporary folder still exists and is
// still the program folder, so anything it writes on the way out stays inside. Only then is the
// override cleared and the folder removed.
void TstSearch::cleanup()
{
    m_form.reset();
    kit::setProgramDirForTesting(QString());
    m_dir.reset();
}

void TstSearch::write(const QString& name, const QString& text)
{
    // The text goes to disk as UTF-8 bytes, with its line ends as given; a failed write fails the
    // calling test.
    QVERIFY(kit::writeFileAtomically(file(name), text.toUtf8()).ok);
}

// The fixed window size gives the confirmation box test a known layout. `LoadSettings` with one
// file name makes that file the first page.
void TstSearch::start(const QString& firstFile)
{
    m_form = std::make_unique<TIdeMainForm>();
    m_form->resize(1000, 700);
    m_form->show();
    m_form->LoadSettings({file(firstFile)});
    QVERIFY(search());
    // The hook records every message. The row's chosen answer matters only when the controller
    // offers a retry, so a plain message never changes the flow.
    search()->tell = [this](const QString& text, bool retry) {
        m_told << text;
        return retry ? m_answer : QMessageBox::Ok;
    };
}

void TstSearch::open(const QString& name)
{
    QVERIFY(m_form->Pages()->OpenFile(file(name), false));
}

// The handler is registered before the command runs, because the modal dialog blocks `runCommand`
// until a button closes it. `shown` proves the dialog appeared at all.
void TstSearch::runDialog(const char* command, std::function<void(TSearchDlg*)> setup, const char* button)
{
    bool shown = false;
    // `setup` and `button` are captured by copy; only `shown` is shared by reference with this
    // frame.
    testsupport::onModal<TSearchDlg>([&, setup, button](TSearchDlg* dlg) {
        shown = true;
        setup(dlg);
        dlg->findChild<QPushButton*>(QLatin1String(button))->click();
    });
    QVERIFY(m_form->runCommand(QLatin1String(command)));
    QVERIFY(shown);
}

void TstSearch::findProposesTheWordAndWrapsWithRetry_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("told");
    QTest::addColumn<int>("line"); // caret line afterwards
    QTest::newRow("wrap off") << false << int(QMessageBox::Ok) << "Search string 'Led' not found" << 4;
    QTest::newRow("wrap, abort") << true << int(QMessageBox::Ok) << "Search string 'Led' not found\r\nAbort?" << 4;
    QTest::newRow("wrap, retry") << true << int(QMessageBox::Retry) << "Search string 'Led' not found\r\nAbort?" << 2;
}

// The word at the caret is proposed; from the cursor nothing lies below, and Retry finds the
// match above the caret.
void TstSearch::findProposesTheWordAndWrapsWithRetry()
{
    QFETCH(bool, wrap);
    QFETCH(int, answer);
    QFETCH(QString, told);
    QFETCH(int, line);
    write("a.pas", "program a;\r\nvar Led: Byte;\r\nbegin\r\n  Led := 1;\r\nend.\r\n");
    start("a.pas");
    current()->setCaret(4, 4); // inside the second "Led"
    m_answer = QMessageBox::StandardButton(answer);
    QString proposed;
    runDialog("FindItem", [&](TSearchDlg* dlg) {
        proposed = dlg->FindCombo()->currentText();
        // With the search starting at the cursor, no match lies after the caret. Only a retry can
        // reach the one above.
        dlg->findChild<QRadioButton*>("BeginCursorBtn")->setChecked(true);
        dlg->findChild<QCheckBox*>("WrapBox")->setChecked(wrap);
    });
    QCOMPARE(proposed, QStringLiteral("Led"));
    QCOMPARE(m_told, QStringList{told});
    QCOMPARE(current()->caretLine(), line);
    // A selection exists only when the retry found the match, so it is checked only for that row.
    if (line == 2)
        QCOMPARE(current()->selectedText(), QStringLiteral("Led"));
    // Find next stays enabled even when nothing was found, because the search string is now held.
    QVERIFY(m_form->action("Findnext1")->isEnabled());
}

// "Find next" leaves out the entire scope of the last search, so it moves on; backwards too.
void TstSearch::findNextGoesOnFromTheCaret()
{
    write("a.txt", "x1 x2\nx3\n");
    start("a.txt");
    bool shown = false;
    testsupport::onModal<TSearchDlg>([&](TSearchDlg* dlg) {
        shown = true;
        dlg->FindCombo()->setEditText("x");
        // Enter in the find box triggers the dialog's default search button.
        QTest::keyClick(dlg->FindCombo(), Qt::Key_Return); // Enter searches
    });
    QVERIFY(m_form->runCommand("FindItem"));
    QVERIFY(shown);
    // The caret stands just after a forward match: "x" at column 1 leaves it at column 2, and the
    // next one at column 4 leaves it at 5.
    QCOMPARE(current()->caretColumn(), 2);
    QVERIFY(m_form->runCommand("Findnext1"));
    QCOMPARE(current()->caretColumn(), 5);
    QVERIFY(m_form->runCommand("Findnext1"));
    QCOMPARE(current()->caretLine(), 2);
    QVERIFY(m_told.isEmpty());
    // A fourth search finds nothing, and the message comes in its retry form. `m_answer` is Ok, so
    // no retry follows.
    QVERIFY(m_form->runCommand("Findnext1"));
    QCOMPARE(m_told, QStringList{"Search string 'x' not found\r\nAbort?"});

    runDialog("FindItem", [](TSearchDlg* dlg) {
        dlg->FindCombo()->setEditText("x");
        dlg->findChild<QRadioButton*>("BackwardBtn")->setChecked(true);
    });
    QCOMPARE(current()->caretLine(), 2); // from the end: the last match first
    QVERIFY(m_form->runCommand("Findnext1"));
    QCOMPARE(current()->caretLine(), 1);
    QCOMPARE(current()->caretColumn(), 4); // the caret stands before a match found backwards
}

void TstSearch::replaceInsideATwoLineSelection()
{
    write("a.pas", "x := 1;\r\nx := 2;\r\nx := 3;\r\nx := 4;\r\n");
    start("a.pas");
    current()->setSelection(1, 0, 2, 7); // lines 2 and 3
    QString proposed = QStringLiteral("unset");
    runDialog("Replace", [&](TSearchDlg* dlg) {
        proposed = dlg->FindCombo()->currentText();
        // A selection spanning lines preselects the "selected text" scope, and the main button no
        // longer reads as a search.
        QVERIFY(dlg->findChild<QRadioButton*>("AreaSelectedBtn")->isChecked());
        QVERIFY(!dlg->findChild<QPushButton*>("OKBtn")->text().contains("Search"));
        dlg->FindCombo()->setEditText("x");
        dlg->ReplCombo()->setEditText("yy");
    }, "ReplaceAllBtn");
    QCOMPARE(proposed, QString()); // two lines: nothing proposed
    QCOMPARE(current()->text(), QStringLiteral("x := 1;\r\nyy := 2;\r\nyy := 3;\r\nx := 4;\r\n"));
    QVERIFY(m_told.isEmpty());
}

// Each row fixes the button, the scripted answers, the text afterwards, how often the user was
// asked and the controller mode at the end. For example, "mode 2, No skips" answers No, Yes, No to
// the three "a", so only the middle one becomes "b".
void TstSearch::promptModesInOneFile_data()
{
    QTest::addColumn<bool>("replaceAll");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("modeAfter");
    using B = PromptButton;
    // The modes are kept as ints because the data columns are declared as int.
    const int single = int(PromptMode::Single), oneFile = int(PromptMode::OneFile), cancelled = int(PromptMode::Cancelled);
    QTest::newRow("mode 1, Yes replaces one") << false << QList<int>{int(B::Yes)} << "b a a" << 1 << single;
    QTest::newRow("mode 1, No stops") << false << QList<int>{int(B::No)} << "a a a" << 1 << cancelled;
    QTest::newRow("mode 2, No skips") << true << QList<int>{int(B::No), int(B::Yes), int(B::No)} << "a b a" << 3 << oneFile;
    QTest::newRow("mode 2, All replaces the rest") << true << QList<int>{int(B::No), int(B::All)} << "a b b" << 2 << oneFile;
    QTest::newRow("mode 2, Cancel stops") << true << QList<int>{int(B::Yes), int(B::Cancel)} << "b a a" << 2 << cancelled;
}

void TstSearch::promptModesInOneFile()
{
    QFETCH(bool, replaceAll);
    QFETCH(QList<int>, answers);
    QFETCH(QString, result);
    QFETCH(int, asked);
    QFETCH(int, modeAfter);
    write("a.txt", "a a a");
    start("a.txt");
    QList<PromptMode> modes;
    QStringList questions;
    // The hook records each mode and question and plays the row's answers in order; `Closed` is
    // only the fallback if it is asked more often than the row expects.
    search()->askReplace = [&](PromptMode mode, const QString& question, QPoint) {
        modes << mode;
        questions << question;
        return answers.isEmpty() ? PromptButton::Closed : PromptButton(answers.takeFirst());
    };
    runDialog("Replace", [](TSearchDlg* dlg) {
        dlg->FindCombo()->setEditText("a");
        dlg->ReplCombo()->setEditText("b");
        dlg->findChild<QCheckBox*>("PromptBox")->setChecked(true);
    }, replaceAll ? "ReplaceAllBtn" : "OKBtn");
    QCOMPARE(current()->text(), result);
    QCOMPARE(modes.size(), asked);
    // The first prompt's mode shows which button started the run: OK gives Single, Replace All
    // gives OneFile.
    QCOMPARE(modes.first(), replaceAll ? PromptMode::OneFile : PromptMode::Single);
    QCOMPARE(int(search()->Mode()), modeAfter);
    // The question names the search item and the replacement item, each on its own indented line.
    QCOMPARE(questions.first(), QStringLiteral("Replace item\r\n  a\r\nby item\r\n  b"));
    QVERIFY(m_told.isEmpty());
}

void TstSearch::yesToAllAcrossPagesStopsAsking()
{
    write("a.pas", "led led\r\n");
    write("b.txt", "led\r\n");
    write("c.pas", "led\r\nled\r\n");
    start("a.pas");
    open("b.txt");
    open("c.pas");
    int asked = 0;
    search()->askReplace = [&](PromptMode mode, const QString&, QPoint) {
        ++asked;
        // The first "led" in a.pas gets Yes, the second gets Yes to All. `asked == 2` then proves
        // that the two matches in c.pas were replaced without a question.
        return asked == 1 ? PromptButton::Yes : PromptButton::YesToAll;
    };
    runDialog("Replace", [](TSearchDlg* dlg) {
        dlg->FindCombo()->setEditText("led");
        dlg->ReplCombo()->setEditText("lamp");
        // Tab 1 is the across-pages page; there only Replace All can be used, so the OK button is
        // disabled.
        dlg->findChild<QTabWidget*>("PageControl")->setCurrentIndex(1);
        QVERIFY(!dlg->findChild<QPushButton*>("OKBtn")->isEnabled());
        dlg->findChild<QCheckBox*>("AllPromptBox")->setChecked(true);
    }, "ReplaceAllBtn");
    QCOMPARE(asked, 2);
    QCOMPARE(search()->Mode(), PromptMode::AcrossFilesYesToAll);
    QTabWidget* pages = m_form->CurrentPageControl();
    QCOMPARE(m_form->EditorOfPage(0)->text(), QStringLiteral("lamp lamp\r\n"));
    QCOMPARE(m_form->EditorOfPage(1)->text(), QStringLiteral("led\r\n")); // not a Pascal file
    QCOMPARE(m_form->EditorOfPage(2)->text(), QStringLiteral("lamp\r\nlamp\r\n"));
    // The run leaves the last page it changed in front.
    QCOMPARE(pages->currentIndex(), 2);
}

// The real question box: the five buttons across files, below the match, Yes to All understood.
void TstSearch::confirmationBoxStandsBelowTheCaret()
{
    write("a.pas", "led led\r\nled\r\n");
    start("a.pas");
    int questions = 0;
    int buttons = 0;
    QPoint boxAt;
    // The box handler is armed only once the search dialog is showing, just before Replace All is
    // clicked.
    auto answer = [&] {
        testsupport::onModal<QMessageBox>([&](QMessageBox* box) {
            ++questions;
            buttons = int(box->buttons().size());
            boxAt = box->pos();
            box->button(QMessageBox::YesToAll)->click();
        });
    };
    testsupport::onModal<TSearchDlg>([&](TSearchDlg* dlg) {
        dlg->FindCombo()->setEditText("led");
        dlg->ReplCombo()->setEditText("lamp");
        dlg->findChild<QTabWidget*>("PageControl")->setCurrentIndex(1);
        dlg->findChild<QCheckBox*>("AllPromptBox")->setChecked(true);
        answer();
        dlg->findChild<QPushButton*>("ReplaceAllBtn")->click();
    });
    QVERIFY(m_form->runCommand("Replace"));
    QCOMPARE(questions, 1);
    QCOMPARE(buttons, 5);
    // The first line holds the match, so the box's top edge must fall between 10 and 60 pixels
    // below the top of the text area.
    const QPoint lineTop = current()->viewport()->mapToGlobal(QPoint(0, 0));
    QVERIFY(boxAt.y() > lineTop.y() + 10);
    QVERIFY(boxAt.y() < lineTop.y() + 60);
    // One Yes to All at the first prompt replaced all three "led"; `questions == 1` shows there
    // was no further prompt.
    QCOMPARE(current()->text(), QStringLiteral("lamp lamp\r\nlamp\r\n"));
}

void TstSearch::searchAcrossPagesListsAndJumps()
{
    write("a.pas", "program a;\r\nbegin\r\nend.\r\n");
    write("b.pas", "x := 1;\r\n");
    start("a.pas");
    open("b.pas");
    // With no results yet, the found-list command is disabled.
    QVERIFY(!m_form->action("ShowFoundListItem")->isEnabled());
    // Unsaved text counts.
    current()->setText(QStringLiteral("x := 1;\r\n  Cnt := Cnt + 1;\r\n"));
    runDialog("FindItem", [](TSearchDlg* dlg) {
        // Lower-case "cnt" finds "Cnt", so the match ignores case here.
        dlg->FindCombo()->setEditText("cnt");
        dlg->findChild<QTabWidget*>("PageControl")->setCurrentIndex(1);
    });
    QVERIFY(m_told.isEmpty());
    TDlgSearchRes* window = search()->ResultsWindow();
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Global search results"));
    // Each record is the file path, " : " and the matched line. Two matches on one line give two
    // identical entries.
    const QString line = file("b.pas") + " :   Cnt := Cnt + 1;";
    QCOMPARE(window->List()->count(), 2);
    QCOMPARE(window->List()->item(0)->text(), line);
    QCOMPARE(window->List()->item(1)->text(), line);
    // The record columns are the 1-based columns just after each match. The first "Cnt" fills
    // columns 3 to 5, giving 6; the second fills 10 to 12, giving 13.
    QCOMPARE(search()->Results().Rec(0).column, 6);
    QCOMPARE(search()->Results().Rec(1).column, 13);
    QVERIFY(!search()->Dialog()->AllFiles());
    // The actions' enabled state is only refreshed by `UpdateButtons`, so it is called before
    // checking.
    m_form->UpdateButtons();
    QVERIFY(m_form->action("ShowFoundListItem")->isEnabled());

    // A click leads to the match from another page.
    m_form->CurrentPageControl()->setCurrentIndex(0);
    window->List()->setCurrentRow(1);
    emit window->List()->itemClicked(window->List()->item(1));
    QCOMPARE(m_form->CurrentPageControl()->currentIndex(), 1);
    QCOMPARE(current()->caretLine(), 2);
    // Jumping to a record selects its whole line, including the line break.
    QCOMPARE(current()->selectedText(), QStringLiteral("  Cnt := Cnt + 1;\r\n"));

    // Nothing found: told, and the earlier list is gone.
    runDialog("FindItem", [](TSearchDlg* dlg) {
        dlg->FindCombo()->setEditText("absent");
        dlg->findChild<QTabWidget*>("PageControl")->setCurrentIndex(1);
    });
    QCOMPARE(m_told, QStringList{"Search string 'absent' not found"});
    // A search that finds nothing also empties the list that was shown before.
    QCOMPARE(window->List()->count(), 0);
}

void TstSearch::pastTheLastRecordClicksFollowTheRecords()
{
    QString text;
    // 1003 matching lines give one record per line, rows 0 to 1002.
    for (int i = 1; i <= 1003; ++i)
        text += QStringLiteral("hit;\r\n");
    write("big.pas", text);
    write("other.pas", "nothing\r\n");
    start("big.pas");
    open("other.pas");
    runDialog("FindItem", [](TSearchDlg* dlg) {
        dlg->FindCombo()->setEditText("hit");
        dlg->findChild<QTabWidget*>("PageControl")->setCurrentIndex(1);
    });
    QListWidget* list = search()->ResultsWindow()->List();
    QCOMPARE(list->count(), 1003);
    struct Click {
        int row;
        int page; // the page active afterwards (1 = nothing happened)
        int line;
    } clicks[] = {{1002, 1, 1}, {1001, 1, 1}, {1000, 0, 1003}, {999, 0, 1000}};
    for (const Click& c : clicks) {
        m_form->CurrentPageControl()->setCurrentIndex(1);
        current()->setCaret(1, 1);
        emit list->itemClicked(list->item(c.row));
        QCOMPARE(m_form->CurrentPageControl()->currentIndex(), c.page);
        QCOMPARE(current()->caretLine(), c.line);
    }
}

void TstSearch::gotoLine()
{
    write("a.txt", "1\n2\n3\n4\n5\n");
    start("a.txt");
    QString asked;
    QString typed = "4";
    // The prompt's range comes from the text's line count. Here the text has 5 lines, since the
    // last line break adds no numbered line.
    search()->askLine = [&](const QString& prompt) -> std::optional<QString> {
        asked = prompt;
        return typed;
    };
    QVERIFY(m_form->runCommand("Gotoline1"));
    QCOMPARE(asked, QStringLiteral("Enter Line Number (1 to 5)"));
    QCOMPARE(current()->caretLine(), 4);
    QCOMPARE(current()->caretColumn(), 1);
    // An answer that is not a number leaves the caret where it was.
    typed = "four";
    QVERIFY(m_form->runCommand("Gotoline1"));
    QCOMPARE(current()->caretLine(), 4);
}

void TstSearch::historiesWrapAndPlacementSurviveARestart()
{
    write("a.txt", "alpha beta\r\n");
    // The ini file sits in the temporary program folder, so the form reads these values at start.
    TIniEditor ini(file("QUARN.ini"), TFileLocation::PathInFileName);
    // The ini file is seeded with 25 find entries, "old0" to "old24", under keys "0" to "24".
    for (int i = 0; i < 25; ++i)
        ini.WriteStr("Find", QString::number(i), QStringLiteral("old%1").arg(i));
    ini.WriteBool("Editor", "SearchWrap", false);
    for (auto [key, value] : {std::pair{"PosX", 100}, {"PosY", 80}, {"sizeX", 300}, {"sizeY", 120}})
        ini.WriteInt("SearchForm", key, value);
    start("a.txt");
    QCOMPARE(search()->ResultsWindow()->geometry().size(), QSize(300, 120));
    // The window is resized so that the saved size can be told apart from the seeded one.
    search()->ResultsWindow()->resize(310, 130);
    QCOMPARE(search()->Dialog()->FindHistory().size(), 25); // all values are read
    QVERIFY(!search()->Dialog()->Wrap());
    runDialog("FindItem", [](TSearchDlg* dlg) { dlg->FindCombo()->setEditText("beta"); });
    runDialog("Replace", [](TSearchDlg* dlg) {
        // "old3" is already in the history, so it keeps its place and is not moved to the front.
        dlg->FindCombo()->setEditText("old3"); // already held: stays in place
        dlg->ReplCombo()->setEditText("gamma");
    });
    m_form->close();
    m_form.reset();

    // After the restart's save, the find history holds 22 entries: "beta" first, then "old0" to
    // "old20". The entries "old21" to "old24" are no longer saved.
    QCOMPARE(ini.ReadValues("Find").size(), 22);
    QCOMPARE(ini.ReadStr("Find", "0", QString()), QStringLiteral("beta"));
    QCOMPARE(ini.ReadStr("Find", "21", QString()), QStringLiteral("old20"));
    QCOMPARE(ini.ReadValues("Replace"), QStringList{"gamma"});
    QVERIFY(!ini.ReadBool("Editor", "SearchWrap", true));
    // The position seeded in the ini is written back unchanged, while the size reflects the resize
    // to 130.
    QCOMPARE(ini.ReadInt("SearchForm", "PosX", 0), 100);
    QCOMPARE(ini.ReadInt("SearchForm", "sizeY", 0), 130);

    start("a.txt");
    QCOMPARE(search()->Dialog()->FindHistory().size(), 22);
    QCOMPARE(search()->Dialog()->FindHistory().first(), QStringLiteral("beta"));
}

QTEST_MAIN(TstSearch)
#include "tst_search.moc"
