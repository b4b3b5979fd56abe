/*
 * Runs project administration as a view over ProjectAdminModel, which holds the lists, the shown
 * project's fields and the mode flags. Four tabs let the user edit a definition, load, delete or
 * move projects by group, reopen recent projects and open samples. Each handler changes the model
 * and then calls showModel, which refills every list, or showDetails, which refreshes only the
 * edit fields. m_filling marks refills, so that list signals raised during them are not taken as
 * user selections. Every way of closing passes through done, which offers to save and returns
 * Accepted only when a load was requested.
 */
#include "projects/ui/TProjectAdmin.h"

#include "kit/ui/TListDialog.h"
#include "projects/ProjectFile.h"
#include "projects/ProjectPaths.h"
#include "projects/ui/ProjectGroupWidgets.h"
#include "projects/ui/ProjectMessages.h"
#include "projects/ui/TCmtEdit.h"
#include "projects/ui/TDirEditDlg.h"
#include "projects/ui/TMainFileDlg.h"
#include "projects/ui/TProjTABsel.h"
#include "projects/ui/TTabNameDlg.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace projects;

namespace {
// A sunken label, at least 150 pixels wide, that shows one of the account or access times.
QLabel* panel(const char* objectName, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(objectName));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(150);
    return l;
}

// Adding the action to the widget makes it appear in that widget's context menu when its policy is
// Qt::ActionsContextMenu.
QAction* menuItem(QWidget* owner, const char* objectName, const QString& text)
{
    auto* a = new QAction(text, owner);
    a->setObjectName(QString::fromLatin1(objectName));
    owner->addAction(a);
    return a;
}

void withTrailingSlash(QString& folder)
{
    // Either separator counts as an ending, so "/home/p/" stays as it is and "/home/p" becomes
    // "/home/p/".
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
}
} // namespace

TProjectAdmin::TProjectAdmin(TIniEditor& settings, QWidget* parent)
    : QDialog(parent), m_model(std::make_unique<ProjectAdminModel>(settings)), m_settings(settings),
      m_comment(new TCmtEdit(this)), m_info(new TListDialog(this))
{
    setObjectName(QStringLiteral("TProjectAdmin"));
    setWindowTitle(QStringLiteral("Project Administration"));
    m_notebook = new QTabWidget(this);
    m_notebook->setObjectName(QStringLiteral("NoteBook"));
    m_notebook->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 130px; }"));
    m_pageNew = new QWidget;
    m_pageNew->setObjectName(QStringLiteral("PageNew"));
    auto* pageLoad = new QWidget;
    pageLoad->setObjectName(QStringLiteral("PageLoad"));
    auto* pageRecent = new QWidget;
    pageRecent->setObjectName(QStringLiteral("RecentUsed"));
    auto* pageSamples = new QWidget;
    pageSamples->setObjectName(QStringLiteral("TabSheet6"));
    buildEditPage(m_pageNew);
    buildLoadPage(pageLoad);
    buildRecentPage(pageRecent);
    buildSamplesPage(pageSamples);
    m_notebook->addTab(m_pageNew, QStringLiteral("New-Edit-Account"));
    m_notebook->addTab(pageLoad, QStringLiteral("Project load/delete"));
    m_notebook->addTab(pageRecent, QStringLiteral("last used Projects"));
    // The samples page is added last, at index 3; ShowComment tests for that index, and showEvent
    // reaches the page as count() - 1.
    const int s = m_notebook->addTab(pageSamples, style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Torvex samples"));
    m_notebook->tabBar()->setTabTextColor(s, QColor(0, 0, 128));
    connect(m_notebook, &QTabWidget::currentChanged, this, &TProjectAdmin::pageChanged);

    auto* exit = button("CancelBtn", QStringLiteral("Exit"), this);
    // Exit rejects the dialog, which goes through the overridden done like every other close.
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_notebook);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(exit);
    layout->addLayout(bottom);

    // m_tabs is created in buildLoadPage, so the captions can be set only after the pages are
    // built.
    for (int i = 0; i < GroupCount; ++i)
        m_tabs->setCaption(i, m_model->registry().groupCaption(i));
    m_info->setWindowTitle(QStringLiteral("Project Infos"));
    m_info->setPrintTitle(QStringLiteral("Torvex Project Variables"));
    resize(720, 460);
}

TProjectAdmin::~TProjectAdmin() = default;

