/*
 * Wires the editor page commands of the main window. Named commands go to EditorPages or to
 * methods here, and two popup menus get entries whose triggers run commands of the same name. The
 * enabled and checked states of file, edit and popup entries are refreshed on every status update.
 * Entries are found by object name: registered actions first, otherwise popup actions located once
 * by a child search and cached. Read-only commands refuse changes for a protected demonstration
 * project, and slot-wide commands act on every page of the current slot.
 */
#include "shell/ui/EditorPageCommands.h"

#include "shell/ui/EditorPages.h"
#include "shell/ui/TBeautiSetupDlg.h"
#include "shell/ui/TIdeMainForm.h"
#include "shell/ui/TOptionDlg.h"
#include "shell/ui/TPrivateNotepad.h"
#include "kit/ui/MessageBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <QUrl>

// Parented to EditorPages, so this object is destroyed together with the pages it drives.
EditorPageCommands::EditorPageCommands(TIdeMainForm* main, EditorPages* pages)
    : QObject(pages), m_main(main), m_pages(pages)
{
    registerCommands();
    buildPopups();
    // The entries follow the editor with every status update, not only when their menu opens:
    // a greyed entry ignores its shortcut, so a stale state would swallow Ctrl+S or Ctrl+Z.
    m_main->onUpdateButtons([this](ButtonInput&) {
        updateFileMenu();
        updateEditMenu();
        updateEditPopup();
        updateTabPopup();
    });
    // The beautifier setup button only gets its handler when the window already has an option
    // dialog.
    if (TOptionDlg* dlg = m_main->OptionDlg())
        dlg->SetBeautifierSetup([this] { BeautiSetUp(m_main); });
}

QAction* EditorPageCommands::item(const QString& name) const
{
    // Registered actions take precedence. Only successful searches are cached, so a name that is
    // not found is searched again on every call.
    if (QAction* a = m_main->action(name))
        return a;
    // The popups' entries are not registered on the window; a search through the whole window
    // is done once per name, as the entries are enabled with every status update.
    if (QAction* known = m_found.value(name))
        return known;
    QAction* a = m_main->findChild<QAction*>(name);
    if (a)
        m_found.insert(name, a);
    return a;
}

void EditorPageCommands::enable(const QString& name, bool on)
{
    if (QAction* a = item(name))
        a->setEnabled(on);
}

void EditorPageCommands::check(const QString& name, bool on)
{
    if (QAction* a = item(name))
        a->setChecked(on);
}

void EditorPageCommands::registerCommands()
{
    EditorPages* p = m_pages;
    // Binds a handler to an ASCII command name on the main window.
    auto on = [this](const char* name, std::function<void()> f) { m_main->onCommand(QLatin1String(name), std::move(f)); };
    // Wraps an editor member function into a handler that does nothing while there is no current
    // editor.
    auto withEditor = [p](void (TSourceEditor::*fn)()) {
        return [p, fn] {
            if (TSourceEditor* ed = p->currentEditor())
                (ed->*fn)();
        };
    };
    on("NewFileItem", [p] { p->NewFile(); });
    on("OpenItem", [p] { p->OpenFilesDialog(); });
    on("OpenBtn", [p] { p->OpenFilesDialog(); });
    on("OpenMainFileItem", [p] { p->OpenMainFile(); });
    on("SaveItem", [p] { p->SaveCurrent(); });
    on("SaveBtn", [p] { p->SaveCurrent(); });
    on("SaveAsItem", [p] { p->SaveCurrentAs(); });
    on("SaveProjectItem", [p] { p->SaveEditorFiles(false, true); });
    on("SaveAllProjectsItem", [this] { SaveAllProjects(); });
    on("CloseFileItem", [p] { p->CloseCurrent(); });
    on("InsertFile1", [this] { InsertFile(); });
    on("SaveBlockItem", [this] { SaveBlock(); });
    on("SaveBlock", [this] { SaveBlock(); });
    on("UndoItem", withEditor(&TSourceEditor::undo));
    on("UndoBtn", withEditor(&TSourceEditor::undo));
    on("RedoItem", withEditor(&TSourceEditor::redo));
    on("CutItem", withEditor(&TSourceEditor::cut));
    on("CutBtn", withEditor(&TSourceEditor::cut));
    on("CopyItem", withEditor(&TSourceEditor::copy));
    on("PasteItem", withEditor(&TSourceEditor::paste));
    // Same condition as the enabling in updateEditMenu: the page must have at least one line.
    on("SelectAllItem", [p] {
        if (TSourceEditor* ed = p->currentEditor(); ed && ed->lines() > 0)
            ed->selectAll();
    });
    on("ReplaceTabsItem", [this] { ReplaceHardTabs(); });
    on("FormatBtn", [this] { Beautify(); });
    on("SelHorBtn", [this] { SetSelectionModeOfSlot(false); });
    on("SelVertBtn", [this] { SetSelectionModeOfSlot(true); });
    on("NotepadItem", [this] { ShowNotepad(); });
    on("ClearMarkersItem", withEditor(&TSourceEditor::clearAllBookmarks));
}

