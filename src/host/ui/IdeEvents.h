#pragma once
// What happens in the shell that subsystems follow. The shell owns the one instance and emits;
// subsystems connect. No subsystem emits another one's signal or plants a callback in it.
#include "editor/ui/TSourceEditor.h"
#include "projects/ProjectOpening.h"

#include <QObject>

namespace host {

class IdeEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void currentSlotChanged(int slot);
    // Slot `from` now lives at index `to`; the slots in between shifted by one towards `from`.
    // Subsystems with data of their own per slot move it along.
    void slotMoved(int from, int to);
    // The editor options were applied: the highlighter takes its colours from them.
    void editorOptionsApplied();
    // A project was opened into the current slot (its pages are back).
    void projectOpened(const projects::LoadedProject& project);
    // A clean make raised the build number to `buildNumber` (-1: not counted).
    void projectBuilt(int buildNumber);
    // The device programmer was started by a build command / has ended. While it runs it may
    // need the board's serial port.
    void programmerStarted();
    void programmerEnded();
    // A clean make wrote new symbol files and a new function list.
    void symbolsToReload();
    void functionListToReload();
    // The system administration changed the language and closed every project: the last
    // workspace comes back.
    void languageChanged();
    // A page was created and configured; Pascal pages get the highlighter and their handlers here.
    void editorCreated(TSourceEditor* editor, bool pascal);
    // The active page of the current slot changed.
    void currentEditorChanged(TSourceEditor* editor);
};

} // namespace host
