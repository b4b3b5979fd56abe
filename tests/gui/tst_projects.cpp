// The project dialogs driven as a user drives them: create a project in group C, find and load it,
// add a unit and an include, edit the options, and read the project file they wrote.
#include "OnModal.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "kit/ui/TListDialog.h"
#include "projects/ui/ProjectGroupWidgets.h"
#include "projects/ui/ProjectMessages.h"
#include "projects/ui/TAddDlg.h"
#include "projects/ui/TCmtEdit.h"
#include "projects/ui/TCompOpt.h"
#include "projects/ui/TProjTABsel.h"
#include "projects/ui/TProjectAdmin.h"
#include "projects/ui/TUnitNewDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace projects;

namespace {

using testsupport::onModal;

// Answers the next message box with `button`, remembering its text.
void answerBox(QMessageBox::StandardButton button, QString* text = nullptr)
{
    // Arms a handler for the next message box and clicks the given standard button, so that button
    // must be one of the box's buttons.
    onModal<QMessageBox>([button, text](QMessageBox* box) {
        if (text)
            *text = box->text();
        box->button(button)->click();
    });
}

// Unlike the helper in the slot tests, this one creates no folders; callers make them first.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

class TestProjects : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void createFindAndLoadProjectInGroupC();
    void addUnitAndIncludeAndEditOptions();
    void newUnitIsRegisteredOnlyWhenWritten();
    void regroupCommentAndInfo();

private:
    // Builds the callbacks the project dialogs use to get the current project and to open files.
    ui::ProjectHost host();

    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_root;
    // This is default-constructed with the test object and replaced in init with the settings file
    // under the temporary program folder.
    TIniEditor m_settings;
    QString m_projectFile;
    // Collects every path the dialogs ask the host to open.
    QStringList m_opened;
};

void TestProjects::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    m_root = m_tmp->path() + QLatin1Char('/');
    QDir().mkpath(m_root + "prog");
    // The program folder is prog/ under the root, which holds the settings file; projects are
    // created beside it.
    kit::setProgramDirForTesting(m_root + "prog/");
    m_settings = TIniEditor(m_root + "prog/QUARN.ini", TFileLocation::PathInFileName);
    m_opened.clear();
}

// The temporary directory is not deleted here; the next init replaces m_tmp, which removes the old
// one.
void TestProjects::cleanup() { kit::setProgramDirForTesting(QString()); }

ui::ProjectHost TestProjects::host()
{
    ui::ProjectHost h;
    // m_projectFile is read when the dialog calls back, not when the host is built, so tests can
    // set it before any dialog asks.
    h.currentProject = [this] {
        host::ProjectContext c;
        c.name = QStringLiteral("Blink");
        c.projectFile = m_projectFile;
        c.mainFile = m_root + "Blink/Blink.pas";
        c.unitTemplate = m_root + "unit.tem";
        c.compilerPath = m_root + "compiler/pc";
        return c;
    };
    // The call is only recorded and reported as successful; no editor is opened.
    h.openFile = [this](const QString& path, bool) {
        m_opened << path;
        return true;
    };
    return h;
}

