/*
 * Stands in for the shell so that subsystem controllers can be built and driven without the main
 * window. Registered commands sit in a hash by name, while start-up, settings and button hooks sit
 * in vectors in registration order; the test replays them with runStartup, writeSettings and
 * UpdateButtons. Actions, buttons, menus and trees are made on first request, while the per-slot
 * tab widgets and the error panel are made in the constructor; all are children of m_window.
 * Editors exist only as pages the test adds with addPage, and the editor lookups read the current
 * slot's tab widget.
 */
#pragma once
// The shell as a subsystem sees it, without the main window: commands, hooks, stores and
// feedback are recorded here, editors are pages the test hands in, and events() is a real
// IdeEvents the test emits on. Subsystem controllers are built on it as the shell builds them.
#include "host/ui/IdeEvents.h"
#include "host/ui/IdeServices.h"
#include "build/ControlFileCache.h"

#include <QAction>
#include <QHash>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <map>
#include <memory>
#include <vector>

namespace testsupport {

class FakeIdeServices final : public host::IdeServices, public host::EditorHost {
public:
    // `programDir` holds the control file; the settings file is `settingsFile` (may not exist).
    FakeIdeServices(const QString& programDir, const QString& settingsFile)
        : m_programDir(programDir.endsWith(u'/') ? programDir : programDir + u'/')
    {
        // The settings file may be missing; only its name is set here, nothing is read.
        m_mainIni.SetFileName(settingsFile);
        // The constructor has already appended the slash, so "dir" and "dir/" both give
        // "dir/Pelmor.Ctrl".
        m_controlIni.SetFileName(m_programDir + QStringLiteral("Pelmor.Ctrl"));
        // One tab widget per slot is made up front, so PageControl never returns null for a slot
        // in range.
        for (int slot = 0; slot < Workspace::SlotCount; ++slot)
            m_pages[slot] = new QTabWidget(&m_window);
        m_errorPanel = new QWidget(&m_window);
        m_errorBox = new QListWidget(m_errorPanel);
    }

    // ---- what the test sees
    int beeps = 0;
    QHash<QString, QString> status;
    int buttonUpdates = 0;
    bool toolRunning = false;
    QStringList openedFiles; // OpenFile calls, in order

    // Runs the start-up hooks of `step` / the settings hooks of `stage`, as the shell does.
    void runStartup(StartupStep step)
    {
        // Every hook registered for the step runs, in the order it was registered; a step with no
        // hooks does nothing.
        for (auto& [s, hook] : m_startup)
            if (s == step)
                hook();
    }
    void writeSettings(SettingsStage stage, TIniEditor& ini)
    {
        for (auto& [s, hook] : m_settingsHooks)
            if (s == stage)
                hook(ini);
    }
    bool hasCommand(const QString& name) const { return m_commands.contains(name); }
    // A page of the current slot showing `editor`, made current.
    void addPage(TSourceEditor* editor)
    {
        QTabWidget* pages = CurrentPageControl();
        // addTab returns the new index; making it current lets HaveEditor, ActiveEditor and
        // EditorOfPage find this editor.
        pages->setCurrentIndex(pages->addTab(editor, editor->FileName()));
        m_current = editor;
    }

    // ---- IdeServices
    void onCommand(const QString& name, std::function<void()> handler) override { m_commands[name] = std::move(handler); }
    bool runCommand(const QString& name) override
    {
        auto it = m_commands.find(name);
        // An unknown name and a registered but empty handler both report false without calling
        // anything.
        if (it == m_commands.end() || !*it)
            return false;
        // The handler is copied before it runs, so a handler that re-registers its own name, and
        // thereby replaces the hash entry, does not destroy the function while it is executing.
        const std::function<void()> handler = *it;
        handler();
        return true;
    }
    // Any name yields an object, made on first use with that object name; a test can therefore
    // fetch the same action the subsystem wired up.
    QAction* action(const QString& objectName) const override { return lazy(m_actions, objectName); }
    QAbstractButton* toolButton(const QString& objectName) const override { return lazy(m_buttons, objectName); }
    QMenu* menu(const QString& objectName) const override { return lazy(m_menus, objectName); }
    void onStartup(StartupStep step, std::function<void()> hook) override { m_startup.emplace_back(step, std::move(hook)); }
    void onWriteSettings(SettingsStage stage, std::function<void(TIniEditor&)> hook) override
    {
        m_settingsHooks.emplace_back(stage, std::move(hook));
    }
    void onUpdateButtons(std::function<void(ButtonInput&)> hook) override { m_buttonHooks.push_back(std::move(hook)); }

    Workspace& workspace() override { return m_workspace; }
    int CurrentSlot() const override { return m_workspace.CurrentSlot(); }
    tProjRec& CurrentProj() override { return m_workspace.Current(); }
    TIniEditor& ProjectIni() override { return CurrentProj().ProjectIni; }
    host::ProjectContext CurrentProject() override
    {
        return host::projectContextOf(CurrentProj(), Control(), m_options.Editor.AlwaysProtect);
    }
    TIniEditor& MainIni() override { return m_mainIni; }
    TIniEditor& ControlIni() override { return m_controlIni; }
    const build::ControlData& Control() override { return m_control.data(m_programDir); }
    IdeOptions& Options() override { return m_options; }
    QString ProgramDir() const override { return m_programDir; }

