/*
 * Dialog that lists a project's main file and its unit, include and any-file lists under bold
 * heading rows, with each file's backup flag as a check box. Every add, remove or toggle writes
 * straight to the project file by opening a ProjectFile over the shared TIniEditor and calling
 * ProjectLists, so there is no OK step. Each row stores its ItemKind under KindRole, and removing,
 * opening and path display all branch on it. showFor must run first to capture the project context
 * and fill the list. m_filling mutes itemChanged while rows are built, so building rows never
 * rewrites backup flags.
 */
#include "projects/ui/TAddDlg.h"

#include "projects/ProjectPaths.h"
#include "projects/ui/ProjectMessages.h"
#include "projects/ui/TUnitNewDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace projects;

namespace {
// AnyFiles and any value not named here fall through to AnyItem.
TAddDlg::ItemKind kindOf(FileList list)
{
    switch (list) {
    case FileList::Units:
        return TAddDlg::UnitItem;
    case FileList::Includes:
        return TAddDlg::IncludeItem;
    case FileList::AnyFiles:
        break;
    }
    return TAddDlg::AnyItem;
}

FileList listOf(int kind)
{
    // MainItem and Heading also map to AnyFiles, so callers exclude those kinds before resolving
    // or removing a row.
    return kind == TAddDlg::UnitItem ? FileList::Units : (kind == TAddDlg::IncludeItem ? FileList::Includes : FileList::AnyFiles);
}

QPushButton* dlgButton(const QString& text, const char* objectName, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    // Without autoDefault, Enter in the dialog does not press the first button.
    b->setAutoDefault(false);
    return b;
}
} // namespace

TAddDlg::TAddDlg(ui::ProjectHost& host, QWidget* parent)
    : QDialog(parent), m_host(host), m_list(new QListWidget(this)), m_pathPanel(new QLabel(this)),
      m_remove(dlgButton(QStringLiteral("remove file"), "RemoveBtn", this)),
      m_open(dlgButton(QStringLiteral("open file"), "OpenBtn", this))
{
    setObjectName(QStringLiteral("TAddDlg"));
    setWindowTitle(QStringLiteral("Add/Remove an Unit/PCode/Include file to Project's list"));
    m_list->setObjectName(QStringLiteral("ListBox"));
    m_pathPanel->setObjectName(QStringLiteral("PathPanel"));
    m_pathPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* addUnit = dlgButton(QStringLiteral("add Unit file"), "AddUnitFileBtn", this);
    auto* addInclude = dlgButton(QStringLiteral("add Include file"), "AddIncludeBtn", this);
    auto* addAny = dlgButton(QStringLiteral("add Any File"), "AddAnyBtn", this);
    auto* create = dlgButton(QStringLiteral("create Unit"), "CreateUnitBtn", this);
    auto* sccs = dlgButton(QStringLiteral("SCCS"), "SCCSBtn", this);
    auto* close = dlgButton(QStringLiteral("Close"), "CloseBtn", this);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {addUnit, addInclude, addAny, m_remove, m_open, create, sccs})
        side->addWidget(b);
    side->addStretch();
    side->addWidget(close);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_list, 0, 0);
    grid->addLayout(side, 0, 1);
    grid->addWidget(m_pathPanel, 1, 0, 1, 2);
    resize(560, 420);

    connect(addUnit, &QPushButton::clicked, this, [this] { addWithDialog(FileList::Units); });
    connect(addInclude, &QPushButton::clicked, this, [this] { addWithDialog(FileList::Includes); });
    connect(addAny, &QPushButton::clicked, this, [this] { addWithDialog(FileList::AnyFiles); });
    connect(m_remove, &QPushButton::clicked, this, &TAddDlg::removeFile);
    connect(m_open, &QPushButton::clicked, this, &TAddDlg::openFile);
    connect(create, &QPushButton::clicked, this, &TAddDlg::createUnit);
    // The dialog closes before the version archive opens, and nothing more happens when the host
    // gives no archive callback.
    connect(sccs, &QPushButton::clicked, this, [this] {
        accept();
        if (m_host.openVersionArchive)
            m_host.openVersionArchive();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_list, &QListWidget::itemClicked, this, &TAddDlg::itemClicked);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TAddDlg::itemDoubleClicked);
    // itemChanged also fires for check states set by code, which is why rows are added with
    // m_filling set.
    connect(m_list, &QListWidget::itemChanged, this, &TAddDlg::itemChanged);
}

int TAddDlg::showFor()
{
    // A host without a currentProject callback counts as having no project.
    m_ctx = m_host.currentProject ? m_host.currentProject() : host::ProjectContext{};
    if (!m_ctx.isOpen()) {
        ui::beep();
        return QDialog::Rejected;
    }
    fillList();
    return exec();
}

