/*
 * Carries each slot's error list from one build to the next: beginRun moves the last build's
 * entries to the lines their anchors sit on now, afterCheck compares each check of the run with
 * that baseline and keeps the result for re-listings, and endRun swaps the old anchors for ones on
 * the newly listed entries. m_inRun decides whether afterCheck computes a fresh comparison or only
 * replays the kept one.
 */
#include "build/ui/TBuildDiff.h"

#include "build/ui/TBuildSite.h"
#include "editor/ui/TSourceEditor.h"

namespace build {

void TBuildDiff::beginRun(int slot)
{
    m_inRun = true;
    SlotBuilds& s = m_slots[slot];
    s.baseline.reset();
    if (!s.lastBuild)
        return;
    // A copy, so lastBuild keeps the lines as they were listed; only the baseline follows the
    // edits.
    QList<DiffEntry> moved = *s.lastBuild;
    for (qsizetype i = 0; i < moved.size() && i < s.anchors.size(); ++i) {
        const Anchor& a = s.anchors[i];
        // A closed page took its anchor along: the entry keeps the line it was listed with.
        // A page saved under another name keeps its anchor but names another file.
        if (a.editor && a.handle >= 0 && a.editor->FileName().compare(moved[i].file, Qt::CaseInsensitive) == 0)
            moved[i].line = a.editor->anchorLine(a.handle);
    }
    s.baseline = moved;
}

void TBuildDiff::endRun(int slot, const std::optional<QList<DiffEntry>>& listed)
{
    m_inRun = false;
    SlotBuilds& s = m_slots[slot];
    s.baseline.reset();
    if (!listed)
        return;
    // Only when a check ran: otherwise the earlier build and its anchors stay as the baseline for
    // the next run.
    dropAnchors(s);
    s.lastBuild = *listed;
    for (const DiffEntry& e : *listed) {
        Anchor a;
        a.editor = m_site->sourceEditor(e.file);
        // Entries in files with no open editor keep handle -1, which beginRun skips.
        if (a.editor)
            a.handle = a.editor->addLineAnchor(e.line);
        s.anchors << a;
    }
}

std::optional<TBuildDiff::Shown> TBuildDiff::afterCheck(int slot, const QList<DiffEntry>& listed)
{
    SlotBuilds& s = m_slots[slot];
    // Outside a run the kept comparison is replayed only for an identical listing.
    if (!m_inRun)
        return s.shown && s.shownFor == listed ? s.shown : std::nullopt;
    s.shown.reset();
    s.shownFor = listed;
    if (!s.baseline)
        return std::nullopt;
    Shown shown{CompareBuilds(*s.baseline, listed), {}};
    // The indexes in fixed point into the baseline, not into the new listing.
    for (int i : shown.diff.fixed)
        shown.fixed << s.baseline->at(i);
    s.shown = shown;
    return shown;
}

void TBuildDiff::forget(int slot)
{
    SlotBuilds& s = m_slots[slot];
    dropAnchors(s);
    s = SlotBuilds{};
}

void TBuildDiff::moveSlot(int from, int to)
{
    m_slots.moveSlot(from, to);
}

void TBuildDiff::dropAnchors(SlotBuilds& s)
{
    for (const Anchor& a : s.anchors)
        if (a.editor)
            a.editor->removeLineAnchor(a.handle);
    s.anchors.clear();
}

} // namespace build
