// Project slots through the real main window: projects opened into slots, switched, reordered
// by dragging their tabs, closed with the program and found again at the next start; the
// system administration closing and reopening them; the first start without a project.
#include "BoxAnswerer.h"
#include "OnModal.h"
#include "TabDrag.h"
#include "build/ControlFile.h"
#include "build/ui/TBuildController.h"
#include "build/ui/TBuildSubsystem.h"
#include "kit/AtomicFile.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "language/ui/TSysAdmin.h"
#include "projects/ui/TProjectAdmin.h"
#include "shell/ui/EditorPages.h"
#include "shell/ui/ProjectSlots.h"
#include "shell/ui/TIdeMainForm.h"

#include <QDirIterator>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

using testsupport::BoxAnswerer;
using testsupport::onModal;

// Parent folders are created first. A failing QVERIFY here returns only from this helper, not from
// the calling test.
void writeFile(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// Builds count lines counting up from 1; for example 2 gives "  x := 1;\n  x := 2;\n". The line
// counts used by the tests must cover the caret, top line and bookmark positions they set.
QString numberedLines(int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QString("  x := %1;\n").arg(i);
    return text;
}

// `to` must end with a slash because the relative path is appended to it directly. For example,
// from ".../data/" the file ".../data/Samples/a.pas" goes to to + "Samples/a.pas", with subfolders
// created as needed.
void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + QDir(from).relativeFilePath(src);
        QDir().mkpath(QFileInfo(dst).path());
        QFile::copy(src, dst);
    }
}

} // namespace

class TstProjectSlots : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void projectsComeBackAfterSwitchDragAndRestart();
    void systemAdminReopensTheWorkspaceWithTheNewControls();
    void firstStartWarnsAndOffersTheSamples();
    void closingOnAFullDiskKeepsTheTextAndTheFiles();

private:
    // Registers project `name` in group `group` with a main file of `lines` lines.
    QString makeProject(const QString& group, const QString& name, int lines);
    TSourceEditor* open(TIdeMainForm& form, const QString& file);
    // Opens the settings file in the temporary root on each call, so reads see what a form has
    // written to disk by then.
    TIniEditor settings() const { return TIniEditor(m_root + "QUARN.ini", TFileLocation::PathInFileName); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
};

void TstProjectSlots::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The root keeps a trailing slash because every path in these tests is built by plain
    // concatenation.
    m_root = m_dir->path() + "/";
    kit::setProgramDirForTesting(m_root);
}

void TstProjectSlots::cleanup()
{
    // The write-fault hook and the ask-at-start flag are static state, so they are reset here;
    // otherwise they would leak into the next test.
    kit::setAtomicWriteFaultForTesting({});
    TProjectSlots::SetAskForProjectAtStart(false);
    kit::setProgramDirForTesting(QString());
    m_dir.reset();
}

QString TstProjectSlots::makeProject(const QString& group, const QString& name, int lines)
{
    // A project is laid out as work/<name>/ with a .ppro, a .pas and Defs.inc, and it is
    // registered under the key "group|name".
    const QString dir = m_root + "work/" + name + "/";
    writeFile(dir + name + ".ppro", "[MainParams]\nMainFile=" + name + ".pas\n");
    writeFile(dir + name + ".pas", "program " + name + ";\n" + numberedLines(lines));
    writeFile(dir + "Defs.inc", numberedLines(lines));
    TIniEditor ini = settings();
    ini.WriteStr("Projects_Pelmor", group + "|" + name, dir + name + ".ppro");
    return dir;
}

TSourceEditor* TstProjectSlots::open(TIdeMainForm& form, const QString& file)
{
    EditorPages* pages = form.Pages();
    // A file that fails to open gives nullptr, which callers check with QVERIFY.
    if (!pages->OpenFile(file, false))
        return nullptr;
    return pages->currentEditor();
}

