// The real main window, started offscreen on a temporary program folder.
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "shell/ui/TIdeMainForm.h"
#include "shell/ui/TOptionDlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QSpinBox>
#include <QTimer>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <Qsci/qsciscintilla.h>

// Each test builds its own TIdeMainForm after init has pointed the program folder at a fresh
// temporary directory, so every settings file it reads or writes is the QUARN.ini in that
// directory.
class TstMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layoutHasEveryNamedPart();
    void closingWritesTheSettingsFile();
    void storedOptionsAreClampedAndTabPositionApplied();
    void f9FamilyRunsOnRelease();
    void enablingFollowsTheEditor();
    void optionDialogOkAppliesToCurrentSlotOnly();
    void lastWorkspaceIsRestoredAndSavedAgain();
    void optionDialogCancelKeepsLiveChangesOnly();

private:
    QsciScintilla* addPage(int slot, const QString& file, const QString& text);
    // A new TIniEditor on the file each call, so a read after close() sees what the window wrote
    // on closing.
    TIniEditor settings() const
    {
        return TIniEditor(m_dir->path() + "/QUARN.ini", TFileLocation::PathInFileName);
    }
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TIdeMainForm> m_form;
};

void TstMainWindow::init()
{
    // A new directory per test; the program folder is set here, before any test constructs its
    // form.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    kit::setProgramDirForTesting(m_dir->path());
}

void TstMainWindow::cleanup()
{
    // The form goes first, while the program folder still names the existing directory; the folder
    // is cleared before the directory itself is deleted.
    m_form.reset();
    kit::setProgramDirForTesting(QString());
    m_dir.reset();
}

QsciScintilla* TstMainWindow::addPage(int slot, const QString& file, const QString& text)
{
    // A bare editor whose "FileName" property names the page's file; only setText fills it, so
    // nothing is created on disk.
    auto* ed = new QsciScintilla;
    ed->setProperty("FileName", file);
    ed->setText(text);
    QTabWidget* pages = m_form->PageControl(slot);
    // The tab shows the file name without its folder and becomes current, which the later checks
    // rely on, e.g. the window title ending in "-[notes.txt]".
    pages->setCurrentIndex(pages->addTab(ed, QFileInfo(file).fileName()));
    return ed;
}

void TstMainWindow::layoutHasEveryNamedPart()
{
    m_form = std::make_unique<TIdeMainForm>();
    // No QUARN.ini exists yet, so an empty argument leaves every option at its default.
    m_form->LoadSettings({});
    const char* const widgets[] = {"SpeedPanel", "PanelLeft", "SysPageControl", "SheetSystem", "SheetProject",
                                   "SheetUnit", "SheetLocal", "SheetPCode", "TreePCode", "Splitter", "PanelRight",
                                   "ProjPageControl", "SplitterV", "ErrorPanel", "ErrorBox", "Panel1", "Panel2",
                                   "Panel8", "Panel9", "ErrorCount", "MainMenu1"};
    for (const char* name : widgets)
        QVERIFY2(m_form->findChild<QWidget*>(name), name);
    // Four slots, each with four trees and a PageControl; each empty slot's tab reads "  ---".
    for (int slot = 0; slot < 4; ++slot) {
        for (const char* kind : {"System", "Project", "Unit", "Local"})
            QVERIFY(m_form->findChild<QTreeWidget*>(QString("Tree%1%2").arg(kind).arg(slot)));
        QVERIFY(m_form->findChild<QTabWidget*>(QString("PageControl%1").arg(slot)));
        QCOMPARE(m_form->ProjPageControl()->tabText(slot), QString("  ---"));
    }
    QVERIFY(m_form->findChild<QWidget*>("SpeedPanel")->isEnabled());
    QVERIFY(!m_form->ErrorPanel()->isVisible());
    // The empty brackets stand for the absent project.
    QCOMPARE(m_form->windowTitle(), QString("Nordax QUARN []"));
    QCOMPARE(m_form->StatusTextOf("ErrorCount"), QString("Errors: 0"));

    QAbstractButton* make = m_form->toolButton("MakeBtn");
    QVERIFY(make);
    QCOMPARE(make->toolTip(), QString("Make Project\nCtrl+F9"));
    QCOMPARE(make->statusTip(), QString("Make Project = Ctrl+F9"));
    QVERIFY(!make->icon().isNull());
    // Make has its icon and tips but stays disabled while no editor is open.
    QVERIFY(!make->isEnabled());
    QCOMPARE(m_form->toolButton("AsmBtn")->text(), QString("Asm"));
    QVERIFY(m_form->toolButton("SelHorBtn")->isChecked());

    QAction* find = m_form->action("FindItem");
    QVERIFY(find);
    QCOMPARE(find->shortcut(), QKeySequence("Ctrl+F"));
    QVERIFY(!find->isEnabled()); // no editor
    for (const char* name : {"ExitItem", "GeneralOptsItem", "Systemoptions1", "FuncTimer", "MacroItem",
                             "ToolFilelocItem", "FuncListItem", "HelpSyntax", "SaveBlockItem", "InsertFile1"})
        QVERIFY2(m_form->action(name), name);
    QVERIFY(m_form->menu("ReopenMenu"));
    QVERIFY(m_form->menu("UserToolItem"));
    QVERIFY(m_form->menu("Popup"));

    // Long hints replace the left status panels while shown.
    m_form->show();
    // While a message is shown Panel2 is hidden; clearing it brings Panel2 back.
    m_form->statusBar()->showMessage(make->statusTip());
    QVERIFY(!m_form->findChild<QLabel*>("Panel2")->isVisible());
    m_form->statusBar()->clearMessage();
    QVERIFY(m_form->findChild<QLabel*>("Panel2")->isVisible());
}