QPushButton* TProjectAdmin::button(const char* objectName, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    // With auto-default off, pressing Enter in a field does not press one of these buttons.
    b->setAutoDefault(false);
    return b;
}

void TProjectAdmin::buildEditPage(QWidget* page)
{
    m_nameEdit = new QLineEdit(page);
    m_nameEdit->setObjectName(QStringLiteral("NameEdit"));
    m_dirEdit = new QLineEdit(page);
    m_dirEdit->setObjectName(QStringLiteral("DirEdit"));
    // The folder field is read-only and changes only through the folder dialog, which opens from
    // the "..." button or from a double click caught in eventFilter.
    m_dirEdit->setReadOnly(true);
    m_dirEdit->installEventFilter(this);
    m_mainFileEdit = new QLineEdit(page);
    m_mainFileEdit->setObjectName(QStringLiteral("MainFileEdit"));
    m_mainFileEdit->installEventFilter(this);
    m_buildEdit = new QLineEdit(page);
    m_buildEdit->setObjectName(QStringLiteral("ProjBldEdit"));
    // The validator limits the build number to the range 0..ProjectFile::MaxBuild.
    m_buildEdit->setValidator(new QIntValidator(0, ProjectFile::MaxBuild, m_buildEdit));
    m_totAcc = panel("TotAccText", page);
    m_curAcc = panel("CurAccText", page);
    m_firstAcc = panel("FirstAccText", page);
    m_lastAcc = panel("LastAccText", page);
    m_totAcc->setToolTip(QStringLiteral("total time the project has been open"));
    m_curAcc->setToolTip(QStringLiteral("time since the last account update"));
    m_firstAcc->setToolTip(QStringLiteral("created or account last cleared"));
    m_lastAcc->setToolTip(QStringLiteral("last saved or closed"));

    auto* dirBtn = button("DirBtn", QStringLiteral("..."), page);
    auto* mainBtn = button("MainFileBtn", QStringLiteral("..."), page);
    auto* dirRow = new QHBoxLayout;
    dirRow->addWidget(m_dirEdit);
    dirRow->addWidget(dirBtn);
    auto* mainRow = new QHBoxLayout;
    mainRow->addWidget(m_mainFileEdit);
    mainRow->addWidget(mainBtn);
    auto* update = button("UpdateBtn", QStringLiteral("update"), page);
    auto* clearAll = button("ClearAllBtn", QStringLiteral("Clear"), page);
    auto* accRow = new QHBoxLayout;
    accRow->addWidget(new QLabel(QStringLiteral("total"), page));
    accRow->addWidget(m_totAcc);
    accRow->addWidget(new QLabel(QStringLiteral("current"), page));
    accRow->addWidget(m_curAcc);
    accRow->addWidget(update);
    auto* accessRow = new QHBoxLayout;
    accessRow->addWidget(new QLabel(QStringLiteral("first"), page));
    accessRow->addWidget(m_firstAcc);
    accessRow->addWidget(new QLabel(QStringLiteral("last"), page));
    accessRow->addWidget(m_lastAcc);
    accessRow->addWidget(clearAll);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name"), m_nameEdit);
    form->addRow(QStringLiteral("Directory"), dirRow);
    form->addRow(QStringLiteral("MainFile"), mainRow);
    form->addRow(QStringLiteral("Project Build"), m_buildEdit);
    form->addRow(QStringLiteral("account"), accRow);
    form->addRow(QStringLiteral("access"), accessRow);

    auto* newBtn = button("ProjNewBtn", QStringLiteral("Clear"), page);
    auto* saveBtn = button("ProjSaveBtn", QStringLiteral("Save"), page);
    // m_infoButtons holds one Info button per page; all four are connected in buildSamplesPage,
    // the last page built.
    m_infoButtons[0] = button("PrintBtn", QStringLiteral("Info"), page);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(newBtn);
    buttons->addWidget(saveBtn);
    buttons->addStretch();
    buttons->addWidget(m_infoButtons[0]);
    auto* v = new QVBoxLayout(page);
    v->addLayout(form);
    v->addStretch();
    v->addLayout(buttons);

    connect(m_nameEdit, &QLineEdit::textEdited, this, [this](const QString& t) {
        // A typed name is stored trimmed and marks the model as modified.
        m_model->name = t.trimmed();
        m_model->Modified = true;
    });
    // A typed main file is part of the definition: it must not vanish without the save question.
    connect(m_mainFileEdit, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_model->mainFile = t.trimmed();
        m_model->Modified = true;
    });
    // Modified is set on every key, but the number reaches the model only when editing finishes,
    // so the handlers that save or switch projects copy m_buildEdit into the model themselves
    // first.
    connect(m_buildEdit, &QLineEdit::textEdited, this, [this] { m_model->Modified = true; });
    connect(m_buildEdit, &QLineEdit::editingFinished, this, [this] { m_model->build = m_buildEdit->text().toInt(); });
    connect(dirBtn, &QPushButton::clicked, this, &TProjectAdmin::DirBtnClick);
    connect(mainBtn, &QPushButton::clicked, this, &TProjectAdmin::MainFileBtnClick);
    connect(update, &QPushButton::clicked, this, [this] {
        // Both account buttons change the model's times and then show them again.
        m_model->updateAccount();
        showDetails();
    });
    connect(clearAll, &QPushButton::clicked, this, [this] {
        m_model->clearAccount();
        showDetails();
    });
    connect(newBtn, &QPushButton::clicked, this, &TProjectAdmin::ProjNewBtnClick);
    connect(saveBtn, &QPushButton::clicked, this, &TProjectAdmin::ProjSaveBtnClick);
}

