#pragma once
// Editor pages of the four slots: creating and configuring a page, finding or opening a file,
// saving (with the read-only rules), closing, reloading files changed on disk, the main file,
// read-only state and the highlighted line. The commands of the File and Edit menus, the popups
// and the tabs are wired up by EditorPageCommands and EditorTabs.
#include "editor/ui/TSourceEditor.h"
#include "projects/ProjectFile.h"
#include "shell/EditorPageRules.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>

class QTabWidget;
class TIdeMainForm;
class EditorPageCommands;
class EditorTabs;
class TLanguageController;

class EditorPages : public QObject {
    Q_OBJECT
public:
    // `language` gives each new page its highlighter.
    EditorPages(TIdeMainForm* main, TLanguageController& language);
    ~EditorPages() override;

    // ---- operations used by other subsystems
    TSourceEditor* CreateEditorPage(const QString& fileName, bool doNotLoad, int firstLine);
    // A page restored with the workspace (DeferredPages.cpp): its tab at once, its file read when
    // the page is first shown or its text first needed; then the remembered view is applied
    // (caret, first line, bookmarks; write protection also before). `page.file` must exist.
    TSourceEditor* AddDeferredPage(const projects::PageState& page, bool restoreView);
    // While held, deferred pages stay unread even when shown (a batch of pages is being added).
    void HoldDeferredLoading(bool hold) { m_holdDeferred = hold; }
    // The remembered view of a page whose file is not read yet, else null.
    const projects::PageState* DeferredView(const TSourceEditor* ed) const;
    bool OpenFile(const QString& path, bool skipExistenceCheck);
    void CheckFilesChanged(bool silent);
    // Saves the current slot's modified pages; returns the files whose save failed (each failure
    // has been reported, and those pages keep their text).
    QStringList SaveEditorFiles(bool confirm, bool saveAsWhenReadOnly);
    // Pages of a slot without a project: each modified one asks save / discard / cancel (an
    // unnamed one saves through Save As). False when the user cancelled or a save failed.
    bool ConfirmUnsavedPages(int slot);
    // A missing main file is made first (wizard or template); `madeNew` then sees the new file
    // before its page opens.
    void OpenMainFile(const std::function<void(const QString& mainFile)>& madeNew = {});
    // Opens key `key` of the project file's section "Units" (or "Includes").
    void OpenProjectUnit(const QString& key, bool include);

    // ---- file commands on the current page
    void NewFile();
    void OpenFilesDialog();
    bool SaveCurrent();
    bool SaveCurrentAs();
    bool CloseCurrent();

    // ---- editors
    TSourceEditor* currentEditor() const; // the active page's editor of the current slot, or null
    // The editor of a page as it is: a deferred page's is still empty (file name, modified and
    // read-only state are right).
    TSourceEditor* editorOfPage(QTabWidget* pages, int index) const;
    // Every page's editor with its text (deferred pages are read now).
    QList<TSourceEditor*> slotEditors(int slot) const;
    // Every page's editor as it is, deferred pages unread.
    QList<TSourceEditor*> slotPages(int slot) const;
    // Read-only with the protect colours, or writable with the normal colours.
    void SetEditorReadOnly(TSourceEditor* ed, bool readOnly);
    void setHighlightedLine(int line); // -1: none
    int highlightedLine() const { return m_highlightedLine; }
    shell::UnnamedFiles& unnamedFiles() { return m_unnamed; }
    void PageControlChange(int slot);
    // Activates the previous (-1) or next (+1) page of the current slot, wrapping around.
    void ActivateNeighbourPage(int step);

    // ---- what other subsystems provide (each may stay unset)
    struct ErrorEntry {
        QString fileName;
        int line = 0;
        int column = 0;
        bool warning = false; // the kind of its mark
    };
    // Entries 0..9 of the current slot's error list: a file opened gets the mark of its first entry.
    std::function<QList<ErrorEntry>()> errorEntries;
    // The control file's template for a missing main file (empty: none) and its application wizard.
    std::function<QString()> mainFileTemplate;
    std::function<bool()> hasApplicationWizard;
    std::function<void()> runApplicationWizard;

    // ---- file dialogs (tests put answers here)
    std::function<QStringList(const QString& title, const QString& dir, const QString& filter)> askOpenFiles;
    std::function<QString(const QString& title, const QString& dir, const QString& filter, const QString& name)>
        askSaveFile;

    static const char* const kFileFilter;

private:
    friend class EditorPageCommands;

    void configureEditor(TSourceEditor* ed);
    void attachHandlers(TSourceEditor* ed);
    void applyReadOnlyAttribute(TSourceEditor* ed);
    bool saveEditor(TSourceEditor* ed);
    QStringList saveSlotFiles(int slot, bool confirm, bool saveAsWhenReadOnly);
    void showReadOnlyBox(const QString& fileName);
    void markFirstErrorOf(TSourceEditor* ed, const QString& path);
    void setCaption(TSourceEditor* ed, const QString& caption);
    void restoreMainWindow();
    void applicationActivated();
    QString projectDir() const;
    bool projectProtected() const;
    bool loadDeferred(TSourceEditor* ed);
    void dropFailedPage(TSourceEditor* ed, const QString& why);

    TIdeMainForm* m_main;
    TLanguageController& m_language;
    shell::UnnamedFiles m_unnamed;
    int m_highlightedLine = -1;
    bool m_checking = false;
    bool m_holdDeferred = false;
    struct DeferredPage {
        projects::PageState page;
        bool restoreView = true;
    };
    QHash<const TSourceEditor*, DeferredPage> m_deferred;
    QSet<const TSourceEditor*> m_dropping;
    QPointer<TSourceEditor> m_highlightedEditor;
    QPoint m_highlightCaret; // caret (column, line) when the line was highlighted
    EditorPageCommands* m_commands = nullptr;
    EditorTabs* m_tabs = nullptr;
};
