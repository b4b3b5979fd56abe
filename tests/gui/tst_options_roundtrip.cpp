// The two option dialogs walked as a user does: open the dialog from its menu entry, change one
// control, OK; open it again (it shows the change); close the program (the settings file holds
// it); start again on the same program folder (the dialog shows it, and it is written back).
#include "shell/ui/TIdeMainForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include "OnModal.h"
#include "RestartableWindow.h"

namespace {

// A fixed-pitch font the font dialog offers that is not the editor's default.
QString otherFixedFont()
{
    // Returns the first family in the font database's order that is fixed-pitch, smoothly scalable
    // and not "Courier New", so picking it in the font dialog is sure to change the editor font.
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family) && QFontDatabase::isSmoothlyScalable(family)
            && family != QLatin1String("Courier New"))
            return family;
    // With no such family the result is empty, and the data table then adds no "FontBtn" row.
    return QString();
}

// 0x00BBGGRR as the settings file writes it.
QString storedColor(const char* rgb)
{
    // Example: "#102030" gives red 16, green 32 and blue 48, so the text is 16 | 32<<8 | 48<<16 =
    // 3153936, with blue in the high byte.
    const QColor c = QColor::fromString(QLatin1String(rgb));
    return QString::number(c.red() | (c.green() << 8) | (c.blue() << 16));
}

void clickOkOf(QColorDialog* d)
{
    // Clicks the colour dialog's own OK button, which closes it with the current colour, as the
    // user's OK would.
    d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

} // namespace

// Each test function gets a new window from init(), prepared on a one-program folder, and
// cleanup() discards it. So every data row starts from the same settings, and a stored value
// reflects only that row's one change.
class TstOptionsRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyControlSurvivesOkReopenAndRestart_data();
    void everyControlSurvivesOkReopenAndRestart();
    void autoSaveSwitchedOffStaysOffAfterRestart();
    void hintsFollowTheBoxLiveAndAtStart_data();
    void hintsFollowTheBoxLiveAndAtStart();

private:
    // Dereferences the window's form, so it is only used after m_window->start() has run; each
    // test calls start first.
    TIdeMainForm& form() { return *m_window->form; }
    // Opens the dialog of menu entry `item` and runs `act` on it while it is shown.
    bool inDialog(const QString& item, const std::function<void(QDialog*)>& act);
    static void showPageOf(QDialog* dlg, QWidget* control);
    static void change(QDialog* dlg, const QString& control, const QString& input);
    static QString shownState(QDialog* dlg, const QString& control);
    static void press(QDialog* dlg, const QString& button);
    static bool tipShownFor(QWidget* w);
    // The parameter is a copy, so the caller's string is unchanged. Example: "add:%DIR%/units/"
    // becomes "add:" followed by the prepared folder's path and "/units/".
    QString resolve(QString s) const { return s.replace(QLatin1String("%DIR%"), m_window->dir.path()); }

    std::unique_ptr<testsupport::RestartableWindow> m_window;
};

void TstOptionsRoundTrip::init()
{
    m_window = std::make_unique<testsupport::RestartableWindow>();
    QVERIFY(m_window->prepare("program Page;\nbegin\nend.\n"));
}

void TstOptionsRoundTrip::cleanup() { m_window.reset(); }

bool TstOptionsRoundTrip::inDialog(const QString& item, const std::function<void(QDialog*)>& act)
{
    bool shown = false;
    // The handler is registered before the entry is triggered because the dialog is shown and
    // handled inside trigger(); `shown` is read only after trigger returns.
    testsupport::onModal<QDialog>([&](QDialog* dlg) {
        shown = true;
        act(dlg);
        // If `act` left the dialog open without pressing OK, Cancel closes it so that trigger()
        // can return.
        if (dlg->isVisible())
            press(dlg, QStringLiteral("CancelBtn"));
    });
    QAction* entry = form().action(item);
    // An unknown menu entry makes the result false, which fails the caller's QVERIFY.
    if (!entry)
        return false;
    entry->trigger();
    // False when the entry ran but no dialog appeared.
    return shown;
}