void TProjectAdmin::buildLoadPage(QWidget* page)
{
    m_tabs = new GroupTabStrip(page);
    // The tab strip's context menu offers renaming the active group's caption.
    m_tabs->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(menuItem(m_tabs, "EditTabCaption", QStringLiteral("Edit TAB Caption")), &QAction::triggered, this,
            &TProjectAdmin::EditTabCaption);
    m_groupStack = new QStackedWidget(page);
    // List i in the stack belongs to group i, so the tab index and the stack index can be set to
    // the same value.
    for (int i = 0; i < GroupCount; ++i) {
        auto* list = new GroupListBox(i, m_groupStack);
        m_groupLists[i] = list;
        m_groupStack->addWidget(list);
        connect(menuItem(list, "ShowComment", QStringLiteral("&Show comment")), &QAction::triggered, this,
                [this] { ShowComment(false); });
        connect(menuItem(list, "EditComment", QStringLiteral("&Edit comment")), &QAction::triggered, this,
                [this] { ShowComment(true); });
        // The separator divides the two comment items from the path item.
        auto* sep = new QAction(list);
        sep->setSeparator(true);
        list->addAction(sep);
        connect(menuItem(list, "ShowPath", QStringLiteral("show project path")), &QAction::triggered, this,
                &TProjectAdmin::PrintBtnClick);
        followCurrentItem(list, [this](const QString& name) { groupItemClicked(name); });
        // A double click loads the project directly, while a change of the current item only shows
        // it.
        connect(list, &QListWidget::itemDoubleClicked, this, &TProjectAdmin::ProjLoadBtnClick);
        // A project can be dropped onto a list or onto a tab, and both cases end in dropProject.
        connect(list, &GroupListBox::projectDropped, this, &TProjectAdmin::dropProject);
    }
    connect(m_tabs, &GroupTabStrip::currentChanged, this, [this](int i) {
        // Switching tabs makes that group the model's active group, which activeList and
        // EditTabCaption read.
        m_model->activeGroup = i;
        m_groupStack->setCurrentIndex(i);
    });
    connect(m_tabs, &GroupTabStrip::projectDropped, this, &TProjectAdmin::dropProject);

    auto* del = button("ProjDelBtn", QStringLiteral("Delete"), page);
    auto* import = button("ProjAddBtn", QStringLiteral("Import"), page);
    auto* load = button("ProjLoadBtn", QStringLiteral("Load"), page);
    m_infoButtons[1] = button("PrintBtn1", QStringLiteral("Info"), page);
    connect(del, &QPushButton::clicked, this, &TProjectAdmin::ProjDelBtnClick);
    connect(import, &QPushButton::clicked, this, &TProjectAdmin::ProjAddBtnClick);
    connect(load, &QPushButton::clicked, this, &TProjectAdmin::ProjLoadBtnClick);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {del, import, load, m_infoButtons[1]})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* v = new QVBoxLayout(page);
    v->addWidget(m_tabs);
    v->addWidget(m_groupStack);
    v->addLayout(buttons);
}