void TstMainWindow::closingWritesTheSettingsFile()
{
    m_form = std::make_unique<TIdeMainForm>();
    m_form->LoadSettings({});
    // The settings file does not exist until the window closes.
    QVERIFY(!QFile::exists(m_dir->path() + "/QUARN.ini"));
    m_form->close();
    TIniEditor ini = settings();
    const QStringList sections = ini.ReadAllSections();
    for (const char* s : {"Diverse", "Editor", "ProjectLoad"})
        QVERIFY2(sections.contains(s), s);
    QCOMPARE(ini.ReadStr("Editor", "FontName", ""), QString("Courier New"));
    QCOMPARE(ini.ReadInt("ProjectLoad", "Files", -1), 0);
    QCOMPARE(ini.ReadStr("Diverse", "ShowFuncs", ""), QString("C"));
}

void TstMainWindow::storedOptionsAreClampedAndTabPositionApplied()
{
    TIniEditor ini = settings();
    // Out-of-range stored values: TabSize 20 comes back as 16, TabPosition 2 puts the project tabs
    // on the East side, and SysPage 5000 yields a left panel of about 500 of the 1000 pixels.
    ini.WriteInt("Editor", "TabSize", 20);
    ini.WriteInt("Editor", "TabPosition", 2);
    ini.WriteInt("Diverse", "SysPage", 5000);
    m_form = std::make_unique<TIdeMainForm>();
    // Sized and shown before LoadSettings, so the stored split is applied to a real width.
    m_form->resize(1000, 700);
    m_form->show();
    m_form->LoadSettings({});
    QCOMPARE(m_form->Options().Editor.TabSize, 16);
    QCOMPARE(m_form->ProjPageControl()->tabPosition(), QTabWidget::East);
    QCOMPARE(m_form->width(), 1000);
    QVERIFY2(qAbs(m_form->PanelLeft()->width() - 500) < 10, qPrintable(QString::number(m_form->PanelLeft()->width())));
    m_form->close();
    // The clamped 16, not the stored 20, is written back on close; TabPosition keeps its value.
    QCOMPARE(settings().ReadInt("Editor", "TabSize", 0), 16);
    QCOMPARE(settings().ReadInt("Editor", "TabPosition", 0), 2);
}

