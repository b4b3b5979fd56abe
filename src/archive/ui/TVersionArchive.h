#pragma once
// The version archive in the main window: the archive window (menu item, tool button and the
// project files dialog open it), "Save Pro&ject as..." and the snapshot offered at project close.
// Other subsystems find it with TVersionArchive::of(mainWindow).
#include "archive/ui/ArchiveHost.h"

#include <QObject>

namespace host {
class IdeServices;
}
class TSCCSdialog;

class TVersionArchive : public QObject {
    Q_OBJECT
public:
    explicit TVersionArchive(host::IdeServices& ide);

    static TVersionArchive* of(QObject* mainWindow);

    archive::ui::ArchiveHost& Host() { return m_host; }
    TSCCSdialog* Dialog() const { return m_dialog; }

    void ShowArchive();
    bool StoreVersion(bool automatic);
    void SaveProjectAs();

private:
    void fillHost();

    host::IdeServices& m_ide;
    archive::ui::ArchiveHost m_host;
    TSCCSdialog* m_dialog;
};

namespace archive::ui {
// For closing a project: when "AutoVersion" is on, saves the active slot's editor files without
// asking and offers an automatic snapshot, and answers true; answers false when it is off (the
// caller then saves as usual).
bool offerAutoVersion(QObject* mainWindow);
} // namespace archive::ui