void TProjectAdmin::buildRecentPage(QWidget* page)
{
    m_recent = new QListWidget(page);
    m_recent->setObjectName(QStringLiteral("ProjListBoxR"));
    auto* load = button("ProjLoadBtn2", QStringLiteral("Load"), page);
    m_infoButtons[2] = button("PrintBtn2", QStringLiteral("Info"), page);
    connect(load, &QPushButton::clicked, this, &TProjectAdmin::ProjLoadBtn2Click);
    followCurrentItem(m_recent, [this](const QString&) { recentItemClicked(); });
    connect(m_recent, &QListWidget::itemDoubleClicked, this, &TProjectAdmin::ProjLoadBtn2Click);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(load);
    buttons->addWidget(m_infoButtons[2]);
    buttons->addStretch();
    auto* v = new QVBoxLayout(page);
    v->addWidget(m_recent);
    v->addLayout(buttons);
}

void TProjectAdmin::buildSamplesPage(QWidget* page)
{
    m_samples = new QListWidget(page);
    m_samples->setObjectName(QStringLiteral("ProjListBoxS"));
    // The list keeps the samples sorted itself, whatever order the model provides.
    m_samples->setSortingEnabled(true);
    m_samples->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(menuItem(m_samples, "ShowSampleComment", QStringLiteral("&Show comment")), &QAction::triggered, this,
            [this] { ShowComment(false); });
    auto* load = button("ProjLoadBtnS", QStringLiteral("Load"), page);
    m_infoButtons[3] = button("PrintBtn3", QStringLiteral("Info"), page);
    connect(load, &QPushButton::clicked, this, &TProjectAdmin::ProjLoadBtnSClick);
    followCurrentItem(m_samples, [this](const QString&) { sampleItemClicked(); });
    connect(m_samples, &QListWidget::itemDoubleClicked, this, &TProjectAdmin::ProjLoadBtnSClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(load);
    buttons->addWidget(m_infoButtons[3]);
    buttons->addStretch();
    auto* v = new QVBoxLayout(page);
    v->addWidget(m_samples);
    v->addLayout(buttons);
    // This loop sits here because this page creates the last of the four Info buttons.
    for (QPushButton* info : m_infoButtons)
        connect(info, &QPushButton::clicked, this, &TProjectAdmin::PrintBtnClick);
}

void TProjectAdmin::followCurrentItem(QListWidget* list, const std::function<void(const QString&)>& select)
{
    // The selection is the current item, whether it became current by a click or by the keyboard.
    // A click on the current item shows it again when another project was shown meanwhile (from
    // another list, or a new one); the click that made it current shows it only once.
    const auto show = [this, select](QListWidgetItem* item) {
        // Refills are skipped, and so is the item already shown. One click that changes the
        // current item fires both signals, and the second signal finds the item already in
        // m_shownItem. showDetails resets m_shownItem, so a later click shows the item again.
        if (!item || m_filling || item == m_shownItem)
            return;
        select(item->text());
        m_shownItem = item;
    };
    connect(list, &QListWidget::currentItemChanged, this, show);
    connect(list, &QListWidget::itemClicked, this, show);
}

void TProjectAdmin::setReadOnlyColours(const QColor& background, const QColor& text)
{
    // Only the samples list receives these colours.
    QPalette p = m_samples->palette();
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Text, text);
    m_samples->setPalette(p);
}

void TProjectAdmin::SelectGroup(const QString& letter)
{
    m_model->SelectGroup(letter);
    // The model resolves the letter to an index, and both the tab and the list stack are moved to
    // it.
    m_tabs->setCurrentIndex(m_model->activeGroup);
    m_groupStack->setCurrentIndex(m_model->activeGroup);
}

void TProjectAdmin::RefreshLists(const QString& name)
{
    m_model->RefreshLists(name);
    showModel();
}

QStringList TProjectAdmin::groupCaptions() const
{
    QStringList captions;
    for (int i = 0; i < GroupCount; ++i)
        captions << m_tabs->caption(i);
    return captions;
}

