/*
 * Decides the read-only state of remembered pages, reads and writes the main window placement in
 * "Diverse", and saves a closing slot. AutoProtect covers every slot but 0. ReopenReadOnly adds it
 * when pages come back, and StoredReadOnly strips it before pages are written, so only the user's
 * own protection survives a close. SavePageState writes the history and placement first and books
 * the open time into the slot. Only after that, and only when the slot has a project file, does it
 * write the pages, protection, account and switches into the project file.
 */
#include "shell/SlotState.h"

#include "kit/TIniEditor.h"
#include "shell/WorkspaceHistory.h"

namespace {
const QString kDiverse = QStringLiteral("Diverse");
}

namespace shell {

bool AutoProtected(int slot, bool autoProtect) { return slot != 0 && autoProtect; }

bool ReopenReadOnly(bool stored, int slot, bool autoProtect) { return stored || AutoProtected(slot, autoProtect); }

bool StoredReadOnly(bool editorReadOnly, int slot, bool autoProtect)
{
    // For example, a read-only page in slot 2 with AutoProtect on is stored as writable, because
    // its protection came from AutoProtect and not from the user.
    return editorReadOnly && !AutoProtected(slot, autoProtect);
}

QVector<projects::PageState> PagesToReopen(const projects::ProjectFile& project, int slot, bool autoProtect)
{
    QVector<projects::PageState> pages = project.readPages();
    for (projects::PageState& p : pages)
        p.readOnly = ReopenReadOnly(p.readOnly, slot, autoProtect);
    return pages;
}

std::optional<WindowPlacement> ReadWindowPlacement(const TIniEditor& settings)
{
    const int left = settings.ReadInt(kDiverse, QStringLiteral("AppLeft"), -8000);
    // The default -8000 marks a key never written, and any stored value below -7999 is treated the
    // same way, so no placement is returned.
    if (left < -7999)
        return std::nullopt;
    WindowPlacement p;
    p.state = settings.ReadInt(kDiverse, QStringLiteral("AppState"), 2);
    p.left = left;
    p.top = settings.ReadInt(kDiverse, QStringLiteral("AppTop"), 0);
    p.width = settings.ReadInt(kDiverse, QStringLiteral("AppWidth"), 800);
    p.height = settings.ReadInt(kDiverse, QStringLiteral("AppHeight"), 600);
    return p;
}

void WriteWindowPlacement(TIniEditor& settings, const WindowPlacement& p)
{
    settings.WriteInt(kDiverse, QStringLiteral("AppLeft"), p.left);
    settings.WriteInt(kDiverse, QStringLiteral("AppTop"), p.top);
    settings.WriteInt(kDiverse, QStringLiteral("AppWidth"), p.width);
    settings.WriteInt(kDiverse, QStringLiteral("AppHeight"), p.height);
    settings.WriteInt(kDiverse, QStringLiteral("AppState"), p.state);
}

void SavePageState(TIniEditor& settings, const QStringList& history, tProjRec& slot, const SlotSnapshot& snapshot,
                   double now)
{
    if (!slot.IsLoaded())
        return;
    WorkspaceHistory::Write(settings, history);
    WriteWindowPlacement(settings, snapshot.placement);
    // The time since opening is booked once, even if the state is saved again before the close.
    if (slot.OpenedAt > 0 && now > slot.OpenedAt)
        slot.CurAccount += now - slot.OpenedAt;
    // This reset happens before the project file check, so the time is booked once even for a slot
    // without a file.
    slot.OpenedAt = now;
    if (slot.ProjectFile.isEmpty())
        return; // the project was not found: there is no file to write into

    projects::CloseState s;
    for (const OpenPage& page : snapshot.pages) {
        projects::PageState p;
        p.file = page.file;
        p.topLine = page.topLine;
        p.caretY = page.caretY;
        // The protection rule uses the snapshot's slot and AutoProtect flag.
        p.readOnly = StoredReadOnly(page.readOnly, snapshot.slot, snapshot.autoProtect);
        p.bookmarks = page.bookmarks;
        s.pages.append(p);
    }
    s.activeFile = snapshot.activeFile;
    s.readOnly = slot.ReadOnly;
    s.curAccount = slot.CurAccount;
    s.totAccount = slot.TotAccount;
    s.switches = projects::ReportSwitches{slot.UnusedVars, slot.UnusedProcs, slot.CommonWarnings};
    projects::ProjectFile(slot.ProjectIni).writeCloseState(s);
}

} // namespace shell
