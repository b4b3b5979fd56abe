#pragma once
// The four project slots and which one is current. Owned by the main window; every command
// reaches the current slot through here, so tests can drive it without widgets.
#include "shell/ProjRec.h"
#include <QStringList>
#include <array>

class Workspace {
public:
    static constexpr int SlotCount = 4;

    std::array<tProjRec, SlotCount> ProjSlots;

    int CurrentSlot() const { return m_currentSlot; }
    void SetCurrentSlot(int slot);

    tProjRec& Current() { return ProjSlots[m_currentSlot]; }
    const tProjRec& Current() const { return ProjSlots[m_currentSlot]; }
    tProjRec& Slot(int slot);
    const tProjRec& Slot(int slot) const;

    bool IsLoaded(int slot) const { return Slot(slot).IsLoaded(); }
    // Indices of the slots that hold a project, in slot order.
    QList<int> LoadedSlots() const;

    // Recently used project keys, most recent first, no duplicates.
    QStringList HistoryList;
    void TouchHistory(const QString& projectKey);

    // Moves slot `from` to position `to`; the others keep their order.
    void MoveSlot(int from, int to);

private:
    int m_currentSlot = 0;
};
