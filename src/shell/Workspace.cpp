/*
 * Guards slot access with assertions in debug builds and clamping otherwise, keeps the history
 * free of duplicates with the most recent key first, and moves slots while the current slot
 * follows the moved one.
 */
#include "shell/Workspace.h"

#include "kit/MoveItem.h"

#include <QtGlobal>

void Workspace::SetCurrentSlot(int slot)
{
    Q_ASSERT(slot >= 0 && slot < SlotCount);
    // An out-of-range index asserts in debug builds; without assertions it is clamped into 0..3.
    m_currentSlot = qBound(0, slot, SlotCount - 1);
}

tProjRec& Workspace::Slot(int slot)
{
    Q_ASSERT(slot >= 0 && slot < SlotCount);
    return ProjSlots[qBound(0, slot, SlotCount - 1)];
}

const tProjRec& Workspace::Slot(int slot) const
{
    Q_ASSERT(slot >= 0 && slot < SlotCount);
    return ProjSlots[qBound(0, slot, SlotCount - 1)];
}

QList<int> Workspace::LoadedSlots() const
{
    QList<int> loaded;
    for (int i = 0; i < SlotCount; ++i)
        if (ProjSlots[i].IsLoaded())
            loaded.append(i);
    return loaded;
}

void Workspace::TouchHistory(const QString& projectKey)
{
    if (projectKey.isEmpty())
        return;
    // Removing before prepending keeps keys unique, so touching an existing key moves it to the
    // front.
    HistoryList.removeAll(projectKey);
    HistoryList.prepend(projectKey);
}

void Workspace::MoveSlot(int from, int to)
{
    if (from < 0 || from >= SlotCount || to < 0 || to >= SlotCount || from == to)
        return;
    kit::moveItem(ProjSlots, from, to);
    // The moved project becomes current, whichever slot was current before.
    m_currentSlot = to;
}