void TstProjectSlots::projectsComeBackAfterSwitchDragAndRestart()
{
    const QString motor = makeProject("A", "Motor", 80);
    const QString pump = makeProject("B", "Pump", 120);
    {
        TIdeMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.LoadSettings({});
        TProjectSlots* projSlots = form.subsystems().projectSlots;
        QVERIFY(projSlots);

        // Only slots 1 and 3 are used, leaving 0 and 2 empty, so the later drag and the restart
        // show how the slots are packed together.
        form.SetCurrentSlot(1);
        QVERIFY(projSlots->OpenProject("A", "Motor", false));
        TSourceEditor* m = open(form, motor + "Motor.pas");
        QVERIFY(m);
        m->setCaret(7, 3);
        m->setBookmark(2, 5, 4);
        QVERIFY(open(form, motor + "Defs.inc"));

        form.SetCurrentSlot(3);
        QVERIFY(projSlots->OpenProject("B", "Pump", false));
        TSourceEditor* p = open(form, pump + "Pump.pas");
        QVERIFY(p);
        p->setCaret(30, 1);
        p->setTopLine(20);
        p->setBookmark(0, 12, 1);
        QCOMPARE(form.ProjPageControl()->tabText(3), QString("Pump"));

        // Switching by the tab shows the other slot's pages.
        form.ProjPageControl()->setCurrentIndex(1);
        QCOMPARE(form.CurrentSlot(), 1);
        QCOMPARE(form.CurrentProj().ProjectName, QString("Motor"));
        // Defs.inc, the page opened last in Motor's slot, is active, and the caption shows both
        // the project name and that file.
        QCOMPARE(form.windowTitle(), QString("Nordax QUARN [Motor]-[Defs.inc]"));
        form.ProjPageControl()->setCurrentIndex(3);
        QCOMPARE(form.CurrentEditor(), p);

        // Pump's tab dragged to the front: the slot with its pages and trees goes along.
        testsupport::dragTab(form.ProjPageControl()->tabBar(), 3, 0);
        QCOMPARE(form.ProjPageControl()->tabText(0), QString("Pump"));
        QCOMPARE(form.ProjPageControl()->tabText(2), QString("Motor"));
        QCOMPARE(form.workspace().Slot(0).ProjectName, QString("Pump"));
        QCOMPARE(form.workspace().Slot(2).ProjectName, QString("Motor"));
        // The current slot moves along with Pump, from index 3 to index 0.
        QCOMPARE(form.CurrentSlot(), 0);
        QCOMPARE(form.PageControl(0)->count(), 1);
        QCOMPARE(form.PageControl(2)->count(), 2);
        QCOMPARE(form.ProjPageControl()->currentWidget(), form.ProjectSheet(0));
        QVERIFY(form.Tree(TIdeMainForm::TreeKind::System, 0)->isVisibleTo(&form));
        QCOMPARE(form.CurrentEditor(), p);
        form.close();
    }
    // The loaded projects are saved in tab order with no gaps: Motor, in slot 2 after the drag, is
    // stored as entry 1. History also starts with Pump.
    TIniEditor ini = settings();
    QCOMPARE(ini.ReadStr("ProjectLoad", "0", ""), QString("B|Pump"));
    QCOMPARE(ini.ReadStr("ProjectLoad", "1", ""), QString("A|Motor"));
    QCOMPARE(ini.ReadSection("History_Pelmor").mid(0, 2), QStringList({"B|Pump", "A|Motor"}));

    TIdeMainForm again;
    again.LoadSettings({});
    QCOMPARE(again.CurrentSlot(), 0);
    QCOMPARE(again.workspace().Slot(0).ProjectName, QString("Pump"));
    QCOMPARE(again.workspace().Slot(1).ProjectName, QString("Motor"));
    // On restart Motor moves up into slot 1, and slot 2 stays empty.
    QVERIFY(!again.workspace().IsLoaded(2));

    // Returns the editor behind a given page of a slot's page control.
    auto editorAt = [&](int slot, int page) { return again.Pages()->editorOfPage(again.PageControl(slot), page); };
    TSourceEditor* p = editorAt(0, 0);
    QVERIFY(p);
    QCOMPARE(p->FileName(), pump + "Pump.pas");
    QCOMPARE(p->caretLine(), 30);
    QCOMPARE(p->topLine(), 20);
    int line = 0, column = 0;
    QVERIFY(p->getBookmark(0, &line, &column));
    QCOMPARE(line, 12);

    QCOMPARE(again.PageControl(1)->count(), 2);
    // A page behind the active one is read when it is needed; its view comes with it.
    TSourceEditor* m = again.Pages()->slotEditors(1).value(0);
    QCOMPARE(m->FileName(), motor + "Motor.pas");
    QCOMPARE(m->caretLine(), 7);
    QVERIFY(m->getBookmark(2, &line, &column));
    QCOMPARE(line, 5);
    QCOMPARE(column, 4);
    // The page that was active in Motor's slot is active again.
    QCOMPARE(again.PageControl(1)->currentIndex(), 1);
    again.close();
}

