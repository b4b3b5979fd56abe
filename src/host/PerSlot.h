#pragma once
// What one part of the program keeps for each project slot: one record per slot. Dragging a
// slot's tab to another place moves its record along (moveSlot), so a slot's state stays in one
// piece instead of in parallel arrays that each have to be shifted by hand.
#include "kit/MoveItem.h"
#include "shell/Workspace.h"

#include <QtGlobal>
#include <array>

namespace host {

template <typename T>
class PerSlot {
public:
    static constexpr int Count = Workspace::SlotCount;

    T& operator[](int slot) { return m_items.at(size_t(slot)); }
    const T& operator[](int slot) const { return m_items.at(size_t(slot)); }
    // For a slot number that may be out of range (no current slot yet): the nearest slot's.
    T& nearest(int slot) { return m_items[size_t(qBound(0, slot, Count - 1))]; }
    const T& nearest(int slot) const { return m_items[size_t(qBound(0, slot, Count - 1))]; }

    // Slot `from` now lives at index `to`; the ones in between shift by one towards `from`.
    void moveSlot(int from, int to) { kit::moveItem(m_items, from, to); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::array<T, Count> m_items{};
};

} // namespace host
