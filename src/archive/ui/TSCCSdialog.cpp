/*
 * The archive window: it lists a project's snapshots, shows what the selected one holds, and
 * saves, views, comments, deletes and restores versions through the host callbacks. showFor takes
 * the active project from the host and runs the dialog; refresh rebuilds the list from the folders
 * on disk and runs after each change. m_folders, m_items and m_snapshotDir hold the current
 * selection, with list rows matching m_folders and m_items one to one. Restoring over the project
 * closes the window and has the host close and reopen the project around the copy; restoring
 * elsewhere registers a new project.
 */
#include "archive/ui/TSCCSdialog.h"

#include "archive/BackupSet.h"
#include "archive/Restore.h"
#include "archive/SnapshotNames.h"
#include "archive/ui/TProjNameDlg.h"
#include "archive/ui/TShowHistFile.h"
#include "kit/TextCodec.h"
#include "kit/Trash.h"
#include "kit/ui/MessageBox.h"
#include "projects/ProjectPaths.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace archive;

namespace {

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Without auto-default, Enter does not press whichever button has focus.
    b->setAutoDefault(false);
    return b;
}

QGroupBox* titledList(const QString& title, const QString& label, QListWidget* list, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(label, box));
    layout->addWidget(list);
    return box;
}

} // namespace

TSCCSdialog::TSCCSdialog(archive::ui::ArchiveHost& host, QWidget* parent)
    : QDialog(parent), m_host(host), m_histList(new QListWidget(this)), m_listBox(new QListWidget(this))
{
    setObjectName(QStringLiteral("TSCCSdialog"));
    m_histList->setObjectName(QStringLiteral("HistList"));
    m_listBox->setObjectName(QStringLiteral("ListBox"));

    auto* mode = new QGroupBox(QStringLiteral("make backup"), this);
    mode->setObjectName(QStringLiteral("ModeSelector"));
    m_manually = new QRadioButton(QStringLiteral("manually"), mode);
    m_manually->setObjectName(QStringLiteral("ModeManually"));
    m_onClose = new QRadioButton(QStringLiteral("project close"), mode);
    m_onClose->setObjectName(QStringLiteral("ModeProjectClose"));
    auto* modeLayout = new QVBoxLayout(mode);
    modeLayout->addWidget(m_manually);
    modeLayout->addWidget(m_onClose);

    m_storeBtn = button(QStringLiteral("save version"), "StoreBtn", this);
    m_restoreBtn = button(QStringLiteral("restore version"), "RestoreBtn", this);
    m_deleteBtn = button(QStringLiteral("delete version"), "DeleteBtn", this);
    m_infoBtn = button(QStringLiteral("view info"), "InfoBtn", this);
    m_viewBtn = button(QStringLiteral("view file"), "ViewBtn", this);
    auto* exitBtn = button(QStringLiteral("Exit"), "ExitBtn", this);

    auto* side = new QVBoxLayout;
    side->addWidget(mode);
    for (QPushButton* b : {m_storeBtn, m_restoreBtn, m_deleteBtn, m_infoBtn, m_viewBtn})
        side->addWidget(b);
    side->addStretch();
    side->addWidget(exitBtn);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(titledList(QStringLiteral("Version history"), QStringLiteral("Current available backups"),
                                 m_histList, this), 3);
    layout->addWidget(titledList(QStringLiteral("Contents"), QStringLiteral("Included files"), m_listBox, this), 2);
    layout->addLayout(side);
    resize(720, 420);

    // Both a click and a current-item change on the contents list update the view button, so
    // keyboard moves count too.
    connect(m_histList, &QListWidget::currentRowChanged, this, &TSCCSdialog::selectSnapshot);
    connect(m_listBox, &QListWidget::itemClicked, this, &TSCCSdialog::fileItemClicked);
    connect(m_listBox, &QListWidget::currentItemChanged, this, &TSCCSdialog::fileItemClicked);
    // Toggling "project close" writes the host's AutoVersion setting; refresh blocks this signal
    // while it sets the buttons from that setting.
    connect(m_onClose, &QRadioButton::toggled, this, [this](bool on) {
        if (m_host.setAutoVersion)
            m_host.setAutoVersion(on);
    });
    // The button stores a manual version, which skips the confirmation an automatic one asks for.
    connect(m_storeBtn, &QPushButton::clicked, this, [this] { StoreVersion(false); });
    connect(m_viewBtn, &QPushButton::clicked, this, &TSCCSdialog::viewFile);
    connect(m_infoBtn, &QPushButton::clicked, this, &TSCCSdialog::viewInfo);
    connect(m_deleteBtn, &QPushButton::clicked, this, &TSCCSdialog::deleteVersion);
    connect(m_restoreBtn, &QPushButton::clicked, this, &TSCCSdialog::restoreVersion);
    connect(exitBtn, &QPushButton::clicked, this, &QDialog::accept);
}