void TstProjectSlots::systemAdminReopensTheWorkspaceWithTheNewControls()
{
    // This copies the whole data folder, samples and control file included, into the temporary
    // root; copyTree needs the trailing slash.
    copyTree(QStringLiteral(QUARN_DATA_DIR) + "/", m_root);
    const QString motor = makeProject("C", "Motor", 30);
    TIdeMainForm form;
    form.LoadSettings({});
    TProjectSlots* projSlots = form.subsystems().projectSlots;
    QVERIFY(projSlots->OpenProject("C", "Motor", false));
    QVERIFY(open(form, motor + "Motor.pas"));
    // The sample is opened last: the administration stays in sample mode.
    form.SetCurrentSlot(2);
    QVERIFY(projSlots->OpenProject("A", "Blinky", true));
    form.SetCurrentSlot(1);
    QVERIFY(projSlots->OpenProject("C", "Motor", false));
    // Opening Motor again in slot 1 leaves exactly one history entry for it.
    QCOMPARE(form.workspace().HistoryList.count("C|Motor"), 1);

    // "close All projects, except actual" keeps slot 1 only.
    form.SetCurrentSlot(0);
    QVERIFY(form.runCommand("CloseOtherProjectsItem"));
    // With slot 0 current, closing the other projects leaves only slot 0 loaded.
    QCOMPARE(form.workspace().LoadedSlots(), QList<int>({0}));
    form.SetCurrentSlot(2);
    QVERIFY(projSlots->OpenProject("A", "Blinky", true));

    // While the dialog is up the user changes the make command; the reopened slots use it.
    onModal<TSysAdmin>([&](TSysAdmin* dlg) {
        // The control file in the program root is rewritten while the dialog is open; the checks
        // after the command show that the reopened slots use it even though the dialog is
        // rejected.
        TIniEditor control(m_root + "Pelmor.Ctrl", TFileLocation::PathInFileName);
        control.WriteStr("Controls", "Make", "{$i}tools/pcompile %Proj -M -X");
        dlg->reject();
    });
    QVERIFY(form.runCommand("SystemAdminItem"));
    // After reopening, the loaded projects are packed into slots 0 and 1.
    QCOMPARE(form.workspace().Slot(0).ProjectName, QString("Motor"));
    QCOMPARE(form.workspace().Slot(1).ProjectName, QString("Blinky"));
    QCOMPARE(form.CurrentSlot(), 2); // "OpenProj" names the slot that was active
    QVERIFY(form.PageControl(0)->count() >= 1);
    form.SetCurrentSlot(0);
    const build::ControlData& control = form.subsystems().build->Controller()->control();
    // The make command is read from the control data of the reopened slot 0, and its tail must
    // match what was written during the dialog.
    QVERIFY(control.tools[build::ToolMake].Command.endsWith("-M -X"));
    form.close();
}

void TstProjectSlots::firstStartWarnsAndOffersTheSamples()
{
    copyTree(QStringLiteral(QUARN_DATA_DIR) + "/", m_root);
    // This static flag makes startup ask for a project; cleanup resets it.
    TProjectSlots::SetAskForProjectAtStart(true);
    QString warning;
    QString page;
    // The outer handler takes the warning box and arms the inner handler before accepting the box,
    // so the project admin dialog opened after the accept is caught.
    onModal<QMessageBox>([&](QMessageBox* box) {
        warning = box->text();
        onModal<TProjectAdmin>([&](TProjectAdmin* admin) {
            auto* notebook = admin->findChild<QTabWidget*>("NoteBook");
            page = notebook->currentWidget()->objectName();
            auto* samples = admin->findChild<QListWidget*>("ProjListBoxS");
            // The sample is chosen by its exact name; a click on its row follows the selection
            // before loading from the samples page.
            const auto found = samples->findItems("Blinky", Qt::MatchExactly);
            if (!found.isEmpty()) {
                samples->setCurrentItem(found.first());
                QTest::mouseClick(samples->viewport(), Qt::LeftButton, {}, samples->visualItemRect(found.first()).center());
            }
            admin->findChild<QPushButton*>("ProjLoadBtnS")->click();
        });
        box->accept();
    });
    TIdeMainForm form;
    form.LoadSettings({});
    QVERIFY(warning.startsWith("In order to proceed you must load any project!"));
    QCOMPARE(page, QString("TabSheet6"));
    QCOMPARE(form.CurrentProj().ProjectName, QString("Blinky"));
    // The key is formed from the sample group and the project name.
    QCOMPARE(form.CurrentProj().ProjectKey, QString("Pelmor|Blinky"));
    form.close();

    // The next start finds the sample again and asks nothing.
    TIdeMainForm again;
    again.LoadSettings({});
    QCOMPARE(again.CurrentProj().ProjectName, QString("Blinky"));
    again.close();
}