QAction* EditorPageCommands::addPopupItem(QMenu* menu, const QString& name, const QString& caption, bool checkable)
{
    auto* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setCheckable(checkable);
    // A popup entry does no work itself: triggering it runs the window command of the same name,
    // whose handler is registered further below.
    connect(a, &QAction::triggered, this, [this, name] { m_main->runCommand(name); });
    return a;
}

void EditorPageCommands::buildPopups()
{
    EditorPages* p = m_pages;
    if (QMenu* edit = m_main->menu(QStringLiteral("EditPopup"))) {
        addPopupItem(edit, QStringLiteral("CutPopItem"), QStringLiteral("Cut to clipboard"));
        addPopupItem(edit, QStringLiteral("CopyPopItem"), QStringLiteral("Copy to clipboard"));
        addPopupItem(edit, QStringLiteral("PastePopItem"), QStringLiteral("Paste from Clipboard"));
        edit->addSeparator();
        addPopupItem(edit, QStringLiteral("SaveToFilePopItem"), QStringLiteral("Save to file"));
        addPopupItem(edit, QStringLiteral("CloseFilePopItem"), QStringLiteral("Close file"));
        edit->addSeparator();
        addPopupItem(edit, QStringLiteral("FileReadOnlyItem"), QStringLiteral("File read only"), true);
        addPopupItem(edit, QStringLiteral("ProjectReadOnlyItem"), QStringLiteral("Project read only"), true);
        edit->addSeparator();
        addPopupItem(edit, QStringLiteral("ShowProjectFilesItem"), QStringLiteral("show Project files"));
    }
    if (QMenu* tabs = m_main->menu(QStringLiteral("Popup"))) {
        addPopupItem(tabs, QStringLiteral("OpenFilePopItem"), QStringLiteral("Open file"));
        addPopupItem(tabs, QStringLiteral("OpenMainFilePopItem"), QStringLiteral("Open Mainfile"));
        addPopupItem(tabs, QStringLiteral("OpenAllFilesPopItem"), QStringLiteral("Open all project files"));
        addPopupItem(tabs, QStringLiteral("CloseFileTabItem"), QStringLiteral("close file"));
        tabs->addSeparator();
        addPopupItem(tabs, QStringLiteral("ProjectReadOnlyTabItem"), QStringLiteral("Project read only"), true);
        tabs->addSeparator();
        addPopupItem(tabs, QStringLiteral("OpenProjectPathItem"), QStringLiteral("open project path"));
        addPopupItem(tabs, QStringLiteral("OpenFilePathItem"), QStringLiteral("open file path"));
        addPopupItem(tabs, QStringLiteral("ShowFilePathItem"), QStringLiteral("show file path"));
    }
    auto on = [this](const char* name, std::function<void()> f) { m_main->onCommand(QLatin1String(name), std::move(f)); };
    // The popup clipboard entries forward to the main menu commands, so both paths share one
    // handler and its editor check.
    on("CutPopItem", [this] { m_main->runCommand(QStringLiteral("CutItem")); });
    on("CopyPopItem", [this] { m_main->runCommand(QStringLiteral("CopyItem")); });
    on("PastePopItem", [this] { m_main->runCommand(QStringLiteral("PasteItem")); });
    on("SaveToFilePopItem", [p] { p->SaveCurrentAs(); });
    on("CloseFilePopItem", [p] { p->CloseCurrent(); });
    on("CloseFileTabItem", [p] { p->CloseCurrent(); });
    // A checkable action has already toggled when it triggers, so isChecked gives the new state
    // chosen by the user.
    on("FileReadOnlyItem", [this] { FileReadOnlyCommand(item(QStringLiteral("FileReadOnlyItem"))->isChecked()); });
    on("ProjectReadOnlyItem", [this] { ProjectReadOnlyCommand(item(QStringLiteral("ProjectReadOnlyItem"))->isChecked()); });
    // The tab popup's entry also mirrors its state into the edit popup's entry before running the
    // same project command.
    on("ProjectReadOnlyTabItem", [this] {
        const bool checked = item(QStringLiteral("ProjectReadOnlyTabItem"))->isChecked();
        check(QStringLiteral("ProjectReadOnlyItem"), checked);
        ProjectReadOnlyCommand(checked);
    });
    on("OpenFilePopItem", [p] { p->OpenFilesDialog(); });
    on("OpenMainFilePopItem", [p] { p->OpenMainFile(); });
    on("OpenAllFilesPopItem", [this] { OpenAllProjectFiles(); });
    on("OpenProjectPathItem", [this] { openFolder(m_main->CurrentProj().ProjectDir); });
    on("OpenFilePathItem", [this] {
        if (TSourceEditor* ed = m_pages->currentEditor())
            openFolder(QFileInfo(ed->FileName()).absolutePath());
    });
    on("ShowFilePathItem", [this] {
        if (TSourceEditor* ed = m_pages->currentEditor()) {
            const QFileInfo info(ed->FileName());
            kit::messageBox(m_main, QMessageBox::Question,
                            QStringLiteral("File path for\r") + info.fileName() + QStringLiteral("\r") + info.absolutePath(),
                            QMessageBox::Ok);
        }
    });
}

