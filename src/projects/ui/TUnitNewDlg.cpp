/*
 * Creates a new unit file from the project's unit template and opens it in an editor. showFor
 * first runs prepare, which resets state, reads the current project context, reloads the unit
 * paths and loads the template; if the template fails to load, the dialog is never shown.
 * checkUnitName turns the typed name and the chosen place into m_path and enables the buttons only
 * for a valid name whose file does not exist yet, and any edit of the name disables them again.
 * OkBtnClick writes and opens that file. AddBtnClick first enters it in the project's Units list
 * and takes the entry back out if writing fails.
 */
#include "projects/ui/TUnitNewDlg.h"

#include "projects/ProjectLists.h"
#include "projects/ProjectPaths.h"
#include "projects/UnitTemplate.h"
#include "projects/ui/ProjectMessages.h"
#include "projects/ui/TCompOpt.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace projects;

TUnitNewDlg::TUnitNewDlg(ui::ProjectHost& host, QWidget* parent)
    : QDialog(parent), m_host(host), m_name(new QLineEdit(this)), m_pathLabel(new QLabel(this)),
      m_useUnitPaths(new QRadioButton(QStringLiteral("use existing Unit paths"), this)),
      m_useProjectPath(new QRadioButton(QStringLiteral("use current project's path"), this)),
      m_useCompilerPath(new QRadioButton(QStringLiteral("use Compiler's home path"), this)),
      m_unitPaths(new QComboBox(this)), m_newUnitPath(new QPushButton(QStringLiteral("Add a new Unit path"), this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)), m_add(new QPushButton(QStringLiteral("add to Unit list"), this))
{
    setObjectName(QStringLiteral("TUnitNewDlg"));
    setWindowTitle(QStringLiteral("Create a new Unit"));
    m_name->setObjectName(QStringLiteral("NameEdit"));
    m_pathLabel->setObjectName(QStringLiteral("PathLabel"));
    m_useUnitPaths->setObjectName(QStringLiteral("UseUnitPaths"));
    m_useProjectPath->setObjectName(QStringLiteral("UseProjectPath"));
    m_useCompilerPath->setObjectName(QStringLiteral("UseCompilerPath"));
    m_unitPaths->setObjectName(QStringLiteral("UnitPathBox"));
    m_newUnitPath->setObjectName(QStringLiteral("NewUnitPathBtn"));
    m_ok->setObjectName(QStringLiteral("OkBtn"));
    m_add->setObjectName(QStringLiteral("AddToListBtn"));
    auto* check = new QPushButton(QStringLiteral("Check the Unit name"), this);
    check->setObjectName(QStringLiteral("CheckBtn"));
    auto* cancel = new QPushButton(QStringLiteral("Abort"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    // With no auto-default buttons, Enter in the name field presses no button, so a unit is only
    // written by an explicit click.
    for (QPushButton* b : {m_newUnitPath, m_ok, m_add, check, cancel})
        b->setAutoDefault(false);

    auto* place = new QGroupBox(QStringLiteral("Place of the new Unit"), this);
    auto* pv = new QVBoxLayout(place);
    pv->addWidget(m_useUnitPaths);
    auto* pathsBox = new QGroupBox(QStringLiteral("Current Unit paths of this project"), place);
    auto* ph = new QHBoxLayout(pathsBox);
    ph->addWidget(m_unitPaths, 1);
    ph->addWidget(m_newUnitPath);
    pv->addWidget(pathsBox);
    pv->addWidget(m_useProjectPath);
    pv->addWidget(m_useCompilerPath);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Unit name"), this));
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(check);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* v = new QVBoxLayout(this);
    v->addLayout(nameRow);
    v->addWidget(m_pathLabel);
    v->addWidget(place);
    v->addLayout(buttons);

    connect(check, &QPushButton::clicked, this, &TUnitNewDlg::checkUnitName);
    connect(m_name, &QLineEdit::textEdited, this, [this] {
        // A changed name must be checked again before it can be written.
        m_ok->setEnabled(false);
        m_add->setEnabled(false);
    });
    for (QRadioButton* r : {m_useUnitPaths, m_useProjectPath, m_useCompilerPath}) {
        // Switching choices fires toggled twice, off for the old button and on for the new one, so
        // returning on "off" makes the check run once per change.
        connect(r, &QRadioButton::toggled, this, [this, r](bool on) {
            if (!on)
                return;
            const bool paths = r == m_useUnitPaths;
            m_unitPaths->setEnabled(paths);
            m_newUnitPath->setEnabled(paths);
            // The folder may have changed, so the path and the buttons must be worked out again.
            checkUnitName();
        });
    }
    connect(m_unitPaths, &QComboBox::activated, this, [this] { checkUnitName(); });
    connect(m_newUnitPath, &QPushButton::clicked, this, [this] {
        TCompOpt options(m_host, this);
        options.showFor();
        // The options dialog may have added or removed unit paths, so the box is refilled, which
        // selects its first entry again.
        reloadUnitPaths();
    });
    connect(m_ok, &QPushButton::clicked, this, &TUnitNewDlg::OkBtnClick);
    connect(m_add, &QPushButton::clicked, this, &TUnitNewDlg::AddBtnClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TUnitNewDlg::prepare(bool withAddButton)
{
    m_withAdd = withAddButton;
    m_written.clear();
    m_path.clear();
    // Without a currentProject callback the dialog works on an empty context.
    m_ctx = m_host.currentProject ? m_host.currentProject() : host::ProjectContext{};
    m_add->setVisible(withAddButton);
    m_ok->setEnabled(false);
    m_add->setEnabled(false);
    m_name->clear();
    m_pathLabel->clear();
    reloadUnitPaths();
    // The boxes are disabled explicitly because, when this button is still checked from an earlier
    // showing, no toggled signal arrives to do it.
    m_useProjectPath->setChecked(true);
    m_unitPaths->setEnabled(false);
    m_newUnitPath->setEnabled(false);
    // A template that fails to load makes showFor return Rejected without calling exec.
    const Result r = unit::loadTemplate(m_ctx.unitTemplate, &m_template);
    if (!r) {
        ui::errorBox(this, r.message);
        return false;
    }
    return true;
}

int TUnitNewDlg::showFor(bool withAddButton)
{
    if (!prepare(withAddButton))
        return QDialog::Rejected;
    return exec();
}

void TUnitNewDlg::reloadUnitPaths()
{
    m_unitPaths->clear();
    if (!m_ctx.isOpen())
        return;
    TIniEditor ini(m_ctx.projectFile, TFileLocation::PathInFileName);
    m_unitPaths->addItems(ini.ReadValues(sect::UnitPaths));
    // With no unit paths the index is -1, so currentText is empty and chosenFolder yields no
    // folder.
    m_unitPaths->setCurrentIndex(m_unitPaths->count() > 0 ? 0 : -1);
}

QString TUnitNewDlg::chosenFolder() const
{
    // A relative unit path is resolved against the project's folder, while the compiler choice
    // uses the folder that holds the compiler.
    const QString projectDir = folderOf(m_ctx.projectFile);
    if (m_useUnitPaths->isChecked())
        return m_unitPaths->currentText().isEmpty() ? QString() : resolveAgainst(projectDir, m_unitPaths->currentText());
    if (m_useCompilerPath->isChecked())
        return folderOf(m_ctx.compilerPath);
    return projectDir;
}

bool TUnitNewDlg::checkUnitName()
{
    // Clearing first means every early return leaves m_path empty and both buttons disabled.
    m_path.clear();
    m_pathLabel->clear();
    m_ok->setEnabled(false);
    m_add->setEnabled(false);
    const QString name = unit::nameFromField(m_name->text());
    // An empty name returns false without a message.
    if (name.isEmpty())
        return false;
    const Result valid = unit::checkName(name);
    if (!valid) {
        ui::errorBox(this, valid.message, QMessageBox::Retry);
        return false;
    }
    const QString folder = chosenFolder();
    // An empty folder happens when unit paths are chosen but the project lists none.
    if (folder.isEmpty())
        return false;
    m_path = unit::pathFor(folder, name);
    m_pathLabel->setText(m_path);
    // The label shows the path even when the file already exists, so the user can see which file
    // blocks the name.
    if (QFileInfo::exists(m_path)) {
        ui::errorBox(this, QStringLiteral("File already exists!"), QMessageBox::Retry);
        return false;
    }
    m_ok->setEnabled(true);
    // The add button is enabled only when the dialog was shown with it.
    m_add->setEnabled(m_withAdd);
    return true;
}

bool TUnitNewDlg::writeAndOpen()
{
    const QString name = unit::nameFromField(m_name->text());
    // m_path comes from the checkUnitName call made just before by both button handlers.
    const Result r = unit::writeUnit(m_path, unit::instantiate(m_template, name));
    if (!r) {
        ui::errorBox(this, r.message);
        return false;
    }
    m_written = m_path;
    // The new file opens editable, since readOnly is false.
    if (m_host.openFile)
        m_host.openFile(m_path, false);
    return true;
}

void TUnitNewDlg::OkBtnClick()
{
    if (!checkUnitName())
        return;
    if (writeAndOpen())
        accept();
}

void TUnitNewDlg::AddBtnClick()
{
    if (!checkUnitName())
        return;
    TIniEditor ini(m_ctx.projectFile, TFileLocation::PathInFileName);
    ProjectFile project(ini);
    ProjectLists lists(project);
    // The list entry is added before the file is written, so a refused entry leaves nothing on
    // disk.
    const Result added = lists.AddProjectFile(FileList::Units, m_path);
    if (!added) {
        ui::errorBox(this, added.message);
    } else if (!writeAndOpen()) {
        // Writing failed, so the entry just added is removed to keep the list matching the files
        // that exist.
        lists.removeFile(FileList::Units, listKeyFor(FileList::Units, m_path)); // nothing was created
    } else {
        lists.setBackupFlag(listKeyFor(FileList::Units, m_path), true);
    }
    // The dialog closes in all three outcomes, including after an error message.
    accept();
}
