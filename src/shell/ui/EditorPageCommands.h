#pragma once
// The File and Edit commands of the editor pages, the editor popup and the tab popup with their
// enabling, the read-only commands, insert file, save block, hard-tab replacement, the beautifier
// and the private notepad. Commands are registered on the main window by object name.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class EditorPages;
class TIdeMainForm;
class TSourceEditor;

class EditorPageCommands : public QObject {
    Q_OBJECT
public:
    EditorPageCommands(TIdeMainForm* main, EditorPages* pages);

    void InsertFile();
    void SaveBlock();
    void ReplaceHardTabs();
    void Beautify();
    void ShowNotepad();
    void SetSelectionModeOfSlot(bool column);
    void FileReadOnlyCommand(bool checked);
    void ProjectReadOnlyCommand(bool checked);
    void SaveAllProjects();
    void OpenAllProjectFiles();

    // Enabling, computed when a menu opens.
    void updateFileMenu();
    void updateEditMenu();
    void updateEditPopup();
    void updateTabPopup();

private:
    void registerCommands();
    void buildPopups();
    QAction* addPopupItem(QMenu* menu, const QString& name, const QString& caption, bool checkable = false);
    void enable(const QString& name, bool on);
    void check(const QString& name, bool on);
    QAction* item(const QString& name) const;
    bool demoProtected() const;
    void openFolder(const QString& dir);

    TIdeMainForm* m_main;
    EditorPages* m_pages;
    mutable QHash<QString, QPointer<QAction>> m_found; // entries found by item() outside the window's list
};