void TstMainWindow::f9FamilyRunsOnRelease()
{
    m_form = std::make_unique<TIdeMainForm>();
    m_form->LoadSettings({});
    m_form->show();
    // Key events only reach the focused widget once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QStringList ran;
    for (const char* name : {"MakeBtn", "GoBtn", "CompBtn", "OptimizeBtn"})
        m_form->onCommand(name, [&ran, name] { ran << name; });
    QWidget* target = m_form->ProjPageControl();
    target->setFocus();
    // Modifier keys are sent as their own events, as the keyboard does.
    auto press = [target](Qt::Key k) { QTest::keyPress(target, k, Qt::NoModifier); };
    auto release = [target](Qt::Key k) { QTest::keyRelease(target, k, Qt::NoModifier); };
    // The buttons are disabled (no editor); the keys still run their commands.
    press(Qt::Key_Control);
    press(Qt::Key_F9);
    QVERIFY(ran.isEmpty()); // not on press
    release(Qt::Key_F9);
    QCOMPARE(ran, QStringList({"MakeBtn"}));
    // Ctrl held, another key tapped: its release clears Ctrl, so F9 is the plain command.
    press(Qt::Key_Control);
    press(Qt::Key_A);
    release(Qt::Key_A);
    press(Qt::Key_F9);
    release(Qt::Key_F9);
    QCOMPARE(ran, QStringList({"MakeBtn", "GoBtn"}));
}

void TstMainWindow::enablingFollowsTheEditor()
{
    m_form = std::make_unique<TIdeMainForm>();
    m_form->LoadSettings({});
    // The hook reports Compiler and Make as configured tools; with them Make is enabled while Go
    // stays disabled.
    m_form->onUpdateButtons([](ButtonInput& in) { in.configuredTools = {"Compiler", "Make"}; });
    // "const a = 1;\n" is 12 characters plus the line feed, hence "Bytes: 13".
    addPage(0, m_dir->path() + "/defs.inc", "const a = 1;\n");
    m_form->UpdateButtons();
    QVERIFY(m_form->toolButton("FormatBtn")->isEnabled());
    QVERIFY(m_form->toolButton("MakeBtn")->isEnabled());
    QVERIFY(!m_form->toolButton("GoBtn")->isEnabled());
    QVERIFY(m_form->action("FindItem")->isEnabled());
    QCOMPARE(m_form->StatusTextOf("Panel6"), QString("Bytes: 13"));
    QCOMPARE(m_form->StatusTextOf("Panel2"), QString("1:1"));

    // A .txt page turns Format off, shows "---" for the byte count and appends its name to the
    // title.
    addPage(0, m_dir->path() + "/notes.txt", "hello");
    m_form->UpdateButtons();
    QVERIFY(!m_form->toolButton("FormatBtn")->isEnabled());
    QCOMPARE(m_form->StatusTextOf("Panel6"), QString("Bytes: ---"));
    QCOMPARE(m_form->windowTitle(), QString("Nordax QUARN []-[notes.txt]"));
}

void TstMainWindow::optionDialogOkAppliesToCurrentSlotOnly()
{
    m_form = std::make_unique<TIdeMainForm>();
    m_form->LoadSettings({});
    // The slot-1 page is added first; slot 0 is then made current, so the options below must reach
    // only "mine".
    QsciScintilla* other = addPage(1, m_dir->path() + "/b.pas", "begin end.");
    QsciScintilla* mine = addPage(0, m_dir->path() + "/a.pas", "begin end.");
    m_form->SetCurrentSlot(0);
    // A first apply settles slot 0 before the slot-1 font size is taken as the baseline.
    m_form->ApplyEditorOptions();
    const int before = other->font().pointSize();
    TOptionDlg* dlg = m_form->OptionDlg();
    // PushForOpen fills the dialog from the current editor options; the values set after it are
    // taken over by ApplyEditorOptions, which stands for OK here.
    dlg->PushForOpen(m_form->Options().Editor);
    dlg->SetFontSize(14);
    dlg->SetTabSize(4);
    m_form->ApplyEditorOptions();
    QCOMPARE(m_form->Options().Editor.Fontsize, 14);
    QCOMPARE(mine->font().pointSize(), 14);
    QCOMPARE(mine->tabWidth(), 4);
    // The slot-1 editor keeps its size: only the current slot is restyled.
    QCOMPARE(other->font().pointSize(), before);
}

