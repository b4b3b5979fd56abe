#pragma once
// What a project slot writes when it is closed and reads back when the project is opened again:
// the remembered pages with the automatic protection rule, the window placement and the
// project's time account. Widgets hand in plain page snapshots, so all of it runs without a window.
#include "projects/ProjectFile.h"
#include "shell/ProjRec.h"

#include <QStringList>
#include <QVector>
#include <optional>

class TIniEditor;

namespace shell {

// With "AutoProtect" on, every page outside slot 0 is shown write protected whatever was stored.
bool AutoProtected(int slot, bool autoProtect);
// The read-only state a remembered page is reopened with.
bool ReopenReadOnly(bool stored, int slot, bool autoProtect);
// The "ReadOnly"n value written for a page: only a protection the user chose is remembered.
bool StoredReadOnly(bool editorReadOnly, int slot, bool autoProtect);

// The pages of the project file to reopen (at most 100), read-only state already decided.
QVector<projects::PageState> PagesToReopen(const projects::ProjectFile& project, int slot, bool autoProtect);

// Main window placement in "Diverse" of the settings file; state 0 normal, 1 minimised, 2 maximised.
struct WindowPlacement {
    int left = 0;
    int top = 0;
    int width = 800;
    int height = 600;
    int state = 2;
    bool operator==(const WindowPlacement&) const = default;
};
// None while "AppLeft" was never written (it reads below -7999).
std::optional<WindowPlacement> ReadWindowPlacement(const TIniEditor& settings);
void WriteWindowPlacement(TIniEditor& settings, const WindowPlacement& placement);

// One open page as the closing slot sees it; `readOnly` is the editor's state.
struct OpenPage {
    QString file;
    int topLine = 1;
    int caretY = 1;
    bool readOnly = false;
    std::array<projects::Bookmark, 10> bookmarks{};
};

struct SlotSnapshot {
    int slot = 0;
    bool autoProtect = false;
    QVector<OpenPage> pages; // in page order
    QString activeFile;      // empty without editor
    WindowPlacement placement;
};

// Saves the state of a closing slot: the history (first 60 keys), the window placement, and into
// the project file the pages, the project's protection, the time account (the time since the
// project was opened is added, and counted only once) and the report switches.
// Nothing is written into a project file the slot does not have.
void SavePageState(TIniEditor& settings, const QStringList& history, tProjRec& slot, const SlotSnapshot& snapshot,
                   double now);

} // namespace shell