QListWidgetItem* TAddDlg::addItem(const QString& text, ItemKind kind, bool checked, int row)
{
    auto* item = new QListWidgetItem(text);
    item->setData(KindRole, int(kind));
    // Headings are enabled, so clicks still reach itemClicked, but they cannot be selected or
    // checked.
    if (kind == Heading) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setForeground(QColor(0, 0, 128));
        item->setBackground(QColor(230, 236, 250));
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
    } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    // A row of -1 appends; addFiles passes a row to insert inside a group.
    m_list->insertItem(row < 0 ? m_list->count() : row, item);
    return item;
}

void TAddDlg::fillList()
{
    // fillList is public and may run without showFor, so it fetches the context when none is held.
    if (!m_ctx.isOpen() && m_host.currentProject)
        m_ctx = m_host.currentProject();
    // Later methods reuse m_ini, which stays pointed at this project file.
    m_ini.SetFileName(m_ctx.projectFile);
    ProjectFile project(m_ini);
    const ProjectLists lists(project);
    m_filling = true;
    m_list->clear();
    m_pathPanel->clear();
    m_remove->setEnabled(false);
    m_open->setEnabled(false);
    addItem(QStringLiteral("Project"), Heading, false);
    // The main row shows only the base name; its path always comes from m_ctx.mainFile, never from
    // the row text.
    addItem(baseNameOf(m_ctx.mainFile), MainItem, lists.mainFileBackupFlag());
    // These heading texts are the ones endOfGroup searches for, so they must stay identical.
    const struct { const char* heading; FileList list; } groups[] = {
        {"Units", FileList::Units}, {"Includes", FileList::Includes}, {"AnyFiles", FileList::AnyFiles}};
    for (const auto& g : groups) {
        addItem(QString::fromLatin1(g.heading), Heading, false);
        // The row text is the list key, later passed back to resolve, setBackupFlag and
        // removeFile.
        for (const ListedFile& f : lists.files(g.list))
            addItem(f.key, kindOf(g.list), lists.backupFlag(f.key));
    }
    m_filling = false;
}

// Finds the kind's heading, then returns the row of the next heading. Example: rows Project, main,
// Units, a.pas, Includes give 4 for UnitItem, so a new unit goes after a.pas. The last group,
// MainItem or a missing heading gives count(), which appends.
int TAddDlg::endOfGroup(ItemKind kind) const
{
    int row = m_list->count();
    bool inGroup = false;
    for (int i = 0; i < m_list->count(); ++i) {
        const int k = m_list->item(i)->data(KindRole).toInt();
        const QString text = m_list->item(i)->text();
        if (k == Heading) {
            if (inGroup)
                return i;
            inGroup = (kind == UnitItem && text == QLatin1String("Units"))
                || (kind == IncludeItem && text == QLatin1String("Includes"))
                || (kind == AnyItem && text == QLatin1String("AnyFiles"));
        }
    }
    return row;
}

// Each file is added on its own; a refused file shows its error and the rest continue.
void TAddDlg::addFiles(FileList list, const QStringList& files)
{
    ProjectFile project(m_ini);
    ProjectLists lists(project);
    for (const QString& file : files) {
        const Result r = lists.AddProjectFile(list, file);
        if (!r) {
            ui::errorBox(this, r.message);
            continue;
        }
        // The row shows the list key rather than the chosen path, as a refill would.
        const QString key = listKeyFor(list, file);
        m_filling = true;
        // New rows start checked at the end of their group, so their order may differ from a later
        // refill.
        addItem(key, kindOf(list), true, endOfGroup(kindOf(list)));
        m_filling = false;
        lists.setBackupFlag(key, true);
    }
}

void TAddDlg::addWithDialog(FileList list)
{
    // Both arrays are indexed by the list's integer value, like titles[int(list)] below.
    static const char* titles[] = {"Add Unit files", "Add Include files", "Add any files"};
    static const char* names[] = {"*.pas;*.pcu", "*.inc", "*.*"};
    ui::FileRequest request;
    request.title = QString::fromLatin1(titles[int(list)]);
    request.folder = folderOf(m_ctx.mainFile);
    request.filters = QStringList{QStringLiteral("Pascal Units (*.pas *.pcu)"), QStringLiteral("Any File (*.*)"),
                                  QStringLiteral("Include file(*.inc) (*.inc)")};
    // The filter order differs from the list order: units pick filter 0, includes 2, any files 1.
    request.filterIndex = list == FileList::Units ? 0 : (list == FileList::Includes ? 2 : 1);
    request.fileName = QString::fromLatin1(names[int(list)]);
    request.multiple = true;
    // An empty choice adds nothing.
    addFiles(list, ui::chooseFiles(this, request));
}

QString TAddDlg::itemPath(const QListWidgetItem* item) const
{
    const int kind = item->data(KindRole).toInt();
    if (kind == MainItem)
        return m_ctx.mainFile;
    ProjectFile project(m_ini);
    // m_ini is mutable so this const method can read through it.
    return ProjectLists(project).resolve(listOf(kind), item->text());
}

