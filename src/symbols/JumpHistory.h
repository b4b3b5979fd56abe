#pragma once
// The workspace's jump history: positions stored before each jump, taken back newest first.
// Bounded; storing into a full history drops the oldest position.
#include <QString>
#include <array>
#include <optional>

struct TJmpRec {
    QString fileName;
    int column = 0;
    int line = 0;
};

class JumpHistory {
public:
    static constexpr int kPlaces = 32;
    static constexpr int kMaxHeld = 31;

    void StoreJmpRec(const TJmpRec& rec);
    // The newest position, removed from the history; none when the history is empty or the
    // place was already used.
    std::optional<TJmpRec> Back();
    int count() const { return m_count; }

private:
    std::array<TJmpRec, kPlaces> m_places;
    int m_count = 0;
};
