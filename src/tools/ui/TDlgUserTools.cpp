/*
 * Implements the user tools setup: TDlgUserTools lists the titles and handles Add, Edit and
 * Delete, and TDlgUserToolsProp edits one entry. The list dialog fills Prop->Title and Prop->Tool
 * before exec. showEvent copies them into the edits, accept checks the title and copies the
 * trimmed texts back, and store writes them with StoreUserTool and updates the list. The file and
 * folder choosers and the beep are std::function members set in the constructors, and every Beep
 * call first checks that it is set.
 */
#include "tools/ui/TDlgUserTools.h"

#include "kit/TIniEditor.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace utilities {

// ---- properties ----

TDlgUserToolsProp::TDlgUserToolsProp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgUserToolsProp"));
    setWindowTitle(QStringLiteral("User Tool  Properties"));
    auto* form = new QFormLayout;
    auto makeEdit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(360);
        return e;
    };
    TitleEdit = makeEdit("TitleEdit");
    EXEedit = makeEdit("EXEedit");
    WorkDirEdit = makeEdit("WorkDirEdit");
    ParmEdit = makeEdit("ParmEdit");
    // Returns the button along with its row so the constructor can connect it to the matching
    // chooser.
    auto withBrowse = [this](QLineEdit* edit, const char* name) {
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(QStringLiteral("..."));
        row->addWidget(b);
        return std::pair{row, b};
    };
    auto [exeRow, exeBtn] = withBrowse(EXEedit, "ExeBrowseBtn");
    auto [dirRow, dirBtn] = withBrowse(WorkDirEdit, "DirBrowseBtn");
    form->addRow(QStringLiteral("Title"), TitleEdit);
    form->addRow(QStringLiteral("Program"), exeRow);
    form->addRow(QStringLiteral("Working Dir"), dirRow);
    form->addRow(QStringLiteral("Parameters"), ParmEdit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    // Connected to the overridden accept, so OK, which is also the default button on Enter, always
    // goes through the title check.
    connect(ok, &QPushButton::clicked, this, &TDlgUserToolsProp::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    AskProgram = [this](const QString& title, const QString& dir) {
        QFileDialog dlg(this, title, dir);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
        dlg.setNameFilter(QStringLiteral("executables (*)"));
        if (!EXEedit->text().isEmpty())
            dlg.selectFile(EXEedit->text());
        // Cancel yields an empty string, which the browse handlers take as no change.
        return dlg.exec() == QDialog::Accepted ? dlg.selectedFiles().value(0) : QString();
    };
    AskFolder = [this](const QString& title, const QString& dir) {
        return QFileDialog::getExistingDirectory(this, title, dir);
    };
    Beep = [] { QApplication::beep(); };
    connect(exeBtn, &QToolButton::clicked, this, [this] {
        const QString f = AskProgram(QStringLiteral("Path and EXE for ") + TitleEdit->text(), startFolder());
        if (!f.isEmpty())
            EXEedit->setText(f);
    });
    connect(dirBtn, &QToolButton::clicked, this, [this] {
        const QString d = AskFolder(QStringLiteral("Working Directory for ") + TitleEdit->text(), startFolder());
        if (!d.isEmpty())
            WorkDirEdit->setText(d);
    });
}

QString TDlgUserToolsProp::startFolder() const
{
    const QString exe = EXEedit->text().trimmed();
    // A slash or backslash means the text names a folder, so "/opt/cc/bin/cc" starts in
    // "/opt/cc/bin". A bare name such as "cc" starts in the folder that holds the shell.
    if (exe.contains(u'/') || exe.contains(u'\\'))
        return QFileInfo(exe).absolutePath();
    // No folder named: where programs are installed.
    const QString bin = QFileInfo(QStandardPaths::findExecutable(QStringLiteral("sh"))).absolutePath();
    return bin.isEmpty() ? QStringLiteral("/usr/bin") : bin;
}

void TDlgUserToolsProp::showEvent(QShowEvent* event)
{
    // Runs on every show, so the edits show whatever the caller put into Title and Tool before
    // exec, and text left from a cancelled run is overwritten.
    TitleEdit->setText(Title);
    EXEedit->setText(Tool.program);
    WorkDirEdit->setText(Tool.workDir);
    ParmEdit->setText(Tool.params);
    TitleEdit->setFocus();
    QDialog::showEvent(event);
}

void TDlgUserToolsProp::accept()
{
    // The title is a key of the settings file: it must be one that file can hold.
    if (!IsValidUserToolTitle(TitleEdit->text())) {
        // Beep may be unset; either way the dialog stays open with the title focused.
        if (Beep)
            Beep();
        TitleEdit->setFocus();
        return;
    }
    // Trimmed the same way the check trimmed it, so the stored key is exactly the text that
    // passed.
    Title = TitleEdit->text().trimmed();
    Tool = UserTool{EXEedit->text().trimmed(), WorkDirEdit->text().trimmed(), ParmEdit->text().trimmed()};
    QDialog::accept();
}

// ---- set-up ----

TDlgUserTools::TDlgUserTools(TIniEditor& ini, const QStringList& titles, const QString& projectDir, QWidget* parent)
    : QDialog(parent), m_ini(ini), m_projectDir(projectDir)
{
    setObjectName(QStringLiteral("DlgUserTools"));
    setWindowTitle(QStringLiteral("User Tools Setup"));
    // One properties dialog serves every Add and Edit; AddClick and EditClick reset its Title and
    // Tool before each exec.
    Prop = new TDlgUserToolsProp(this);
    auto* lay = new QHBoxLayout(this);
    ToolListBox = new QListWidget(this);
    ToolListBox->setObjectName(QStringLiteral("ToolListBox"));
    // Sorting is on, so items added by store land in order without being placed.
    ToolListBox->setSortingEnabled(true);
    ToolListBox->addItems(titles);
    lay->addWidget(ToolListBox);
    auto* col = new QVBoxLayout;
    auto button = [this, col](const char* name, const char* text) {
        auto* b = new QPushButton(QLatin1String(text), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        col->addWidget(b);
        return b;
    };
    QPushButton* add = button("AddBtn", "Add ...");
    m_delete = button("DeleteBtn", "Delete");
    m_edit = button("EditBtn", "Edit");
    col->addStretch();
    QPushButton* close = button("CloseBtn", "Close");
    lay->addLayout(col);
    connect(add, &QPushButton::clicked, this, &TDlgUserTools::AddClick);
    connect(m_delete, &QPushButton::clicked, this, &TDlgUserTools::DeleteClick);
    connect(m_edit, &QPushButton::clicked, this, &TDlgUserTools::EditClick);
    // Close only accepts, since every change has already been written.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(ToolListBox, &QListWidget::itemSelectionChanged, this, &TDlgUserTools::updateButtons);
    connect(ToolListBox, &QListWidget::itemDoubleClicked, this, &TDlgUserTools::EditClick);
    Beep = [] { QApplication::beep(); };
    updateButtons();
}

void TDlgUserTools::updateButtons()
{
    // currentItem can stay set after the selection is cleared, so Delete and Edit are enabled only
    // when there is a current item and it is selected.
    const bool selected = ToolListBox->currentItem() && ToolListBox->currentItem()->isSelected();
    m_delete->setEnabled(selected);
    m_edit->setEnabled(selected);
}

void TDlgUserTools::store(const QString& oldTitle)
{
    // Example: renaming "Build" to "Make" while "Make" exists erases both keys and writes "Make".
    // The loops below then delete the "Build" item and the old "Make" item, and a single "Make"
    // item is added.
    StoreUserTool(m_ini, Prop->Title, oldTitle, Prop->Tool);
    if (!oldTitle.isEmpty())
        for (QListWidgetItem* it : ToolListBox->findItems(oldTitle, Qt::MatchExactly))
            delete it;
    // A title that was already there is replaced, not listed twice.
    for (QListWidgetItem* it : ToolListBox->findItems(Prop->Title, Qt::MatchExactly))
        delete it;
    ToolListBox->addItem(Prop->Title);
    updateButtons();
}

void TDlgUserTools::AddClick()
{
    // Cleared so the properties dialog opens empty rather than showing the last edited entry.
    Prop->Title.clear();
    Prop->Tool = UserTool{};
    if (Prop->exec() == QDialog::Accepted)
        store(QString());
}

void TDlgUserTools::DeleteClick()
{
    QListWidgetItem* it = ToolListBox->currentItem();
    // Reached with nothing selected when called directly; it then beeps and changes nothing.
    if (!it || !it->isSelected()) {
        if (Beep)
            Beep();
        return;
    }
    // The key is erased before the item is deleted, because the item's text is the key.
    EraseUserTool(m_ini, it->text());
    delete it;
    updateButtons();
}

void TDlgUserTools::EditClick()
{
    QListWidgetItem* it = ToolListBox->currentItem();
    if (!it || !it->isSelected()) {
        if (Beep)
            Beep();
        return;
    }
    const QString oldTitle = it->text();
    // The old title is kept apart so that store can erase its key when the entry is renamed.
    Prop->Title = oldTitle;
    Prop->Tool = ReadUserTool(m_ini, oldTitle);
    // A tool without a working folder shows the project folder, so pressing OK then stores that
    // folder in the entry.
    if (Prop->Tool.workDir.isEmpty())
        Prop->Tool.workDir = m_projectDir;
    if (Prop->exec() == QDialog::Accepted)
        store(oldTitle);
}

} // namespace utilities
