#pragma once
// The version archive in the main window: the archive window (menu item, tool button and the
// project files dialog open it), "Save Pro&ject as..." and the snapshot offered at project close.
#include "archive/ui/ArchiveHost.h"

#include <QObject>

namespace host {
class IdeServices;
}
class TProjectsController;
class TSCCSdialog;

class TVersionArchive : public QObject {
    Q_OBJECT
public:
    // The projects' files dialog opens the archive; a version brought back reopens through
    // `projects`, and "Save Pro&ject as..." registers the copy there.
    TVersionArchive(host::IdeServices& ide, TProjectsController& projects);

    archive::ui::ArchiveHost& Host() { return m_host; }
    TSCCSdialog* Dialog() const { return m_dialog; }

    void ShowArchive();
    bool StoreVersion(bool automatic);
    void SaveProjectAs();
    // For closing a project: when "AutoVersion" is on, saves the active slot's editor files
    // without asking and offers an automatic snapshot, and answers true; answers false when it
    // is off (the caller then saves as usual).
    bool OfferAutoVersion();

private:
    void fillHost();

    host::IdeServices& m_ide;
    TProjectsController& m_projects;
    archive::ui::ArchiveHost m_host;
    TSCCSdialog* m_dialog;
};