void TProjectAdmin::showModel()
{
    // While m_filling is set, making items current below does not count as a user selection, so
    // nothing is shown and no save question is asked.
    m_filling = true;
    for (int i = 0; i < GroupCount; ++i) {
        GroupListBox* list = m_groupLists[i];
        list->clear();
        list->addItems(m_model->groups[i]);
        // Each group's remembered selection is found by exact text and scrolled to the top; an
        // empty or missing name leaves that list without a current item.
        const auto found = list->findItems(m_model->groupSelection[i], Qt::MatchExactly);
        if (!m_model->groupSelection[i].isEmpty() && !found.isEmpty()) {
            list->setCurrentItem(found.first());
            list->scrollToItem(found.first(), QAbstractItemView::PositionAtTop);
        }
    }
    m_tabs->setCurrentIndex(m_model->activeGroup);
    m_groupStack->setCurrentIndex(m_model->activeGroup);
    m_samples->clear();
    m_samples->addItems(m_model->samples);
    m_filling = false;
    // showDetails runs last, after the refill, and also clears m_shownItem.
    showDetails();
}

void TProjectAdmin::showDetails()
{
    // Clearing this lets the next click on any list item show that item, even the one shown
    // before.
    m_shownItem = nullptr;
    const ProjectAdminModel& m = *m_model;
    m_nameEdit->setText(m.name);
    m_dirEdit->setText(m.directory);
    m_mainFileEdit->setText(m.mainFile);
    // The build number and times are filled in only when the model's timesShown is set; otherwise
    // these fields stay empty.
    m_buildEdit->setText(m.timesShown ? QString::number(m.build) : QString());
    m_totAcc->setText(m.timesShown ? formatAccount(m.times.totAccount) : QString());
    m_curAcc->setText(m.timesShown ? formatAccount(m.times.curAccount) : QString());
    m_firstAcc->setText(m.timesShown ? formatAccess(m.times.firstAccess) : QString());
    m_lastAcc->setText(m.timesShown ? formatAccess(m.times.lastAccess) : QString());
    for (QPushButton* b : m_infoButtons)
        b->setEnabled(m.hasDescription);
}

void TProjectAdmin::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_filling = true;
    // The recent list is rebuilt each time the dialog is shown, under m_filling, so the refill
    // selects nothing.
    m_recent->clear();
    for (const QString& entry : m_model->lastUsed()) {
        auto* item = new QListWidgetItem(entry, m_recent);
        // An entry whose key has a group part longer than one character is a sample; samples are
        // shown bold in dark red.
        if (splitKey(entry).group.size() > 1) { // a sample
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            item->setForeground(QColor(128, 0, 0));
        }
    }
    m_filling = false;
    // Resetting this keeps a load requested in an earlier showing from making this showing end as
    // Accepted.
    m_model->LoadRequested = false;
    // NewMode opens the edit page with a fresh project; otherwise a pending request for the
    // samples opens the last tab. The request is then cleared, so it applies to one showing only.
    if (m_model->NewMode) {
        m_notebook->setCurrentWidget(m_pageNew);
        ProjNewBtnClick();
    } else if (m_samplesNext) {
        m_notebook->setCurrentIndex(m_notebook->count() - 1);
    }
    m_samplesNext = false;
    pageChanged();
}

bool TProjectAdmin::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on the folder or main-file field opens its chooser; the event is still passed
    // on.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_dirEdit)
            DirBtnClick();
        else if (watched == m_mainFileEdit)
            MainFileBtnClick();
    }
    return QDialog::eventFilter(watched, event);
}

// Samples are not edited, so the edit page is disabled while SampleMode is set.
void TProjectAdmin::pageChanged() { m_pageNew->setEnabled(!m_model->SampleMode); }

GroupListBox* TProjectAdmin::activeList() const { return m_groupLists[m_model->activeGroup]; }

bool TProjectAdmin::askSave()
{
    // Returns true when no question is due, when the user declines, or when the save succeeds; it
    // returns false only when saving fails, after showing the reason.
    if (!m_model->saveQuestionDue() || !ui::confirm(this, m_model->saveQuestion()))
        return true;
    const Result r = m_model->SaveProjectDefinition();
    if (!r) {
        ui::errorBox(this, r.message);
        return false;
    }
    showDetails();
    return true;
}

void TProjectAdmin::done(int r)
{
    // Every close ends here, whether from Exit, Escape, the window's close or a load button; the
    // requested code is ignored and the result follows LoadRequested.
    Q_UNUSED(r);
    // The build field may not have finished editing, so its value is taken now, before the save
    // question.
    m_model->build = m_buildEdit->text().toInt();
    // A failed save keeps the dialog open.
    if (!askSave())
        return; // what was typed stays on screen
    if (m_model->LoadRequested) {
        QDialog::done(QDialog::Accepted);
        return;
    }
    // Closing without a load clears SelectedProject, so a rejected dialog reports no project.
    m_model->SelectedProject.clear();
    QDialog::done(QDialog::Rejected);
}