// Follows the project last taken from the host; empty until showFor or StoreVersion has set
// m_project.
QString TSCCSdialog::projectDir() const { return projects::folderOf(m_project.projectFile); }

int TSCCSdialog::showFor()
{
    // Without a currentProject callback the context is empty, counts as not open, and the dialog
    // only beeps.
    m_project = m_host.currentProject ? m_host.currentProject() : host::ProjectContext{};
    if (!m_project.isOpen()) {
        ui::beep(m_host);
        return QDialog::Rejected;
    }
    refresh();
    return exec();
}

void TSCCSdialog::refresh()
{
    setWindowTitle(QStringLiteral("Nordax QUARN Source-Code-Control-System [") + m_project.name + QLatin1Char(']'));
    // No snapshot is selected after a rebuild, so the buttons that need one start disabled.
    for (QPushButton* b : {m_restoreBtn, m_deleteBtn, m_infoBtn, m_viewBtn})
        b->setEnabled(false);
    // Signals are blocked so clearing and refilling do not call selectSnapshot row by row; the
    // contents list is cleared here instead.
    m_histList->blockSignals(true);
    m_histList->clear();
    m_listBox->clear();
    m_items.clear();
    m_snapshotDir.clear();
    m_folders = m_project.isOpen() ? listSnapshots(projectDir()) : QStringList();
    for (const QString& folder : m_folders)
        m_histList->addItem(displayName(folder));
    m_histList->setCurrentRow(-1);
    m_histList->blockSignals(false);
    const bool autoVersion = m_host.autoVersion && m_host.autoVersion();
    // Checking either button toggles m_onClose, so this one blocker keeps both cases from writing
    // the value back to the host.
    const QSignalBlocker quiet(m_onClose);
    (autoVersion ? m_onClose : m_manually)->setChecked(true);
}

// With automatic true the user must confirm first. Returns true once the folder exists and the
// copy was tried, even if some files or the comment could not be written.
bool TSCCSdialog::StoreVersion(bool automatic)
{
    const host::ProjectContext project = m_host.currentProject ? m_host.currentProject() : host::ProjectContext{};
    if (!project.isOpen())
        return false;
    m_project = project;
    // When the window is not shown, messages go to its parent with the main-window offset.
    QWidget* owner = isVisible() ? static_cast<QWidget*>(this) : parentWidget();
    const QPoint offset = isVisible() ? kit::dialogBoxOffset() : kit::mainBoxOffset();
    // One timestamp serves the folder name and the default comment, so both show the same minute.
    const QDateTime now = QDateTime::currentDateTime();
    if (automatic
        && kit::messageBox(owner, QMessageBox::Information,
                           QStringLiteral("Automatic SCCS backup selected for:\r\n") + project.name
                               + QStringLiteral("\r\nPlease confirm operation"),
                           QMessageBox::Yes | QMessageBox::Cancel, offset)
            != QMessageBox::Yes)
        return false;
    const auto folder = createSnapshotFolder(projectDir(), now, project.mainFile);
    if (!folder) {
        kit::messageBox(owner, QMessageBox::Critical, folder.message, QMessageBox::Cancel, offset);
        return false;
    }
    refresh();
    // Editor files are saved before the project file is read and copied, so the snapshot holds the
    // edited text.
    if (m_host.saveEditorFiles)
        m_host.saveEditorFiles();
    const TIniEditor projectIni(project.projectFile, TFileLocation::PathInFileName);
    // A partial copy only warns; the snapshot keeps what was copied.
    const CopyReport report = copyInto(snapshotFiles(projectIni, project.mainFile), *folder);
    if (!report.ok())
        kit::messageBox(owner, QMessageBox::Warning, report.message(), QMessageBox::Ok, offset);

    TShowHistFile comment(owner);
    comment.setWindowTitle(QStringLiteral("Edit a comment for this backup version"));
    comment.setText(defaultComment(project.name, now));
    // The box's result is not checked: its text, the default included, is saved however it was
    // closed.
    comment.exec();
    const Result saved = writeComment(*folder, comment.text());
    if (!saved)
        kit::messageBox(owner, QMessageBox::Critical, saved.message, QMessageBox::Ok, offset);
    refresh();
    return true;
}

