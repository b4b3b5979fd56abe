/*
 * System Options dialog. Its three check boxes write into the live DiverseOptions as soon as they
 * are toggled. The unit search paths are read from the control file on each show and kept in
 * m_paths. Add and Delete edit that list through the editable combo box. Ok writes the list to the
 * control file and to the project file. SetFiles must be called before the dialog is shown, or the
 * list stays empty and nothing is written.
 */
#include "shell/ui/TSysOptDlg.h"

#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "kit/ui/MessageBox.h"
#include "shell/SystemPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSysOptDlg::TSysOptDlg(DiverseOptions& live, QWidget* parent) : QDialog(parent), m_live(live)
{
    setObjectName(QStringLiteral("SysOptDlg"));
    setWindowTitle(QStringLiteral("System Options"));
    auto* lay = new QVBoxLayout(this);

    auto* vis = new QGroupBox(QStringLiteral("Visibility"), this);
    auto* vLay = new QVBoxLayout(vis);
    m_showCompile = new QCheckBox(QStringLiteral("show Compiler"), vis);
    m_showCompile->setObjectName(QStringLiteral("ShowCompileBox"));
    m_showAssemble = new QCheckBox(QStringLiteral("show Assembler"), vis);
    m_showAssemble->setObjectName(QStringLiteral("ShowAssembleBox"));
    m_errorPopup = new QCheckBox(QStringLiteral("error popup"), vis);
    m_errorPopup->setObjectName(QStringLiteral("ErrorPopupBox"));
    vLay->addWidget(m_showCompile);
    vLay->addWidget(m_showAssemble);
    vLay->addWidget(m_errorPopup);
    lay->addWidget(vis);
    // Toggling takes effect at once; Cancel only closes the dialog and does not restore these
    // values.
    connect(m_showCompile, &QCheckBox::toggled, this, [this](bool on) { m_live.ShowCompile = on; });
    connect(m_showAssemble, &QCheckBox::toggled, this, [this](bool on) { m_live.ShowAssemble = on; });
    connect(m_errorPopup, &QCheckBox::toggled, this, [this](bool on) { m_live.ErrorPopup = on; });

    auto* paths = new QGroupBox(QStringLiteral("Search path for Units"), this);
    auto* pLay = new QVBoxLayout(paths);
    auto* row = new QHBoxLayout;
    m_unitPathBox = new QComboBox(paths);
    m_unitPathBox->setObjectName(QStringLiteral("UnitPathBox"));
    m_unitPathBox->setEditable(true);
    // Pressing Enter does not add the typed path; only the Add button changes m_paths.
    m_unitPathBox->setInsertPolicy(QComboBox::NoInsert);
    m_unitPathBox->setToolTip(QStringLiteral("Unit search paths for all projects"));
    m_unitPathBox->setMinimumWidth(360);
    auto* dots = new QPushButton(QStringLiteral("..."), paths);
    dots->setObjectName(QStringLiteral("BrowseBtn"));
    dots->setFixedWidth(30);
    row->addWidget(m_unitPathBox, 1);
    row->addWidget(dots);
    pLay->addLayout(row);
    auto* row2 = new QHBoxLayout;
    auto* del = new QPushButton(QStringLiteral("Delete"), paths);
    del->setObjectName(QStringLiteral("DeleteBtn"));
    del->setToolTip(QStringLiteral("delete this item"));
    auto* add = new QPushButton(QStringLiteral("Add"), paths);
    add->setObjectName(QStringLiteral("AddBtn"));
    add->setToolTip(QStringLiteral("insert this item to list"));
    row2->addStretch();
    row2->addWidget(del);
    row2->addWidget(add);
    pLay->addLayout(row2);
    lay->addWidget(paths);

    auto* row3 = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setToolTip(QStringLiteral("discard changes"));
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("OkBtn"));
    ok->setToolTip(QStringLiteral("save changes"));
    ok->setDefault(true);
    row3->addStretch();
    row3->addWidget(cancel);
    row3->addWidget(ok);
    lay->addLayout(row3);
    // The dialog keeps its laid-out size and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(add, &QPushButton::clicked, this, &TSysOptDlg::addPath);
    connect(del, &QPushButton::clicked, this, &TSysOptDlg::deletePath);
    connect(dots, &QPushButton::clicked, this, &TSysOptDlg::browse);
    connect(ok, &QPushButton::clicked, this, &TSysOptDlg::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The default folder picker starts in the folder now typed in the box; SetFolderPicker
    // replaces it.
    m_pickFolder = [this](const QString& start) {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("System Path"), start);
    };
}

void TSysOptDlg::SetFiles(std::function<TIniEditor*()> controlFile, std::function<TIniEditor*()> projectFile)
{
    m_controlFile = std::move(controlFile);
    m_projectFile = std::move(projectFile);
}

void TSysOptDlg::SetLive(const DiverseOptions& d)
{
    // setChecked emits toggled when the state changes, so these calls also write the values back
    // into m_live.
    m_showCompile->setChecked(d.ShowCompile);
    m_showAssemble->setChecked(d.ShowAssemble);
    m_errorPopup->setChecked(d.ErrorPopup);
}

void TSysOptDlg::showEvent(QShowEvent* event)
{
    // Each show re-reads the paths, so list edits from an earlier show that ended with Cancel are
    // dropped.
    TIniEditor* control = m_controlFile ? m_controlFile() : nullptr;
    m_paths = control ? SystemPaths::Read(*control, kit::programDir()) : QStringList();
    refreshList();
    // The box starts with the first path, or is empty when there are none.
    m_unitPathBox->setEditText(m_paths.value(0));
    QDialog::showEvent(event);
}

void TSysOptDlg::refreshList()
{
    // clear() would wipe the typed text, so it is kept and put back after the items are reloaded.
    const QString text = m_unitPathBox->currentText();
    m_unitPathBox->clear();
    m_unitPathBox->addItems(m_paths);
    m_unitPathBox->setEditText(text);
}

void TSysOptDlg::addPath()
{
    // The list is redrawn only when Add reports a change.
    if (SystemPaths::Add(m_paths, m_unitPathBox->currentText().trimmed()))
        refreshList();
}

void TSysOptDlg::deletePath()
{
    SystemPaths::Remove(m_paths, m_unitPathBox->currentText().trimmed());
    refreshList();
    // After a delete the edit field is emptied, even if no entry matched.
    m_unitPathBox->setEditText(QString());
}

void TSysOptDlg::browse()
{
    // An empty result means the picker was cancelled, or that no picker is set.
    QString folder = m_pickFolder ? m_pickFolder(m_unitPathBox->currentText()) : QString();
    if (folder.isEmpty())
        return;
    // The trailing slash keeps chosen folders in one form.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    m_unitPathBox->setEditText(folder);
    // The question is asked only for a folder that does not exist; mkpath also creates any missing
    // parent folders.
    if (!QDir(folder).exists()
        && kit::messageBox(this, QMessageBox::Question, QStringLiteral("Create new directory?"),
                           QMessageBox::Yes | QMessageBox::No, kit::dialogBoxOffset())
               == QMessageBox::Yes)
        QDir().mkpath(folder);
}

void TSysOptDlg::save()
{
    if (TIniEditor* control = m_controlFile ? m_controlFile() : nullptr)
        SystemPaths::Write(*control, m_paths);
    // A project editor without a file name is skipped, so only the control file gets the paths.
    if (TIniEditor* project = m_projectFile ? m_projectFile() : nullptr; project && !project->FileName().isEmpty())
        SystemPaths::Write(*project, m_paths);
    // Accept comes after both writes, so the dialog closes with the files already updated.
    accept();
}
