#pragma once
// The documents of the "&Info" menu that are not the compiler's manuals: the IDE help ("IDE
// QUARN Help", also F1 away from an editor), the context-help mode of the "?" button, the
// browsers over the folders of data sheets and driver headers, and the list of the devices the
// compiler's device descriptions name.
#include "docs/DocPlaces.h"

#include <QObject>
#include <QStringList>
#include <functional>

namespace host {
class IdeServices;
}
class TListDialog;
namespace kit {
class TQuickOpenPopup;
}

namespace docs {

class TContextHelpMode;

class TDocsSubsystem : public QObject {
    Q_OBJECT
public:
    explicit TDocsSubsystem(host::IdeServices& ide);

    // Opens the IDE help with the help viewer of the settings ("Tools", "HelpViewer"), else with
    // the desktop's viewer; says what is missing when there is no help file to open.
    void OpenIdeHelp();
    // Lists the files of the data-sheet or driver-header folder; the chosen one opens with the
    // desktop's viewer.
    void BrowseFolder(DocFolder folder);
    // Shows the devices of the device descriptions.
    void ShowDevices();

    kit::TQuickOpenPopup* Browser(DocFolder folder) const;
    TListDialog* DeviceList() const { return m_devices; }
    TContextHelpMode* ContextHelp() const { return m_contextHelp; }

    // Seams: open a document with its associated program; start a program without waiting.
    std::function<bool(const QString& path)> OpenDocument;
    std::function<bool(const QString& program, const QStringList& args)> StartProgram;

private:
    void openChosen(int browser, int item);
    QString folderPath(DocFolder folder) const;

    host::IdeServices& m_ide;
    kit::TQuickOpenPopup* m_browsers[2] = {};
    QStringList m_browserPaths[2];
    TListDialog* m_devices = nullptr;
    TContextHelpMode* m_contextHelp = nullptr;
};

} // namespace docs