void TstOptionsRoundTrip::showPageOf(QDialog* dlg, QWidget* control)
{
    // A control on another page of the dialog: the user turns to that page first.
    auto* tabs = dlg->findChild<QTabWidget*>();
    if (!tabs)
        return;
    // Walks up from the control to the dialog. Every ancestor that is a page of the first tab
    // widget found becomes current, so the outermost matching page ends up shown.
    for (QWidget* w = control; w && w != dlg; w = w->parentWidget())
        if (const int index = tabs->indexOf(w); index >= 0)
            tabs->setCurrentIndex(index);
}

void TstOptionsRoundTrip::press(QDialog* dlg, const QString& button)
{
    auto* b = dlg->findChild<QPushButton*>(button);
    // On failure QVERIFY2 records the button name and returns at once, so no click is made.
    QVERIFY2(b, qPrintable(button));
    QTest::mouseClick(b, Qt::LeftButton);
}

// Inputs: "click"; "=N" a spin field's value; "type:TEXT" typed over an edit field;
// "color:#rrggbb" picked in the colour dialog the button opens; "font:NAME" picked in the font
// dialog; "add:PATH" typed into the path box and added.
void TstOptionsRoundTrip::change(QDialog* dlg, const QString& control, const QString& input)
{
    QWidget* w = dlg->findChild<QWidget*>(control);
    QVERIFY2(w, qPrintable(control));
    showPageOf(dlg, w);
    // A control on a hidden page, or a disabled one, cannot be reached by a user, so the row fails
    // here instead of being changed behind the dialog's back.
    QVERIFY2(w->isVisible() && w->isEnabled(), qPrintable(control));
    if (input == QLatin1String("click")) {
        // Check boxes and radio buttons react to clicks on their box and text only.
        const bool box = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
        // A wide check box's centre can lie beyond its text. Example: for a height of 20 the click
        // lands at (6, 10), on the box itself.
        QTest::mouseClick(w, Qt::LeftButton, {}, box ? QPoint(6, w->height() / 2) : w->rect().center());
    } else if (input.startsWith(QLatin1Char('='))) {
        // The text after '=' is the value: "=17" sets 17.
        qobject_cast<QSpinBox*>(w)->setValue(input.mid(1).toInt());
    } else if (input.startsWith(QLatin1String("type:"))) {
        auto* edit = qobject_cast<QLineEdit*>(w);
        // Focus plus select-all makes the typed text replace the old content, so "type:.old"
        // leaves exactly ".old".
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, input.mid(5));
    } else if (input.startsWith(QLatin1String("color:"))) {
        const QColor c(input.mid(6));
        // The handler must be in place before the button is clicked, because the click opens the
        // colour dialog, which is answered with colour `c` and OK.
        testsupport::onModal<QColorDialog>([c](QColorDialog* d) {
            d->setCurrentColor(c);
            clickOkOf(d);
        });
        QTest::mouseClick(w, Qt::LeftButton);
    } else if (input.startsWith(QLatin1String("font:"))) {
        const QString family = input.mid(5);
        // Works like the colour case: the font dialog opened by the click is answered with the
        // chosen family and OK.
        testsupport::onModal<QFontDialog>([family](QFontDialog* d) {
            d->setCurrentFont(QFont(family));
            d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        QTest::mouseClick(w, Qt::LeftButton);
    } else if (input.startsWith(QLatin1String("add:"))) {
        // The path is typed into the combo's edit line, and AddBtn then puts it in the list, which
        // shownState sees as a new item.
        auto* box = qobject_cast<QComboBox*>(w);
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), input.mid(4));
        press(dlg, QStringLiteral("AddBtn"));
    } else {
        // A misspelt input in the table fails the row instead of silently changing nothing.
        QFAIL(qPrintable("unknown input " + input));
    }
}