void TProjectAdmin::ProjSaveBtnClick()
{
    m_model->build = m_buildEdit->text().toInt();
    // Validation runs before the group question, so an invalid definition is refused without
    // asking for a group.
    const Result valid = m_model->validateForSave();
    if (!valid) {
        ui::errorBox(this, valid.message, QMessageBox::Cancel);
        return;
    }
    if (m_model->NewMode) {
        // A new project is filed in the group chosen here, preselected with the active group; the
        // choice becomes the active group before the save.
        TProjTABsel sel(this);
        sel.setGroups(groupCaptions(), m_model->activeGroup);
        sel.exec();
        SelectGroup(groupLetter(sel.selectedGroup()));
    }
    const Result saved = m_model->SaveProjectDefinition();
    if (!saved) {
        ui::errorBox(this, saved.message);
        return;
    }
    // finishSave and showModel then rebuild the lists, so the saved project appears in them.
    m_model->finishSave();
    showModel();
}

void TProjectAdmin::ProjNewBtnClick()
{
    m_model->startNewProject();
    showDetails();
    // The edit page's enabling is applied again after the model starts the new project.
    pageChanged();
}

void TProjectAdmin::ProjDelBtnClick()
{
    // With no project name shown there is nothing to delete, so the user hears a beep and gets no
    // question.
    if (m_model->name.isEmpty()) {
        ui::beep();
        return;
    }
    if (!ui::confirm(this, m_model->deleteQuestion()))
        return;
    m_model->deleteProject();
    showModel();
}

void TProjectAdmin::ProjAddBtnClick()
{
    ui::FileRequest request;
    request.title = QStringLiteral("Import an existing project");
    request.folder = m_model->directory;
    request.filters = QStringList{QStringLiteral("projects (*.ppro)")};
    const QStringList files = ui::chooseFiles(this, request);
    // Only the first chosen file is imported, and an empty choice changes nothing.
    if (files.isEmpty())
        return;
    const Result r = m_model->importProject(files.first());
    if (!r) {
        QApplication::beep();
        ui::errorBox(this, r.message);
    }
    // The lists are refreshed even after a failed import.
    showModel();
}

void TProjectAdmin::ProjLoadBtnClick()
{
    const QListWidgetItem* item = activeList()->currentItem();
    // An empty name is passed when the list has no current item, and only a successful load moves
    // the tabs to that project's group; done then decides from LoadRequested whether the dialog
    // ends as Accepted.
    if (m_model->loadFromGroup(item ? item->text() : QString()))
        SelectGroup(m_model->ActiveGroup());
    done(QDialog::Accepted);
}

void TProjectAdmin::ProjLoadBtn2Click()
{
    const QListWidgetItem* item = m_recent->currentItem();
    // As with the group lists, an empty name is passed when nothing is current, and done then
    // decides the result from LoadRequested.
    m_model->loadFromLastUsed(item ? item->text() : QString());
    done(QDialog::Accepted);
}

void TProjectAdmin::ProjLoadBtnSClick()
{
    const QListWidgetItem* item = m_samples->currentItem();
    m_model->loadSample(item ? item->text() : QString());
    done(QDialog::Accepted);
}

void TProjectAdmin::DirBtnClick()
{
    // The project name labels the folder dialog, so a name must be entered first.
    if (m_model->name.isEmpty()) {
        ui::errorBox(this, QStringLiteral("Project name not specified! In \"Name\" field"));
        return;
    }
    TDirEditDlg dlg(this);
    dlg.setup(QStringLiteral("Project Path"), m_model->name, QStringLiteral("*.pas;*.ppro"), true);
    // Without a directory the dialog starts in the home folder; a start folder that cannot be
    // shown only causes a beep, and the dialog still opens.
    if (!dlg.setFolder(m_model->directory.isEmpty() ? QDir::homePath() : m_model->directory))
        ui::beep();
    if (dlg.exec() != QDialog::Accepted)
        return;
    QString folder = dlg.folder();
    if (folder.isEmpty())
        return;
    withTrailingSlash(folder);
    // A missing folder is created only if the user agrees, but either way it is stored as the
    // project directory.
    if (!QDir(folder).exists() && ui::confirm(this, QStringLiteral("Create new directory?")))
        QDir().mkpath(folder);
    m_model->directory = folder;
    m_model->Modified = true;
    showDetails();
}

