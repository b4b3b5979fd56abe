#include "symbols/JumpHistory.h"

#include <algorithm>

void JumpHistory::StoreJmpRec(const TJmpRec& rec)
{
    if (m_count == kMaxHeld) {
        // Full: drop the oldest so that the newest is still the first one taken back.
        std::move(m_places.begin() + 1, m_places.begin() + kMaxHeld, m_places.begin());
        --m_count;
    }
    m_places[size_t(m_count++)] = rec;
}

std::optional<TJmpRec> JumpHistory::Back()
{
    m_count = std::max(0, m_count - 1);
    TJmpRec& place = m_places[size_t(m_count)];
    if (place.fileName.isEmpty())
        return std::nullopt;
    TJmpRec rec = place;
    place.fileName.clear(); // each position is used once
    return rec;
}