void TAddDlg::itemClicked(QListWidgetItem* item)
{
    // A null item is handled like a heading.
    const int kind = item ? item->data(KindRole).toInt() : Heading;
    m_open->setEnabled(kind != Heading);
    // The main file can be opened but never removed.
    m_remove->setEnabled(kind != Heading && kind != MainItem);
    if (kind == Heading) {
        m_pathPanel->clear();
        return;
    }
    const QString path = itemPath(item);
    const QString folder = folderOf(m_ctx.projectFile);
    // The path is shown relative to the project folder, after one leading space.
    m_pathPanel->setText(QLatin1Char(' ') + relativeTo(folder, path));
    // A file outside the project folder is shown in red.
    m_pathPanel->setStyleSheet(isInsideFolder(folder, path) ? QString()
                                                            : QStringLiteral("color: red"));
}

void TAddDlg::itemDoubleClicked(QListWidgetItem* item)
{
    if (!item || item->data(KindRole).toInt() == Heading)
        return;
    const QString path = itemPath(item);
    // Outside the folder a warning shows the full path; inside, an information box shows only the
    // bare file name.
    if (!isInsideFolder(folderOf(m_ctx.projectFile), path))
        ui::warningBox(this, QStringLiteral("File location\r") + path);
    else
        ui::infoBox(this, QStringLiteral("File \r\n") + bareFileName(path) + QStringLiteral("\r\n")
                              + QStringLiteral("is in project's path."));
}

void TAddDlg::itemChanged(QListWidgetItem* item)
{
    // Rows built by fillList or addFiles must not write their initial state back.
    if (m_filling || !item)
        return;
    const int kind = item->data(KindRole).toInt();
    if (kind == Heading)
        return;
    ProjectFile project(m_ini);
    ProjectLists lists(project);
    const bool on = item->checkState() == Qt::Checked;
    // The main file keeps its own backup flag, apart from the list keys.
    if (kind == MainItem)
        lists.setMainFileBackupFlag(on);
    else
        lists.setBackupFlag(item->text(), on);
}

void TAddDlg::removeFile()
{
    QListWidgetItem* item = m_list->currentItem();
    const int kind = item ? item->data(KindRole).toInt() : Heading;
    if (kind == Heading || kind == MainItem)
        return;
    ProjectFile project(m_ini);
    // The entry leaves the project file before its row is deleted; takeItem hands over the row,
    // which is then freed.
    ProjectLists(project).removeFile(listOf(kind), item->text());
    delete m_list->takeItem(m_list->row(item));
    // With the selection gone, both buttons are disabled and the panel cleared, as after clicking
    // a heading.
    m_remove->setEnabled(false);
    m_open->setEnabled(false);
    m_pathPanel->clear();
}

bool TAddDlg::OpenProjectFile(FileList list, const QString& key)
{
    // Lets a caller open a file without showFor: when m_ini has no file name yet, the context is
    // fetched now.
    if (m_ini.FileName().isEmpty() && m_host.currentProject) {
        m_ctx = m_host.currentProject();
        m_ini.SetFileName(m_ctx.projectFile);
    }
    // The key is looked up directly in the list's section; the stored value may be relative and is
    // resolved against the project folder.
    const QString stored = m_ini.ReadStr(sectionOf(list), key, QString());
    if (stored.isEmpty()) {
        // Every list other than units is named "Include " in this message.
        ui::errorBox(this, (list == FileList::Units ? QStringLiteral("Unit ") : QStringLiteral("Include ")) + key
                               + QStringLiteral("\rnot found!"));
        return false;
    }
    const QString path = resolveAgainst(folderOf(m_ctx.projectFile), stored);
    // Gives false when the host has no openFile; the page is write protected only when both
    // readOnly and alwaysProtect are set.
    return m_host.openFile && m_host.openFile(path, m_ctx.readOnly && m_ctx.alwaysProtect);
}

void TAddDlg::openFile()
{
    QListWidgetItem* item = m_list->currentItem();
    const int kind = item ? item->data(KindRole).toInt() : Heading;
    if (kind == Heading)
        return;
    if (kind == MainItem) {
        if (m_host.openFile)
            m_host.openFile(m_ctx.mainFile, m_ctx.readOnly && m_ctx.alwaysProtect);
    } else if (kind != AnyItem) {
        OpenProjectFile(listOf(kind), item->text());
    }
    // The dialog closes after every attempt, whether or not a file opened.
    accept();
}

void TAddDlg::createUnit()
{
    TUnitNewDlg dlg(m_host, this);
    dlg.showFor(false);
    // Only a unit whose file was really written is registered.
    if (dlg.writtenUnit().isEmpty())
        return;
    // Goes through addFiles, so the new unit is registered, listed and flagged like a chosen file.
    addFiles(FileList::Units, {dlg.writtenUnit()});
}