void TstProjectSlots::closingOnAFullDiskKeepsTheTextAndTheFiles()
{
    const QString motor = makeProject("A", "Motor", 10);
    auto readAll = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    TIdeMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.LoadSettings({});
    QVERIFY(form.subsystems().projectSlots->OpenProject("A", "Motor", false));
    TSourceEditor* ed = open(form, motor + "Motor.pas");
    QVERIFY(ed);
    QTest::keyClicks(ed, "{unsaved}");
    // These files are read before the fault is installed, so they can be compared byte for byte
    // after each close.
    const QByteArray source = readAll(motor + "Motor.pas");
    const QByteArray project = readAll(motor + "Motor.ppro");
    const QByteArray settingsFile = readAll(m_root + "QUARN.ini");

    // Every write fails, as on a full disk.
    kit::setAtomicWriteFaultForTesting([](const char* step, const QString&) { return qstrcmp(step, "write") != 0; });
    // Answers are queued in the order the boxes appear: the project-file notice, the failed save,
    // then the close-anyway question.
    BoxAnswerer boxes;
    boxes.answer(QMessageBox::Ok); // the project file kept as it was
    boxes.answer(QMessageBox::Ok); // the failed save of Motor.pas
    boxes.answer(QMessageBox::No); // "close anyway?": no
    form.close();
    // Polls until three boxes have been answered and their texts recorded.
    QTRY_COMPARE(boxes.texts.size(), 3);
    QVERIFY(boxes.texts[0].contains("project file could not be saved"));
    QVERIFY(boxes.texts[1].contains("Motor.pas"));
    QVERIFY(boxes.texts[2].contains("could not be saved") && boxes.texts[2].contains("Motor.pas"));
    QVERIFY(form.isVisible());
    QCOMPARE(form.CurrentProj().ProjectName, QString("Motor"));
    QCOMPARE(form.CurrentEditor(), ed);
    QVERIFY(ed->isModified());
    // The typed text went in at the start of the first line, ahead of the original program line.
    QVERIFY(ed->lineAt(1).startsWith("{unsaved}program Motor;"));
    // Nothing on disk changed: the source, the project file and the settings file are
    // byte-identical to the snapshots.
    QCOMPARE(readAll(motor + "Motor.pas"), source);
    QCOMPARE(readAll(motor + "Motor.ppro"), project);
    QCOMPARE(readAll(m_root + "QUARN.ini"), settingsFile);

    // Closing anyway: the settings file is told to be kept as it was, and still is.
    boxes.texts.clear();
    // The same three answers are given again, but Yes lets the close go on, and one more Ok
    // answers the settings-file notice.
    boxes.answer(QMessageBox::Ok);
    boxes.answer(QMessageBox::Ok);
    boxes.answer(QMessageBox::Yes);
    boxes.answer(QMessageBox::Ok);
    form.close();
    QTRY_COMPARE(boxes.texts.size(), 4);
    QVERIFY(boxes.texts[3].contains("settings could not be saved"));
    QVERIFY(!form.isVisible());
    QCOMPARE(readAll(motor + "Motor.pas"), source);
    QCOMPARE(readAll(motor + "Motor.ppro"), project);
    QCOMPARE(readAll(m_root + "QUARN.ini"), settingsFile);
}

QTEST_MAIN(TstProjectSlots)
#include "tst_project_slots.moc"