void TstMainWindow::lastWorkspaceIsRestoredAndSavedAgain()
{
    TIniEditor ini = settings();
    // Two stored projects as "group|name"; OpenProj 1 names the entry opened first, into slot 1,
    // before entry 0 goes into slot 0.
    ini.WriteInt("ProjectLoad", "Files", 2);
    ini.WriteStr("ProjectLoad", "0", "B|One");
    ini.WriteStr("ProjectLoad", "1", "Pelmor|Two");
    ini.WriteInt("ProjectLoad", "OpenProj", 1);
    m_form = std::make_unique<TIdeMainForm>();
    QStringList opened, closed;
    // Stands in for opening a project: it fills the current slot's record, caption and history,
    // which closing then writes back.
    m_form->onOpenProject([&](const QString& group, const QString& name, bool sample) {
        const int slot = m_form->CurrentSlot();
        opened << QString("%1:%2|%3%4").arg(slot).arg(group, name, sample ? "*" : "");
        tProjRec& rec = m_form->CurrentProj();
        rec.ProjectName = name;
        rec.ProjectKey = (sample ? "Pelmor" : group) + "|" + name;
        m_form->SetSlotCaption(slot, name);
        m_form->TouchHistory(rec.ProjectKey);
    });
    // Returning true lets each slot close; the record is emptied as a real close would leave it.
    m_form->onCloseSlot([&] {
        closed << QString::number(m_form->CurrentSlot());
        m_form->CurrentProj().ProjectName.clear();
        m_form->CurrentProj().ProjectKey.clear();
        return true;
    });
    m_form->LoadSettings({});
    // The "Pelmor" entry arrives with group "A" and the sample flag set; the slot of OpenProj
    // stays current afterwards.
    QCOMPARE(opened, QStringList({"1:A|Two*", "0:B|One"}));
    QCOMPARE(m_form->CurrentSlot(), 1);
    QCOMPARE(m_form->ProjPageControl()->tabText(0), QString("One"));
    QCOMPARE(m_form->menu("ReopenMenu")->actions().size(), 2);
    QCOMPARE(m_form->menu("ReopenMenu")->actions().first()->text(), QString("One"));

    m_form->close();
    // Slots close from the current one, 1, down to 0, and the saved list matches what was loaded.
    QCOMPARE(closed, QStringList({"1", "0"}));
    const TIniEditor after = settings();
    QCOMPARE(after.ReadStr("ProjectLoad", "0", ""), QString("B|One"));
    QCOMPARE(after.ReadStr("ProjectLoad", "1", ""), QString("Pelmor|Two"));
    QCOMPARE(after.ReadInt("ProjectLoad", "OpenProj", -1), 1);
    // The history section holds both project keys in the order shown.
    QCOMPARE(after.ReadSection("History_Pelmor"), QStringList({"B|One", "Pelmor|Two"}));
}

void TstMainWindow::optionDialogCancelKeepsLiveChangesOnly()
{
    m_form = std::make_unique<TIdeMainForm>();
    m_form->LoadSettings({});
    auto* timer = m_form->findChild<QTimer*>("TimerAutoSave");
    QVERIFY(timer && timer->isActive());
    // Auto-save is on by default with a five-minute interval.
    QCOMPARE(timer->interval(), 5 * 60000);

    TOptionDlg* dlg = m_form->OptionDlg();
    dlg->PushForOpen(m_form->Options().Editor);
    // Acts at once: the timer stops, though the dialog is then cancelled.
    dlg->findChild<QCheckBox*>("AutoSaveBox")->setChecked(false);
    QVERIFY(!timer->isActive());
    // A right edge typed into the dialog; after reject the options still hold the default 80.
    dlg->findChild<QSpinBox*>("RightEdgeEdit")->setValue(100);
    dlg->reject();
    QCOMPARE(m_form->Options().Editor.RightEdge, 80);

    // Opening again and pressing OK applies the edge entered before the cancel.
    dlg->PushForOpen(m_form->Options().Editor);
    // The second open keeps the 100 from the cancelled session, and applying takes it into the
    // options.
    m_form->ApplyEditorOptions();
    QCOMPARE(m_form->Options().Editor.RightEdge, 100);
    QVERIFY(m_form->Options().Editor.AutoSave); // the value itself changes only with OK

    m_form->close();
    // Both values are written as the options hold them at close: AutoSave still true, the edge
    // 100.
    QCOMPARE(settings().ReadBool("Editor", "AutoSave", false), true);
    QCOMPARE(settings().ReadInt("Editor", "RightEdge", 0), 100);
}

QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