void TSCCSdialog::selectSnapshot(int row)
{
    m_viewBtn->setEnabled(false);
    m_listBox->clear();
    m_items.clear();
    // Out of range, including the -1 that refresh sets, only a placeholder "Project" line is shown
    // and no snapshot is current.
    if (row < 0 || row >= m_folders.size()) {
        m_listBox->addItem(QStringLiteral("Project"));
        m_snapshotDir.clear();
        return;
    }
    for (QPushButton* b : {m_restoreBtn, m_deleteBtn, m_infoBtn})
        b->setEnabled(true);
    // m_snapshotDir ends with "/", which deleteVersion relies on when it chops one character.
    m_snapshotDir = snapshotDir(projectDir(), m_folders[row]);
    m_items = snapshotContents(m_snapshotDir, m_project.projectFile);
    for (const ContentItem& c : m_items) {
        auto* item = new QListWidgetItem(c.text, m_listBox);
        if (c.kind == ContentItem::Kind::Heading) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            // Headings get the same flags as files but no check box, only bold text.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        } else {
            // Shows whether the snapshot holds the file; not the user's to change.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Setting a check state is what makes the box appear; present is false for files held
            // but marked off.
            item->setCheckState(c.present ? Qt::Checked : Qt::Unchecked);
        }
    }
}

void TSCCSdialog::fileItemClicked(QListWidgetItem* item)
{
    // A null item, as when the current item is cleared, gives row -1 and disables viewing.
    const int row = item ? m_listBox->row(item) : -1;
    // Rows index m_items directly, since selectSnapshot added one list item per entry.
    m_viewBtn->setEnabled(row >= 0 && row < m_items.size() && m_items[row].kind != ContentItem::Kind::Heading
                          && m_items[row].present);
}

void TSCCSdialog::viewFile()
{
    // Uses the current row, not the clicked item; the button is only enabled for a present file
    // row.
    const int row = m_listBox->currentRow();
    if (row < 0 || row >= m_items.size())
        return;
    const ViewTarget target = fileToView(m_snapshotDir, m_project.projectFile, m_items[row]);
    // An empty path means a heading, no stored value or a PCU file.
    if (target.path.isEmpty()) {
        ui::beep(m_host);
        return;
    }
    QFile f(target.path);
    // The file may have gone since the list was built.
    if (!f.open(QIODevice::ReadOnly)) {
        kit::messageBox(this, QMessageBox::Critical,
                        QStringLiteral("File\r\n") + target.path + QStringLiteral("\r\nnot found!"),
                        QMessageBox::Abort, kit::dialogBoxOffset());
        return;
    }
    TShowHistFile view(this);
    view.setWindowTitle(QStringLiteral("View backup file ") + target.fileName);
    view.setText(kit::decodeText(f.readAll()).text);
    // Read-only, so nothing from this view is written back.
    view.setReadOnly(true);
    view.exec();
}

void TSCCSdialog::viewInfo()
{
    if (m_snapshotDir.isEmpty())
        return;
    const auto comment = readComment(m_snapshotDir);
    // After the error an empty editor still opens, so a missing comment can be written and saved.
    if (!comment)
        kit::messageBox(this, QMessageBox::Critical, comment.message, QMessageBox::Abort, kit::dialogBoxOffset());
    TShowHistFile view(this);
    view.setWindowTitle(QStringLiteral("View a comment for this backup version"));
    view.setText(comment ? *comment : QString());
    view.exec();
    // Only a modified text asks to save; No drops the edit.
    if (view.isModified()
        && kit::messageBox(this, QMessageBox::Question, QStringLiteral("Backup info modified\r\nSave info to file?"),
                           QMessageBox::Yes | QMessageBox::No, kit::dialogBoxOffset())
            == QMessageBox::Yes) {
        const Result saved = writeComment(m_snapshotDir, view.text());
        if (!saved)
            kit::messageBox(this, QMessageBox::Critical, saved.message, QMessageBox::Ok, kit::dialogBoxOffset());
    }
}