void TestProjects::createFindAndLoadProjectInGroupC()
{
    // The Blink folder must exist before saving so the project file can be written into it.
    QDir().mkpath(m_root + "Blink");
    TProjectAdmin admin(m_settings);
    admin.RefreshLists(QString());
    admin.setNewMode(true);
    admin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&admin));
    auto* name = admin.findChild<QLineEdit*>("NameEdit");
    auto* mainFile = admin.findChild<QLineEdit*>("MainFileEdit");
    QCOMPARE(mainFile->text(), QStringLiteral("*.pas"));

    // Saving without a name is refused with the field's message.
    QString message;
    // Armed before the click because the refusal box is modal and would block the click otherwise.
    answerBox(QMessageBox::Cancel, &message);
    admin.findChild<QPushButton*>("ProjSaveBtn")->click();
    QCOMPARE(message, QStringLiteral("illegal project name in \"Name\" field"));

    QTest::keyClicks(name, "Blink");
    admin.model().directory = m_root + "Blink/"; // what the folder dialog leaves
    mainFile->clear();
    // The main file is typed as src\Blink.pas, but the project file stores Blink.pas, as checked
    // below.
    QTest::keyClicks(mainFile, "src\\Blink.pas");
    // Saving opens the group chooser, and this handler picks group C.
    onModal<TProjTABsel>([](TProjTABsel* sel) {
        QCOMPARE(sel->windowTitle(), QStringLiteral("Project Name"));
        sel->findChild<QRadioButton*>("GroupC")->click();
        sel->accept();
    });
    admin.findChild<QPushButton*>("ProjSaveBtn")->click();

    m_projectFile = m_root + "Blink/Blink.ppro";
    // The settings file maps the key "C|Blink" to the full path of the project file.
    QCOMPARE(m_settings.ReadStr("Projects_Pelmor", "C|Blink", ""), m_projectFile);
    TIniEditor project(m_projectFile, TFileLocation::PathInFileName);
    QCOMPARE(project.ReadStr("MainParams", "MainFile", ""), QStringLiteral("Blink.pas"));
    QVERIFY(project.ReadBool("SCCS", "$MainFile", false));
    QCOMPARE(admin.ActiveGroup(), QStringLiteral("C"));

    // Found in the list of group C, selected; loading closes the window with it.
    auto* listC = admin.findChild<QListWidget*>("ProjListBox2");
    QVERIFY(listC->currentItem());
    QCOMPARE(listC->currentItem()->text(), QStringLiteral("Blink"));
    admin.findChild<QPushButton*>("ProjLoadBtn")->click();
    QCOMPARE(admin.result(), int(QDialog::Accepted));
    QCOMPARE(admin.SelectedProject(), QStringLiteral("Blink"));
    // A project loaded from a normal group list does not switch the admin into sample mode.
    QVERIFY(!admin.SampleMode());
}