QString TstOptionsRoundTrip::shownState(QDialog* dlg, const QString& control)
{
    // A colour button shows its colour on its sample line.
    static const QRegularExpression colorButton(QStringLiteral("^(Font|Back)ColorBtn(\\d)$"));
    // Example: "BackColorBtn2" reads label "Sample2" and its Window (background) role, giving a
    // name such as "#607080". A missing label gives an empty string.
    if (const auto m = colorButton.match(control); m.hasMatch()) {
        auto* sample = dlg->findChild<QLabel*>(QStringLiteral("Sample") + m.captured(2));
        const auto role = m.captured(1) == QLatin1String("Font") ? QPalette::WindowText : QPalette::Window;
        return sample ? sample->palette().color(role).name() : QString();
    }
    QWidget* w = dlg->findChild<QWidget*>(control);
    // Check boxes and radio buttons report "on" or "off". Other buttons report their text, which
    // the font button changes.
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->isCheckable() ? QString(b->isChecked() ? "on" : "off") : b->text();
    if (auto* spin = qobject_cast<QSpinBox*>(w))
        return QString::number(spin->value());
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    // All items joined with '|', so adding a path changes the state, and the reopened list must
    // match it item for item.
    if (auto* box = qobject_cast<QComboBox*>(w)) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items.join('|');
    }
    // A control of no known kind still yields a text that names it, so a failed comparison shows
    // which row went wrong.
    return QStringLiteral("<no state for %1>").arg(control);
}

void TstOptionsRoundTrip::everyControlSurvivesOkReopenAndRestart_data()
{
    QTest::addColumn<QString>("item");    // menu entry that opens the dialog
    QTest::addColumn<QString>("control"); // object name of the control changed
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("fileName"); // where the value is kept
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");

    const QString general = QStringLiteral("GeneralOptsItem");
    const QString system = QStringLiteral("Systemoptions1");
    const QString ini = QStringLiteral("QUARN.ini");
    // The file name `where` is pushed fourth to match the column order, even though it is the
    // lambda's last parameter. The row is named after `name`.
    const auto row = [&](const char* name, const QString& item, const char* control, const QString& input,
                         const char* section, const char* key, const QString& stored, const QString& where) {
        QTest::newRow(name) << item << QString(control) << input << where << QString(section) << QString(key) << stored;
    };
    // Rows kept in QUARN.ini under section "Editor"; the `diverse` rows below use section
    // "Diverse".
    const auto editor = [&](const char* control, const QString& input, const char* key, const QString& stored) {
        row(control, general, control, input, "Editor", key, stored, ini);
    };
    const auto diverse = [&](const QString& item, const char* control, const QString& input, const char* key,
                             const QString& stored) { row(control, item, control, input, "Diverse", key, stored, ini); };
    const QString click = QStringLiteral("click");

    // Page "General".
    editor("AutoIndentBox", click, "AutoIndent", "False");
    diverse(general, "ShowHintsBox", click, "ShowHints", "False");
    // Both boxes write the same key "ShowFuncs" but with different texts. Each row runs on a fresh
    // window, so only that row's click shapes the value.
    diverse(general, "FuncsMouseBox", click, "ShowFuncs", "M");
    diverse(general, "FuncsCaretBox", click, "ShowFuncs", "x");
    editor("SmartTabsBox", click, "SmartTabs", "False");
    editor("AutoProtectBox", click, "AutoProtect", "True");
    diverse(general, "MsgBeepBox", click, "MsgBeep", "False");
    diverse(general, "SysHintsBox", click, "SysHints", "False");
    editor("AutoCompleteBox", click, "AutoComplete", "False");
    editor("TabSizeEdit", "=4", "TabSize", "4");
    editor("SaveConfirmBox", click, "SaveConfirm", "True");
    editor("SaveBeforeBox", click, "SaveBefore", "False");
    editor("BackupBox", click, "BackUp", "False");
    editor("AutoSaveBox", click, "AutoSave", "False");
    editor("MinutesEdit", "=17", "SaveMinutes", "17");
    editor("BackupExtEdit", "type:.old", "BackUpExt", ".old");
    editor("TabsOnBottom", click, "TabPosition", "1");
    editor("ProtectDemosBox", click, "AlwaysProtect", "False");
    editor("RightEdgeEdit", "=100", "RightEdge", "100");
    // EdgeColor3 is clicked, not coloured; the edge colour it stands for must be written as
    // #808000 in the stored byte order.
    editor("EdgeColor3", click, "RightEdgeColor", storedColor("#808000"));
    // Page "Font && Color".
    const struct {
        const char* button;
        const char* key;
        const char* color;
    } colors[] = {{"FontColorBtn0", "TextColor", "#102030"},    {"BackColorBtn0", "TextBack", "#f0f0e0"},
                  {"FontColorBtn1", "HighLightCol", "#203040"}, {"BackColorBtn1", "HighLightBack", "#405060"},
                  {"FontColorBtn2", "ErrorColor", "#506070"},   {"BackColorBtn2", "ErrLineColor", "#607080"},
                  {"FontColorBtn3", "CmtColor", "#708090"},     {"FontColorBtn4", "StringColor", "#8090a0"},
                  {"FontColorBtn5", "NumberColor", "#90a0b0"},  {"FontColorBtn6", "WrProtColor", "#a0b0c0"},
                  {"BackColorBtn6", "ReadOnlyColor", "#b0c0d0"}};
    // One row per colour button, each expecting its own colour in BBGGRR decimal under its own
    // key.
    for (const auto& c : colors)
        editor(c.button, QStringLiteral("color:") + c.color, c.key, storedColor(c.color));
    editor("ItalicBox", click, "CmtItalic", "False");
    editor("FontSize14", click, "Fontsize", "14");
    // Added only when a second fixed-pitch family exists on the machine.
    if (const QString font = otherFixedFont(); !font.isEmpty())
        editor("FontBtn", "font:" + font, "FontName", font);
    editor("DarkSchemeBox", click, "DarkScheme", "True");

    // "System Options".
    diverse(system, "ShowCompileBox", click, "ShowCompile", "True");
    diverse(system, "ShowAssembleBox", click, "ShowAssemble", "True");
    diverse(system, "ErrorPopupBox", click, "ErrorPopup", "False");
    // The unit path goes to "Pelmor.Ctrl" under "System Paths" as Path0. Both input and expected
    // value carry %DIR% and are resolved in the test.
    row("UnitPathBox", system, "UnitPathBox", "add:%DIR%/units/", "System Paths", "Path0", "%DIR%/units/",
        QStringLiteral("Pelmor.Ctrl"));
}