void TSCCSdialog::deleteVersion()
{
    if (m_snapshotDir.isEmpty())
        return;
    // The trailing "/" is chopped so trash and removal act on the folder itself.
    const QString dir = m_snapshotDir.chopped(1);
    const auto box = [this](QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
        return kit::messageBox(this, icon, text, buttons, kit::dialogBoxOffset());
    };
    // A failed move with the folder still there leads to the permanent-delete question; a failure
    // with the folder gone is reported as a failed delete.
    if (const Result trashed = kit::moveToTrash(dir)) {
        box(QMessageBox::Information, QStringLiteral("Version moved to RecycleBin"), QMessageBox::Ok);
    } else if (QDir(dir).exists()) {
        // No trash here (or it refused): deleting for good is the user's decision.
        if (box(QMessageBox::Warning,
                QStringLiteral("This version cannot be moved to the trash:\r\n") + dir + QStringLiteral("\r\n")
                    + trashed.message + QStringLiteral("\r\nDelete it for good?"),
                QMessageBox::Yes | QMessageBox::No)
                == QMessageBox::Yes
            && !QDir(dir).removeRecursively())
            box(QMessageBox::Critical, QStringLiteral("Version delete failed!"), QMessageBox::Ok);
    } else {
        box(QMessageBox::Critical, QStringLiteral("Version delete failed!"), QMessageBox::Ok);
    }
    // Refreshed in every branch, so the list matches the folders on disk.
    refresh();
}

void TSCCSdialog::restoreVersion()
{
    if (m_snapshotDir.isEmpty())
        return;
    const host::ProjectContext project = m_project;
    const QString snapshot = m_snapshotDir;
    const QString chosen = ui::chooseFolder(m_host, this,
                                            QStringLiteral("Restore project [") + project.name + QStringLiteral("] to"),
                                            projectDir());
    if (chosen.isEmpty())
        return;
    // Cleaned and given a trailing "/" so file names can be appended to it.
    const QString target = QDir::cleanPath(chosen) + QLatin1Char('/');
    ui::beep(m_host);
    const auto warn = [this](const QString& text) {
        return kit::messageBox(this, QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::Cancel,
                               kit::dialogBoxOffset())
            == QMessageBox::Yes;
    };
    // Another folder makes a new project from the snapshot; the project's own folder is
    // overwritten in place.
    if (!sameFolder(target, projectDir())) {
        if (warn(QStringLiteral("This will copy files of the stored version into a different folder!")))
            restoreInto(project, snapshot, target);
    } else if (warn(QStringLiteral("This will overwrite files of the current version!"))) {
        // The window closes before the project is closed and reopened.
        accept();
        restoreOver(project, snapshot);
    }
}

void TSCCSdialog::restoreInto(const host::ProjectContext& project, const QString& snapshotDir, const QString& target)
{
    // Without the settings there is no registry to register in, so nothing happens.
    if (!m_host.settings)
        return;
    projects::ProjectRegistry registry(*m_host.settings);
    // Falls back to group "A" when the host gives no group callback.
    const QString group = m_host.activeGroup ? m_host.activeGroup() : QStringLiteral("A");
    TProjNameDlg names(*m_host.settings, this);
    names.setup(proposeProjectName(registry, group, project.name), group);
    if (names.exec() != QDialog::Accepted)
        return;
    const auto restored = restoreIntoFolder(snapshotDir, project.projectFile, target, names.name(), registry, group);
    // The window closes and the host hears of a possible registry change whether the restore
    // succeeded or not.
    accept();
    if (m_host.registryChanged)
        m_host.registryChanged();
    // A failure shows its message, a success the copy report; showReport stays silent on an empty
    // text.
    if (!restored)
        showReport(restored.message);
    else
        showReport(restored->report.message());
}

void TSCCSdialog::restoreOver(const host::ProjectContext& project, const QString& snapshotDir)
{
    if (m_host.closeProject && !m_host.closeProject())
        return; // the open project kept a file that could not be saved; nothing is overwritten
    const CopyReport report = restoreOverProject(snapshotDir, project.projectFile);
    // The project comes back whatever could be copied.
    if (m_host.reopenProject)
        m_host.reopenProject(project);
    showReport(report.message());
}

void TSCCSdialog::showReport(const QString& message)
{
    // Shown over the parent, because the window has already been accepted whenever this runs.
    if (!message.isEmpty())
        kit::messageBox(parentWidget(), QMessageBox::Warning, message, QMessageBox::Ok);
}