void TProjectAdmin::MainFileBtnClick()
{
    // Listing the candidate main files needs an existing project folder.
    if (m_model->directory.isEmpty()) {
        ui::errorBox(this, QStringLiteral("Project path not specified! In \"Directory\" field"));
        return;
    }
    if (!QDir(m_model->directory).exists()) {
        ui::errorBox(this, QStringLiteral("Project path not found! In \"Directory\" field"));
        return;
    }
    TMainFileDlg dlg(this);
    dlg.setup(m_model->directory, m_model->mainFile);
    // Cancelling, or an empty choice, leaves the main file as it is.
    if (dlg.exec() != QDialog::Accepted || dlg.mainFile().isEmpty())
        return;
    m_model->mainFile = dlg.mainFile();
    m_model->Modified = true;
    showDetails();
}

void TProjectAdmin::PrintBtnClick()
{
    if (!m_model->hasDescription) {
        ui::beep();
        return;
    }
    // The info window shows the description's lines each time it opens.
    m_info->setLines(m_model->description.infoLines());
    m_info->exec();
}

void TProjectAdmin::EditTabCaption()
{
    // The caption being edited belongs to the active group, and the new caption is stored both on
    // the tab and in the registry.
    const int g = m_model->activeGroup;
    TTabNameDlg dlg(this);
    dlg.setCaption(m_tabs->caption(g));
    if (dlg.exec() != QDialog::Accepted)
        return;
    m_tabs->setCaption(g, dlg.caption());
    m_model->registry().setGroupCaption(g, dlg.caption());
}

void TProjectAdmin::ShowComment(bool editable)
{
    // On the samples tab (index 3), with a sample current, the comment belongs to that sample's
    // project file in the samples folder; anywhere else it belongs to the model's selected
    // project.
    const QString file = m_notebook->currentIndex() == 3 && m_samples->currentItem()
        ? m_model->sampleRegistry().projectFile(m_samples->currentItem()->text(), m_model->registry().samplesFolder())
        : m_model->selectedProjectFile();
    // With no project file there is no comment to open, so only a beep follows.
    if (file.isEmpty()) {
        ui::beep();
        return;
    }
    m_comment->openComment(comment::pathFor(file), editable);
    m_comment->exec();
}

void TProjectAdmin::groupItemClicked(const QString& name)
{
    if (m_filling)
        return;
    // Choosing from a group leaves sample mode, so the edit page is enabled at the next
    // pageChanged.
    m_model->SampleMode = false;
    m_model->build = m_buildEdit->text().toInt();
    // The save question comes before the new selection, while the model still holds the previous
    // project's edits; the selection goes ahead whatever askSave returns.
    askSave();
    m_model->selectInGroup(name);
    showDetails();
}

void TProjectAdmin::recentItemClicked()
{
    if (!m_recent->currentItem())
        return;
    m_model->build = m_buildEdit->text().toInt();
    askSave();
    // A recent entry is selected without changing SampleMode.
    m_model->selectLastUsed(m_recent->currentItem()->text());
    showDetails();
}

void TProjectAdmin::sampleItemClicked()
{
    if (!m_samples->currentItem())
        return;
    // Choosing a sample enters sample mode, which disables the edit page at the next pageChanged.
    m_model->SampleMode = true;
    m_model->build = m_buildEdit->text().toInt();
    askSave();
    m_model->selectSample(m_samples->currentItem()->text());
    showDetails();
}

void TProjectAdmin::dropProject(int from, int to, const QString& name)
{
    QString oldKey, newKey;
    // moveProject reports the project's key before and after the move.
    const Result r = m_model->moveProject(from, to, name, &oldKey, &newKey);
    if (!r) {
        // A refusal that carries no message is signalled only by a beep.
        if (r.message.isEmpty())
            ui::beep();
        else
            ui::errorBox(this, r.message);
        return;
    }
    // The key change is announced so that listeners can follow the moved project, and then the
    // lists are rebuilt.
    emit projectKeyChanged(oldKey, newKey);
    showModel();
}