    QMainWindow* window() const override { return &m_window; }
    void Beep() override { ++beeps; }
    void StatusText(const QString& panel, const QString& text) override { status[panel] = text; }
    void SetErrorCount(int count) override { status[QStringLiteral("ErrorCount")] = QString::number(count); }
    // Each call hands a fresh ButtonInput through all hooks in order, so a later hook sees what
    // earlier ones set; the result itself is dropped, and only the counter is visible to the test.
    void UpdateButtons() override
    {
        ++buttonUpdates;
        ButtonInput in;
        for (const auto& hook : m_buttonHooks)
            hook(in);
    }
    void UpdateCaption() override {}
    void SetToolRunning(bool on) override { toolRunning = on; }

    host::EditorHost& editors() override { return *this; }
    host::IdeEvents& events() override { return m_events; }
    bool CloseCurrentSlot() override { return true; }
    bool CloseAllProjects() override { return true; }

    QTreeWidget* Tree(TreeKind kind, int slot) const override
    {
        // Trees are keyed by (kind, slot) and created on first request, so two calls with the same
        // pair return the same tree.
        auto& tree = m_trees[{int(kind), slot}];
        if (!tree)
            tree = new QTreeWidget(&m_window);
        return tree;
    }
    QTabWidget* SysPageControl() const override { return nullptr; }
    QTabWidget* PageControl(int slot) const override
    {
        // A slot outside 0..SlotCount-1 gives null instead of indexing past the array.
        return slot >= 0 && slot < Workspace::SlotCount ? m_pages[slot] : nullptr;
    }
    QWidget* ErrorPanel() const override { return m_errorPanel; }
    QListWidget* ErrorBox() const override { return m_errorBox; }
    void SetErrorBox(QListWidget* box) override { m_errorBox = box; }

    // ---- EditorHost
    bool HaveEditor() override
    {
        // Unlike CurrentEditor, this re-reads the current page and overwrites m_current, which
        // becomes null when that page is not a TSourceEditor or there is no page.
        m_current = qobject_cast<TSourceEditor*>(EditorOfPage(CurrentPageControl()->currentIndex()));
        return m_current != nullptr;
    }
    TSourceEditor* CurrentEditor() const override { return m_current; }
    void SetCurrentEditor(QsciScintilla* editor) override { m_current = qobject_cast<TSourceEditor*>(editor); }
    TSourceEditor* ActiveEditor() const override
    {
        return qobject_cast<TSourceEditor*>(EditorOfPage(CurrentPageControl()->currentIndex()));
    }
    QsciScintilla* EditorOfPage(int index) const override
    {
        return qobject_cast<QsciScintilla*>(CurrentPageControl()->widget(index));
    }
    QList<TSourceEditor*> slotEditors(int slot) const override
    {
        QList<TSourceEditor*> out;
        for (int i = 0; i < m_pages[slot]->count(); ++i)
            if (auto* ed = qobject_cast<TSourceEditor*>(m_pages[slot]->widget(i)))
                out << ed;
        return out;
    }
    bool OpenFile(const QString& path) override
    {
        openedFiles << path;
        // No file is opened: the path is only recorded, and the call reports failure.
        return false;
    }
    QStringList SaveModified() override { return {}; }
    void CheckFilesChanged(bool) override {}
    void setHighlightedLine(int) override {}
    void ConfigureEditor(QsciScintilla*, bool) override {}

private:
    template <typename T>
    T* lazy(QHash<QString, T*>& table, const QString& name) const
    {
        // operator[] inserts a null entry for a new name, and the reference lets the new object be
        // stored in place.
        T*& item = table[name];
        if (!item) {
            // Parented to m_window, so every lazily made object is destroyed together with it.
            item = new T(&m_window);
            item->setObjectName(name);
        }
        return item;
    }

    QString m_programDir;
    Workspace m_workspace;
    IdeOptions m_options;
    TIniEditor m_mainIni{QString(), TFileLocation::PathInFileName};
    TIniEditor m_controlIni{QString(), TFileLocation::PathInFileName};
    build::ControlFileCache m_control;
    host::IdeEvents m_events;
    QTabWidget* m_pages[Workspace::SlotCount] = {};
    QWidget* m_errorPanel = nullptr;
    QListWidget* m_errorBox = nullptr;
    TSourceEditor* m_current = nullptr;
    // Mutable so that the const accessors can fill the tables on first use.
    mutable QHash<QString, QAction*> m_actions;
    mutable QHash<QString, QToolButton*> m_buttons;
    mutable QHash<QString, QMenu*> m_menus;
    mutable std::map<std::pair<int, int>, QTreeWidget*> m_trees;
    QHash<QString, std::function<void()>> m_commands;
    std::vector<std::pair<StartupStep, std::function<void()>>> m_startup;
    std::vector<std::pair<SettingsStage, std::function<void(TIniEditor&)>>> m_settingsHooks;
    std::vector<std::function<void(ButtonInput&)>> m_buttonHooks;
    // Last, so that it goes first: the subsystems built on it are its children.
    mutable QMainWindow m_window;
};

} // namespace testsupport
