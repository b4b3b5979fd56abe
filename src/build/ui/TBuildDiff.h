#pragma once
// The build-to-build comparison of each slot's error list. The entries of a slot's last build are
// anchored in their editors (invisible markers that follow edits); when the next run starts,
// the anchors give the lines the old entries have moved to, and each error check of that run is
// compared with them. A re-listing of the same error file (slot change, hiding warnings) shows
// the comparison of the build that wrote it.
#include "build/ErrorDiff.h"
#include "host/PerSlot.h"

#include <QPointer>
#include <optional>

class TSourceEditor;

namespace build {

class TBuildSite;

class TBuildDiff {
public:
    explicit TBuildDiff(TBuildSite* site) : m_site(site) {}

    struct Shown {
        ErrorDiff diff;
        QList<DiffEntry> fixed; // the previous build's entries no new entry matches
    };

    // Before the steps of a run that checks for errors.
    void beginRun(int slot);
    // After it; `listed` is what the run's last error check listed (nothing when none ran).
    void endRun(int slot, const std::optional<QList<DiffEntry>>& listed);
    bool inRun() const { return m_inRun; }
    // What to show after an error check listed `listed`; nothing on a slot's first build.
    std::optional<Shown> afterCheck(int slot, const QList<DiffEntry>& listed);
    // A project was opened into the slot: its earlier builds say nothing about this one.
    void forget(int slot);
    void moveSlot(int from, int to);

private:
    struct Anchor {
        QPointer<TSourceEditor> editor;
        int handle = -1;
    };
    struct SlotBuilds {
        std::optional<QList<DiffEntry>> lastBuild; // as listed
        QList<Anchor> anchors;                      // one per entry of lastBuild
        std::optional<QList<DiffEntry>> baseline;   // during a run: lastBuild moved by the edits
        std::optional<Shown> shown;                 // the comparison of the last check...
        QList<DiffEntry> shownFor;                  // ...and the listing it belongs to
    };
    void dropAnchors(SlotBuilds& s);

    TBuildSite* m_site;
    host::PerSlot<SlotBuilds> m_slots;
    bool m_inRun = false;
};

} // namespace build