void TstOptionsRoundTrip::everyControlSurvivesOkReopenAndRestart()
{
    QFETCH(QString, item);
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(QString, fileName);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    input = resolve(input);
    stored = resolve(stored);
    // The two dialogs name their OK button differently: "OKBtn" in the general options and "OkBtn"
    // in the system options.
    const QString ok = item == QLatin1String("GeneralOptsItem") ? QStringLiteral("OKBtn") : QStringLiteral("OkBtn");

    QVERIFY(m_window->start());
    QString before, entered;
    QVERIFY(inDialog(item, [&](QDialog* dlg) {
        before = shownState(dlg, control);
        change(dlg, control, input);
        entered = shownState(dlg, control);
        press(dlg, ok);
    }));
    // A change that leaves the shown state as it was would make the later checks pass trivially,
    // so it fails here.
    QVERIFY2(before != entered, qPrintable("the control did not change: " + before));

    QString reopened;
    QVERIFY(inDialog(item, [&](QDialog* dlg) { reopened = shownState(dlg, control); }));
    QCOMPARE(reopened, entered);

    // The restart closes the program, which writes the settings file, and then starts it again on
    // the same folder.
    QVERIFY(m_window->restart());
    // "<missing>" as the default makes an absent key fail the comparison instead of matching an
    // empty text.
    QCOMPARE(m_window->file(fileName).ReadStr(section, key, QStringLiteral("<missing>")), stored);
    QString afterRestart;
    QVERIFY(inDialog(item, [&](QDialog* dlg) { afterRestart = shownState(dlg, control); }));
    QCOMPARE(afterRestart, entered);

    // In force after the start: the next close writes it again.
    form().close();
    QCOMPARE(m_window->file(fileName).ReadStr(section, key, QStringLiteral("<missing>")), stored);
}