void TestProjects::addUnitAndIncludeAndEditOptions()
{
    QDir().mkpath(m_root + "Blink/lib");
    m_projectFile = m_root + "Blink/Blink.ppro";
    // The project file starts with the include Leds already listed, which sets up the clash tested
    // below.
    writeFile(m_projectFile, "[MainParams]\r\nMainFile=Blink.pas\r\n[Includes]\r\nLeds=Leds.inc\r\n");
    writeFile(m_root + "Blink/Blink.pas", "program Blink;\r\nend.\r\n");
    writeFile(m_root + "Blink/lib/Timer.pas", "Unit Timer;\r\nend Timer.\r\n");
    writeFile(m_root + "Blink/Pins.inc", "{ pins }\r\n");
    writeFile(m_root + "Blink/Leds.pas", "Unit Leds;\r\nend Leds.\r\n");

    ui::ProjectHost h = host();
    TAddDlg dlg(h);
    // Armed for the dialog that showFor opens at the end of this block.
    onModal<TAddDlg>([&](TAddDlg* d) {
        auto* list = d->listBox();
        QCOMPARE(list->item(0)->text(), QStringLiteral("Project"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("Blink"));

        QStringList titles;
        // The file chooser is replaced: a request whose title names units gets Timer.pas and any
        // other request gets Pins.inc. Each request is recorded as "title fileName filter".
        ui::setFileChooserForTesting([&](const ui::FileRequest& r) {
            titles << r.title + " " + r.fileName + " " + r.filters.value(r.filterIndex);
            return r.title.contains("Unit") ? QStringList{m_root + "Blink/lib/Timer.pas"}
                                            : QStringList{m_root + "Blink/Pins.inc"};
        });
        d->findChild<QPushButton*>("AddUnitFileBtn")->click();
        d->findChild<QPushButton*>("AddIncludeBtn")->click();
        // Cleared so that later dialogs are not answered by this stub.
        ui::setFileChooserForTesting(nullptr);
        QCOMPARE(titles, (QStringList{"Add Unit files *.pas;*.pcu Pascal Units (*.pas *.pcu)",
                                      "Add Include files *.inc Include file(*.inc) (*.inc)"}));

        // The unit Leds.pas clashes with the include Leds.
        QString refused;
        answerBox(QMessageBox::Abort, &refused);
        // Leds.pas is refused because its base name matches the include Leds; the box is aborted
        // and nothing is added.
        d->addFiles(FileList::Units, {m_root + "Blink/Leds.pas"});
        QCOMPARE(refused, QStringLiteral("File Leds\nalready listed!"));

        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        // Section headings sit among the entries, and the new include Pins comes after Leds.
        QCOMPARE(texts, (QStringList{"Project", "Blink", "Units", "Timer", "Includes", "Leds", "Pins", "AnyFiles"}));
        // The new unit is checked, and that is saved as its SCCS flag below.
        QCOMPARE(list->item(3)->checkState(), Qt::Checked);

        // Clicking the unit shows its path, black inside the project folder; the include is removed.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
        // The path is shown relative to the project folder, with a leading space.
        QCOMPARE(d->pathPanel()->text(), QStringLiteral(" lib/Timer.pas"));
        QVERIFY(d->removeButton()->isEnabled());
        // Row 5 is the include Leds, so only Pins is left in the Includes section.
        list->setCurrentRow(5);
        d->removeButton()->click();
        d->accept();
    });
    // Runs the dialog modally; the handler armed above drives it and accepts it.
    dlg.showFor();

    TIniEditor project(m_projectFile, TFileLocation::PathInFileName);
    // Unit and include paths are saved relative to the project folder.
    QCOMPARE(project.LoadSection("Units"), QStringList{"Timer=lib/Timer.pas"});
    QCOMPARE(project.LoadSection("Includes"), QStringList{"Pins=Pins.inc"});
    QVERIFY(project.ReadBool("SCCS", "Timer", false));
    QVERIFY(!project.ValueExists("SCCS", "Leds"));

    // Options: a define and a unit path are added, the hex path set, then saved.
    TCompOpt opt(h);
    onModal<TCompOpt>([&](TCompOpt* o) {
        QCOMPARE(o->windowTitle(), QStringLiteral("Project Options [Blink]"));
        o->conditionals()->setEditText("DEBUG");
        o->findChild<QPushButton*>("CondAddBtn")->click();
        o->conditionals()->setEditText("SIM");
        // Conditionals are saved newest first: SIM gets key 0 and DEBUG gets key 1.
        o->findChild<QPushButton*>("CondAddBtn")->click();
        o->unitPaths()->setEditText(m_root + "Blink/lib/");
        o->findChild<QPushButton*>("UnitPathAddBtn")->click();
        o->unitPaths()->setEditText(m_root + "never/added/"); // typed but not added
        o->hexPath()->setText(m_root + "Blink/hex/");
        o->pcuOther()->setChecked(true);
        // Choosing the other PCU mode enables the path edit; choosing the system mode then clears
        // it, and the saved mode is 1.
        QVERIFY(o->pcuPath()->isEnabled());
        o->pcuSystem()->setChecked(true);
        QVERIFY(!o->pcuOther()->isChecked());
        o->findChild<QPushButton*>("OkBtn")->click();
    });
    opt.showFor();
    QCOMPARE(project.LoadSection("Conditionals"), (QStringList{"0=SIM", "1=DEBUG"}));
    QCOMPARE(project.LoadSection("Unit Paths"), QStringList{"Path0=lib/"});
    // The hex path is stored relative to the project folder.
    QCOMPARE(project.ReadStr("Output Paths", "HexPath", "x"), QStringLiteral("hex/"));
    QCOMPARE(project.ReadInt("Output Paths", "PCUpathMode", 0), 1);
}

void TestProjects::newUnitIsRegisteredOnlyWhenWritten()
{
    QDir().mkpath(m_root + "Blink/lib");
    m_projectFile = m_root + "Blink/Blink.ppro";
    // The project declares lib/ as its first unit path, and the new unit is placed there.
    writeFile(m_projectFile, "[MainParams]\r\nMainFile=Blink.pas\r\n[Unit Paths]\r\nPath0=lib/\r\n");
    ui::ProjectHost h = host();

    // Without a template the dialog only reports it.
    QString message;
    answerBox(QMessageBox::Abort, &message);
    TUnitNewDlg none(h);
    // With no template at root/unit.tem, showFor reports the problem and returns Rejected.
    QCOMPARE(none.showFor(true), int(QDialog::Rejected));
    QCOMPARE(message, QStringLiteral("Unit Template file \n") + m_root + "unit.tem\nnot found");

    // Only the template body is written here; the new unit wraps it in "Unit Lcd;" and "end Lcd.".
    writeFile(m_root + "unit.tem", "interface\r\nimplementation\r\n");
    TAddDlg dlg(h);
    onModal<TAddDlg>([&](TAddDlg* d) {
        // A name with a blank is refused; then "Lcd" in the first unit path is written.
        onModal<TUnitNewDlg>([&](TUnitNewDlg* u) {
            // The add button is hidden when the dialog is opened from the add dialog.
            QVERIFY(!u->addButton()->isVisible());
            u->nameEdit()->setText("My Lcd");
            QString refused;
            answerBox(QMessageBox::Retry, &refused);
            // checkUnitName returns false and shows the refusal box for a name with a blank.
            QVERIFY(!u->checkUnitName());
            QCOMPARE(refused, QStringLiteral("No spaces allowed!"));
            u->nameEdit()->setText("Lcd.pas");
            u->findChild<QRadioButton*>("UseUnitPaths")->click();
            // The ".pas" already typed is not doubled, and the first unit path is resolved against
            // the project folder.
            QCOMPARE(u->unitPath(), m_root + "Blink/lib/Lcd.pas");
            QVERIFY(u->okButton()->isEnabled());
            u->okButton()->click();
        });
        d->findChild<QPushButton*>("CreateUnitBtn")->click();
        // An aborted creation registers nothing.
        onModal<TUnitNewDlg>([](TUnitNewDlg* u) {
            u->nameEdit()->setText("Other");
            // The result is ignored; only the later reject matters for this case.
            u->checkUnitName();
            u->reject();
        });
        d->findChild<QPushButton*>("CreateUnitBtn")->click();
        d->accept();
    });
    dlg.showFor();
    // Only the written unit is opened through the host, not the aborted one.
    QCOMPARE(m_opened, QStringList{m_root + "Blink/lib/Lcd.pas"});
    QFile unit(m_root + "Blink/lib/Lcd.pas");
    QVERIFY(unit.open(QIODevice::ReadOnly));
    QCOMPARE(unit.readAll(), QByteArray("Unit Lcd;\r\ninterface\r\nimplementation\r\nend Lcd.\r\n"));
    TIniEditor project(m_projectFile, TFileLocation::PathInFileName);
    QCOMPARE(project.LoadSection("Units"), QStringList{"Lcd=lib/Lcd.pas"});
}

void TestProjects::regroupCommentAndInfo()
{
    QDir().mkpath(m_root + "Motor");
    m_projectFile = m_root + "Motor/Motor.ppro";
    writeFile(m_projectFile, "[MainParams]\r\nMainFile=Motor.pas\r\n");
    // The description file beside the project supplies what the info list shows later.
    writeFile(m_root + "Motor/Motor.pdpro", "[Files]\r\nMain=/w/Motor.pas\r\n[SPECS]\r\nClock=8000000\r\nVCC=50\r\n");
    m_settings.WriteStr("Projects_Pelmor", "B|Motor", m_projectFile);
    // The admin gets a pointer to this list and edits it in place when a project changes group.
    QStringList history{"A|X", "B|Motor"};

    TProjectAdmin admin(m_settings);
    admin.setHistory(&history);
    QString oldKey, newKey;
    // Records the old and new keys reported when a project moves to another group.
    connect(&admin, &TProjectAdmin::projectKeyChanged, this, [&](const QString& o, const QString& n) {
        oldKey = o;
        newKey = n;
    });
    // Selecting Motor before refreshing the lists makes its group B the active one.
    admin.setSelectedProject("Motor");
    admin.RefreshLists(QString());
    admin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&admin));
    QCOMPARE(admin.ActiveGroup(), QStringLiteral("B"));

    // Dropping on its own group is refused; on group E it moves there, history and slots follow.
    admin.dropProject(1, 1, "Motor");
    QVERIFY(oldKey.isEmpty());
    admin.dropProject(1, 4, "Motor");
    QCOMPARE(oldKey, QStringLiteral("B|Motor"));
    QCOMPARE(newKey, QStringLiteral("E|Motor"));
    QCOMPARE(history, (QStringList{"A|X", "E|Motor"}));
    QCOMPARE(admin.ActiveGroup(), QStringLiteral("E"));
    // The list for group E now holds only Motor.
    auto* listE = admin.findChild<QListWidget*>("ProjListBox4");
    QCOMPARE(listE->count(), 1);

    // The comment: typing stops at 40 characters; closing asks to save.
    listE->setCurrentRow(0);
    onModal<TCmtEdit>([&](TCmtEdit* c) {
        QTest::keyClicks(c->memo(), QString(45, QLatin1Char('m')));
        // Of the 45 characters typed, only the first 40 are kept.
        QCOMPARE(c->memo()->toPlainText().size(), 40);
        // Armed before reject so that the save question asked on closing is answered Yes.
        answerBox(QMessageBox::Yes);
        c->reject();
    });
    listE->findChild<QAction*>("EditComment")->trigger();
    // The comment is saved beside the project file as exactly 40 bytes with no newline.
    QFile cmt(m_root + "Motor/Motor.ppri");
    QVERIFY(cmt.open(QIODevice::ReadOnly));
    QCOMPARE(cmt.readAll(), QByteArray(40, 'm'));

    // Importing the same project into group E is refused; into group F it is registered.
    ui::setFileChooserForTesting([&](const ui::FileRequest& r) {
        // Only the import request gets the project file; any other request gets nothing.
        return r.title == "Import an existing project" ? QStringList{m_projectFile} : QStringList{};
    });
    QString refused;
    answerBox(QMessageBox::Abort, &refused);
    admin.findChild<QPushButton*>("ProjAddBtn")->click();
    QCOMPARE(refused, QStringLiteral("Project already exists!"));
    admin.SelectGroup("F");
    // With group F selected, the same project file is registered a second time under F.
    admin.findChild<QPushButton*>("ProjAddBtn")->click();
    ui::setFileChooserForTesting(nullptr);
    QCOMPARE(m_settings.ReadStr("Projects_Pelmor", "F|Motor", ""), m_projectFile);
    admin.SelectGroup("E");

    // Info lists the description and prints it.
    QTest::mouseClick(listE->viewport(), Qt::LeftButton, {}, listE->visualItemRect(listE->item(0)).center());
    auto* info = admin.findChild<QPushButton*>("PrintBtn1");
    QVERIFY(info->isEnabled());
    onModal<TListDialog>([&](TListDialog* l) {
        QCOMPARE(l->windowTitle(), QStringLiteral("Project Infos"));
        QVERIFY(l->lines().contains(QStringLiteral("      5V")));
        // Printing goes to a PDF file in the temporary root, so no real printer is needed.
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_root + "info.pdf");
        QVERIFY(l->printTo(printer));
        QCOMPARE(printer.docName(), QStringLiteral("Torvex Project Variables"));
        l->accept();
    });
    info->click();
    // A non-empty PDF shows that the info lines were actually printed.
    QVERIFY(QFileInfo(m_root + "info.pdf").size() > 0);
}

QTEST_MAIN(TestProjects)
#include "tst_projects.moc"