void EditorPageCommands::openFolder(const QString& dir)
{
    // An empty folder, as with no project loaded, opens nothing.
    if (!dir.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(dir));
}

bool EditorPageCommands::demoProtected() const
{
    // Demonstration protection needs both the slot's Demo flag and the AlwaysProtect option.
    return m_main->CurrentProj().Demo && m_main->Options().Editor.AlwaysProtect;
}

// ---------------------------------------------------------------- enabling

void EditorPageCommands::updateFileMenu()
{
    TSourceEditor* ed = m_pages->currentEditor();
    // Without a current editor, every file entry that needs a page is greyed and the rest of the
    // update is skipped.
    if (!ed) {
        for (const char* n : {"PrintItem", "SaveItem", "SaveAsItem", "SaveProjectItem", "CloseFileItem",
                              "SaveBlockItem", "SaveProjectAsItem"})
            enable(QLatin1String(n), false);
        return;
    }
    const bool hasText = !ed->isEmptyText();
    enable(QStringLiteral("PrintItem"), hasText);
    enable(QStringLiteral("SaveAsItem"), hasText);
    // A write-protected page keeps Ctrl+S, which then says why nothing is saved.
    enable(QStringLiteral("SaveItem"), ed->isModified() || ed->isReadOnly());
    enable(QStringLiteral("CloseFileItem"), true);
    enable(QStringLiteral("SaveProjectAsItem"), true);
    if (hasText && ed->hasSelectedText())
        enable(QStringLiteral("SaveBlockItem"), true);
    bool anyModified = false;
    // Save project is enabled when any page of the current slot is modified, not only the shown
    // one.
    for (TSourceEditor* e : m_pages->slotPages(m_main->CurrentSlot()))
        anyModified = anyModified || e->isModified();
    enable(QStringLiteral("SaveProjectItem"), anyModified);
}

void EditorPageCommands::updateEditMenu()
{
    TSourceEditor* ed = m_pages->currentEditor();
    const bool canUndo = ed && ed->isUndoAvailable();
    const bool canRedo = ed && ed->isRedoAvailable();
    const bool sel = ed && ed->hasSelectedText();
    const QClipboard* clip = QApplication::clipboard();
    // Paste needs both an editor and non-empty clipboard text.
    const bool paste = ed && clip && !clip->text().isEmpty();
    // Each command and its "Alt" entry share one state. A name with no action is ignored, because
    // item returns null and enable then does nothing.
    for (const char* n : {"UndoItem", "UndoItemAlt"})
        enable(QLatin1String(n), canUndo);
    for (const char* n : {"RedoItem", "RedoItemAlt"})
        enable(QLatin1String(n), canRedo);
    for (const char* n : {"CutItem", "CutItemAlt", "CopyItem", "CopyItemAlt"})
        enable(QLatin1String(n), sel);
    for (const char* n : {"PasteItem", "PasteItemAlt"})
        enable(QLatin1String(n), paste);
    enable(QStringLiteral("SelectAllItem"), ed && ed->lines() > 0);
}

void EditorPageCommands::updateEditPopup()
{
    TSourceEditor* ed = m_pages->currentEditor();
    // In the popups the project counts as protected only while AlwaysProtect is on as well.
    const bool projRo = m_main->CurrentProj().ReadOnly && m_main->Options().Editor.AlwaysProtect;
    const QClipboard* clip = QApplication::clipboard();
    enable(QStringLiteral("SaveToFilePopItem"), ed);
    enable(QStringLiteral("CloseFilePopItem"), ed);
    enable(QStringLiteral("PastePopItem"), ed && clip && !clip->text().isEmpty());
    enable(QStringLiteral("CutPopItem"), ed && ed->hasSelectedText());
    enable(QStringLiteral("CopyPopItem"), ed && ed->hasSelectedText());
    enable(QStringLiteral("FileReadOnlyItem"), ed);
    // Without an editor both protection entries show unchecked.
    check(QStringLiteral("FileReadOnlyItem"), ed && ed->isReadOnly());
    enable(QStringLiteral("ProjectReadOnlyItem"), ed);
    check(QStringLiteral("ProjectReadOnlyItem"), ed && projRo);
}