void TstOptionsRoundTrip::autoSaveSwitchedOffStaysOffAfterRestart()
{
    QVERIFY(m_window->start());
    // The timer is looked up on each call because a restart builds a new form.
    auto timer = [this] { return form().findChild<QTimer*>(QStringLiteral("TimerAutoSave")); };
    // Auto-save is on by default, so the timer already runs at the first start.
    QVERIFY(timer()->isActive());
    QVERIFY(inDialog(QStringLiteral("GeneralOptsItem"), [&](QDialog* dlg) {
        change(dlg, QStringLiteral("MinutesEdit"), QStringLiteral("=9"));
        press(dlg, QStringLiteral("OKBtn"));
    }));
    // 9 minutes in milliseconds: 9 × 60000 = 540000.
    QCOMPARE(timer()->interval(), 9 * 60000);
    QVERIFY(m_window->restart());
    QVERIFY(timer()->isActive());
    QCOMPARE(timer()->interval(), 9 * 60000);

    QVERIFY(inDialog(QStringLiteral("GeneralOptsItem"), [&](QDialog* dlg) {
        change(dlg, QStringLiteral("AutoSaveBox"), QStringLiteral("click"));
        press(dlg, QStringLiteral("OKBtn"));
    }));
    // Clicking the box switches auto-save off, and OK stops the timer at once.
    QVERIFY(!timer()->isActive());
    QVERIFY(m_window->restart());
    QVERIFY(!timer()->isActive());
}

bool TstOptionsRoundTrip::tipShownFor(QWidget* w)
{
    // Wait for the tip of an earlier probe to go, then ask for one as the mouse resting on the
    // widget does.
    QToolTip::hideText();
    // If an earlier tip does not vanish within qWaitFor's timeout, the probe counts as shown; an
    // "off" check then fails instead of passing on a stale tip.
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return true;
    const QPoint at = w->rect().center();
    // A ToolTip help event at the widget's centre is what Qt sends when the mouse rests there.
    QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &help);
    // A tip counts only when it is visible and shows this widget's own text, not some other tip.
    return QToolTip::isVisible() && QToolTip::text() == w->toolTip();
}

void TstOptionsRoundTrip::hintsFollowTheBoxLiveAndAtStart_data()
{
    // Where the tip is asked for: a tool button of the main window, a box of the dialog itself.
    QTest::addColumn<QString>("where");
    // "EditSetupBtn" is looked up on the main window, while "AutoProtectBox" lives in the options
    // dialog.
    QTest::newRow("main window") << QStringLiteral("EditSetupBtn");
    QTest::newRow("option dialog") << QStringLiteral("AutoProtectBox");
}

void TstOptionsRoundTrip::hintsFollowTheBoxLiveAndAtStart()
{
    QFETCH(QString, where);
    // Resolved while the dialog is shown, because the dialog's box exists only then.
    const auto target = [&](QDialog* dlg) -> QWidget* {
        if (where == QLatin1String("EditSetupBtn"))
            return form().toolButton(where);
        return dlg->findChild<QWidget*>(where);
    };
    const QString options = QStringLiteral("GeneralOptsItem");
    QVERIFY(m_window->start());
    // Both flags start at the value that fails their check, so a dialog that never ran cannot
    // pass.
    bool on = false, offAtOnce = false;
    QVERIFY(inDialog(options, [&](QDialog* dlg) {
        on = tipShownFor(target(dlg));
        change(dlg, QStringLiteral("ShowHintsBox"), QStringLiteral("click"));
        offAtOnce = tipShownFor(target(dlg));
        press(dlg, QStringLiteral("CancelBtn")); // the box acts at once; cancel does not undo it
    }));
    QVERIFY(on);
    QVERIFY(!offAtOnce);

    QVERIFY(m_window->restart());
    // offAtStart starts true so that if the lambda never runs, the check below fails.
    bool offAtStart = true, onAgain = false;
    QVERIFY(inDialog(options, [&](QDialog* dlg) {
        offAtStart = tipShownFor(target(dlg));
        change(dlg, QStringLiteral("ShowHintsBox"), QStringLiteral("click"));
        onAgain = tipShownFor(target(dlg));
    }));
    // After the restart, hints stay off, since the box's setting was written even though the
    // dialog was cancelled.
    QVERIFY(!offAtStart);
    QVERIFY(onAgain);
}

QTEST_MAIN(TstOptionsRoundTrip)
#include "tst_options_roundtrip.moc"
