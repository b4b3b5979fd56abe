#pragma once
// A line above the Project tree: how fresh the current slot's symbols are ("as of build N,
// hh:mm") and, in colour, a note when sources changed since they were read.
#include "host/PerSlot.h"
#include "symbols/SymbolFreshness.h"

#include <QObject>
#include <QPointer>

class QLabel;
class QTimer;
namespace host {
class IdeServices;
}

class TSymbolFreshness : public QObject {
    Q_OBJECT
public:
    explicit TSymbolFreshness(host::IdeServices& ide);

    // The symbol file of the current slot was just read (or found missing).
    void NoteRead();
    // A make raised the build number after the reading: the symbols are that build's.
    void NoteBuilt(int build);
    void NoteCleared(int slot);
    void NoteMoved(int from, int to);
    // Reads the project's source list again, then refreshes.
    void Reload();
    // Checks the file times and the pages' unsaved changes again.
    void Refresh();

    QLabel* label() const;

private:
    host::IdeServices& m_ide;
    QPointer<QLabel> m_label;
    QTimer* m_timer;
    struct Reading {
        QDateTime fileTime; // of the symbol file at the slot's last reading
        int build = 0;      // the project's build number at that reading
        bool done = false;  // a reading happened since the project was opened
    };
    host::PerSlot<Reading> m_readings;
    QStringList m_sources;                // of the current slot's project
};
