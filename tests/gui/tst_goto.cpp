// "Go to symbol" (Ctrl+Shift+O) and "Go to project file" (Ctrl+Shift+P) through the real main
// window, on a copy of the sample made with Ctrl+F9 by the stand-in compiler.
#include "kit/ui/TQuickOpenPopup.h"
#include "shell/ui/EditorPages.h"
#include "shell/ui/TGoToFile.h"
#include "shell/ui/TIdeMainForm.h"
#include "symbols/ui/TGoToSymbol.h"
#include "symbols/ui/TNavigation.h"
#include "symbols/ui/TParamDlg.h"
#include "symbols/ui/TSymbolController.h"
#include "OnModal.h"
#include "SampleSlot.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTreeView>
#include <QtTest>

class TstGoTo : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::SampleWindow> m_sample;
    TIdeMainForm* m_form = nullptr;

    QString projectDir() const { return m_sample->projectDir(); }
    TSourceEditor* current() const { return m_form->Pages()->currentEditor(); }
    static int lineOf(TSourceEditor* ed, const QString& text)
    {
        for (int line = 1; line <= ed->lines(); ++line)
            if (ed->lineAt(line).contains(text))
                return line;
        return 0;
    }
    static QString fileOf(TSourceEditor* ed) { return ed ? QFileInfo(ed->FileName()).fileName() : QString(); }
    // Names in the list as shown, top first.
    static QStringList shown(kit::TQuickOpenPopup* popup, int column = 0)
    {
        QStringList out;
        const QAbstractItemModel* model = popup->View()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, column).data().toString();
        return out;
    }
    // Straight to the widget: the offscreen platform places popups where its mouse does not look.
    static void doubleClick(QWidget* w, QPoint p)
    {
        for (const auto [type, held] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                        std::pair{QEvent::MouseButtonRelease, Qt::NoButton},
                                        std::pair{QEvent::MouseButtonDblClick, Qt::LeftButton},
                                        std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
            QMouseEvent e(type, p, w->mapToGlobal(p), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        }
    }
    // The state of a Search menu entry while the menu is open.
    bool enabledInMenu(const QString& name)
    {
        QMenu* search = m_form->menu("SearchMenu");
        emit search->aboutToShow();
        const bool on = m_form->action(name)->isEnabled();
        emit search->aboutToHide();
        return on;
    }

private slots:
    void init()
    {
        if (!QFileInfo(testsupport::standInCompiler()).isExecutable())
            QSKIP("the stand-in compiler is not built");
        m_sample = std::make_unique<testsupport::SampleWindow>();
        QCOMPARE(m_sample->prepare(), QString());
        m_form = &m_sample->start();
    }

    void cleanup()
    {
        m_form = nullptr;
        m_sample.reset();
    }

    void symbolListJumpsAndJumpBackReturns()
    {
        // Without a project or a build nothing can be listed: the entries are grey, the keys say why.
        QCOMPARE(m_form->action("GoToSymbolItem")->shortcut(), QKeySequence("Ctrl+Shift+O"));
        QCOMPARE(m_form->action("GoToFileItem")->shortcut(), QKeySequence("Ctrl+Shift+P"));
        QVERIFY(!enabledInMenu("GoToSymbolItem"));
        QVERIFY(!enabledInMenu("GoToFileItem"));
        QString said;
        testsupport::onModal<QMessageBox>([&](QMessageBox* box) {
            said = box->text();
            box->accept();
        });
        QTest::keyClick(m_form, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY2(said.startsWith("No symbols to go to."), qPrintable(said));
        kit::TQuickOpenPopup* popup = m_form->subsystems().goToSymbol->Popup();
        QVERIFY(!popup->isVisible());

        TSourceEditor* main = testsupport::openSampleInSlot(*m_form, projectDir());
        QVERIFY(main);
        QVERIFY(!enabledInMenu("GoToSymbolItem")); // a project, but no symbols yet
        QVERIFY(m_form->runCommand("MakeBtn"));
        QCOMPARE(m_form->CurrentProj().ProjectIni.ReadInt("MainParams", "PROJECTBUILD", -1), 1);
        QVERIFY(enabledInMenu("GoToSymbolItem"));
        const int start = lineOf(main, "Inc(Ticks)");
        main->setCaret(start, 3);
        main->setFocus();
        // Ctrl+P keeps its meaning in the editor: no list opens.
        QTest::keyClick(main, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(!popup->isVisible());

        // Ctrl+Shift+O in the editor: every symbol, then typing narrows and ranks.
        QTest::keyClick(main, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(popup->isVisible());
        QVERIFY(popup->FilterEdit()->hasFocus());
        const QStringList all = shown(popup);
        for (const char* name : {"Blinky", "Leds", "LedsOn", "Ticks", "TSample", "Pattern", "NextStep"})
            QVERIFY2(all.contains(name), name);
        QTest::keyClicks(popup->FilterEdit(), "ledso");
        QCOMPARE(shown(popup).value(0), QStringLiteral("LedsOn"));
        QCOMPARE(shown(popup, 1).value(0), QStringLiteral("procedure"));
        QCOMPARE(shown(popup, 2).value(0), QStringLiteral("Leds.pas"));

        // Enter: the unit opens at the declaration, highlighted, the list is gone.
        QTest::keyClick(popup->FilterEdit(), Qt::Key_Return);
        QVERIFY(!popup->isVisible());
        TSourceEditor* leds = current();
        QCOMPARE(fileOf(leds), QStringLiteral("Leds.pas"));
        const tSymbDef* ledsOn = m_form->subsystems().symbols->Database(0).findGlobal("LedsOn");
        QVERIFY(ledsOn);
        QCOMPARE(leds->caretLine(), int(ledsOn->sourceLine));
        QVERIFY(leds->lineAt(leds->caretLine()).contains("procedure LedsOn"));
        QCOMPARE(m_form->Pages()->highlightedLine(), leds->caretLine());

        // "Jump back" returns to where the list was opened, once.
        QVERIFY(m_form->runCommand("JumpBackBtn"));
        QCOMPARE(current(), main);
        QCOMPARE(main->caretLine(), start);
        QCOMPARE(main->caretColumn(), 3);
        QCOMPARE(m_form->subsystems().navigation->History().count(), 0);

        // A unit's name opens its file; Down picks the second best.
        QTest::keyClick(main, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClicks(popup->FilterEdit(), "leds");
        QCOMPARE(shown(popup).mid(0, 2), QStringList({"Leds", "LedsOn"}));
        QCOMPARE(shown(popup, 1).value(0), QStringLiteral("unit"));
        QTest::keyClick(popup->FilterEdit(), Qt::Key_Down);
        QTest::keyClick(popup->FilterEdit(), Qt::Key_Up);
        QTest::keyClick(popup->FilterEdit(), Qt::Key_Enter);
        QCOMPARE(current(), leds);
        QCOMPARE(leds->caretLine(), 1);
        QVERIFY(m_form->runCommand("JumpBackBtn"));
        QCOMPARE(current(), main);

        // Escape closes without going anywhere; so does a text that matches nothing and Enter.
        QTest::keyClick(main, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClicks(popup->FilterEdit(), "qqqzz");
        QCOMPARE(shown(popup), QStringList());
        QTest::keyClick(popup->FilterEdit(), Qt::Key_Return);
        QVERIFY(popup->isVisible());
        QTest::keyClick(popup->FilterEdit(), Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
        QCOMPARE(current(), main);
        QCOMPARE(main->caretLine(), start);
    }

    void systemSymbolShowsItsDeclaration()
    {
        QVERIFY(testsupport::openSampleInSlot(*m_form, projectDir()));
        QVERIFY(m_form->runCommand("MakeBtn"));
        // A routine of the system part has no source: the Declarations window lists it, as a
        // double-click on the System tree does. (The stand-in compiler lists only the system's
        // registers, which have no listing; a routine is added to its symbol file.)
        QFile u(projectDir() + "Blinky.u");
        QVERIFY(u.open(QIODevice::ReadOnly));
        QByteArray text = u.readAll();
        u.close();
        QVERIFY(text.contains("PROGRAM Blinky\r\n"));
        text.replace("PROGRAM Blinky\r\n",
                     "PROGRAM Blinky\r\nPROC  SYSDELAY; 0\r\nCOMMENT   procedure SysDelay(ms: Word); 0;\r\nEND\r\n");
        QVERIFY(u.open(QIODevice::WriteOnly | QIODevice::Truncate));
        u.write(text);
        u.close();
        TGoToSymbol* go = m_form->subsystems().goToSymbol;
        go->Open();
        QVERIFY(go->Popup()->isVisible());
        // Reading the symbols again takes the list away: its entries would point at freed records.
        QVERIFY(m_form->subsystems().symbols->ReadSymbols());
        QVERIFY(!go->Popup()->isVisible());
        go->Open();
        QTest::keyClicks(go->Popup()->FilterEdit(), "sysdelay");
        QCOMPARE(shown(go->Popup()).value(0), QStringLiteral("SYSDELAY"));
        QCOMPARE(shown(go->Popup(), 2).value(0), QStringLiteral("system"));
        QString listed;
        testsupport::onModal<TParamDlg>([&](TParamDlg* dlg) {
            listed = dlg->Memo()->toPlainText();
            dlg->close();
        });
        QTest::keyClick(go->Popup()->FilterEdit(), Qt::Key_Return);
        QTRY_VERIFY(!listed.isEmpty());
        QVERIFY2(listed.contains("procedure SysDelay(ms: Word)"), qPrintable(listed));
        QCOMPARE(m_form->subsystems().navigation->History().count(), 0);
    }

    void fileListOpensAUnitAndAnInclude()
    {
        TSourceEditor* main = testsupport::openSampleInSlot(*m_form, projectDir());
        QVERIFY(main);
        QVERIFY(enabledInMenu("GoToFileItem"));
        kit::TQuickOpenPopup* popup = m_form->subsystems().goToFile->Popup();

        QTest::keyClick(main, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(popup->isVisible());
        QCOMPARE(shown(popup), QStringList({"Blinky.pas", "Leds.pas", "Defs.inc"}));
        QCOMPARE(shown(popup, 1), QStringList({"main file", "unit", "include"}));
        QTest::keyClicks(popup->FilterEdit(), "led");
        QCOMPARE(shown(popup), QStringList({"Leds.pas"}));
        QTest::keyClick(popup->FilterEdit(), Qt::Key_Return);
        QCOMPARE(fileOf(current()), QStringLiteral("Leds.pas"));
        QVERIFY(current()->hasFocus());

        // The include by a double-click; then the main file's page is activated, not opened again.
        QTest::keyClick(current(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClicks(popup->FilterEdit(), "def");
        const QModelIndex first = popup->View()->model()->index(0, 0);
        doubleClick(popup->View()->viewport(), popup->View()->visualRect(first).center());
        QCOMPARE(fileOf(current()), QStringLiteral("Defs.inc"));
        const int pages = m_form->CurrentPageControl()->count();
        QTest::keyClick(current(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClicks(popup->FilterEdit(), "blinky");
        QTest::keyClick(popup->FilterEdit(), Qt::Key_Return);
        QCOMPARE(current(), main);
        QCOMPARE(m_form->CurrentPageControl()->count(), pages);
    }
};

QTEST_MAIN(TstGoTo)
#include "tst_goto.moc"