void EditorPageCommands::updateTabPopup()
{
    TSourceEditor* ed = m_pages->currentEditor();
    const tProjRec& proj = m_main->CurrentProj();
    const bool projRo = proj.ReadOnly && m_main->Options().Editor.AlwaysProtect;
    enable(QStringLiteral("CloseFileTabItem"), ed);
    enable(QStringLiteral("ProjectReadOnlyTabItem"), ed);
    check(QStringLiteral("ProjectReadOnlyTabItem"), ed && projRo);
    // The tooltips show the folders the two open-path entries would open; the file folder's
    // tooltip is empty without an editor.
    if (QAction* a = item(QStringLiteral("OpenProjectPathItem")))
        a->setToolTip(proj.ProjectDir);
    if (QAction* a = item(QStringLiteral("OpenFilePathItem")))
        a->setToolTip(ed ? QFileInfo(ed->FileName()).absolutePath() : QString());
    // The open entries need a project folder, the same one OpenProjectPathItem opens.
    const bool hasProject = !proj.ProjectDir.isEmpty();
    for (const char* n : {"OpenFilePopItem", "OpenMainFilePopItem", "OpenAllFilesPopItem"})
        enable(QLatin1String(n), hasProject);
}

// ---------------------------------------------------------------- read-only commands

void EditorPageCommands::FileReadOnlyCommand(bool checked)
{
    // For a protected demonstration project both entries are forced back to checked, undoing the
    // user's toggle, and the beep signals the refusal.
    if (demoProtected()) {
        check(QStringLiteral("ProjectReadOnlyItem"), true);
        check(QStringLiteral("FileReadOnlyItem"), true);
        QApplication::beep();
        return;
    }
    m_pages->SetEditorReadOnly(m_pages->currentEditor(), checked);
}

void EditorPageCommands::ProjectReadOnlyCommand(bool checked)
{
    TSourceEditor* current = m_pages->currentEditor();
    // Without a page, project protection is switched off and both entries are cleared rather than
    // applied.
    if (!current) {
        check(QStringLiteral("ProjectReadOnlyItem"), false);
        check(QStringLiteral("ProjectReadOnlyTabItem"), false);
        m_main->CurrentProj().ReadOnly = false;
        QApplication::beep();
        return;
    }
    if (demoProtected()) {
        check(QStringLiteral("ProjectReadOnlyItem"), true);
        check(QStringLiteral("FileReadOnlyItem"), true);
        QApplication::beep();
        return;
    }
    // The project flag is set first, then every page of the slot follows it; unchecking also lifts
    // protection set on single files.
    m_main->CurrentProj().ReadOnly = checked;
    for (TSourceEditor* ed : m_pages->slotPages(m_main->CurrentSlot()))
        m_pages->SetEditorReadOnly(ed, checked);
    // The page that was current before the loop is made current again.
    m_main->SetCurrentEditor(current);
}

// ---------------------------------------------------------------- slot-wide commands

void EditorPageCommands::SetSelectionModeOfSlot(bool column)
{
    // Every page of the current slot switches mode, not only the shown one; UpdateButtons then
    // refreshes the entry states.
    for (TSourceEditor* ed : m_pages->slotPages(m_main->CurrentSlot()))
        ed->setSelectionMode(column ? TSourceEditor::SelectionMode::Column : TSourceEditor::SelectionMode::Normal);
    m_main->UpdateButtons();
}

void EditorPageCommands::SaveAllProjects()
{
    const int current = m_main->CurrentSlot();
    // The other slots are saved first with saveSlotFiles, and the current slot last through
    // SaveEditorFiles, the same call used by "SaveProjectItem".
    for (int slot = 0; slot < Workspace::SlotCount; ++slot)
        if (slot != current)
            m_pages->saveSlotFiles(slot, false, false);
    m_pages->SaveEditorFiles(false, true);
}

void EditorPageCommands::OpenAllProjectFiles()
{
    // Every key of the project's "Units" section is opened before those of "Includes".
    for (const QString& key : m_main->ProjectIni().ReadSection(QStringLiteral("Units")))
        m_pages->OpenProjectUnit(key, false);
    for (const QString& key : m_main->ProjectIni().ReadSection(QStringLiteral("Includes")))
        m_pages->OpenProjectUnit(key, true);
}

void EditorPageCommands::ShowNotepad()
{
    // The notepad runs modally and is destroyed as soon as exec returns.
    TPrivateNotepad notepad(m_main->Options().Diverse, m_main);
    notepad.exec();
}
