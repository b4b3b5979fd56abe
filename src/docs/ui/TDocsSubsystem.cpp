/*
 * Connects the documents of the Info menu to handlers when it is constructed. It runs two
 * quick-open popups over the data-sheet and driver-header folders, the IDE help, the context-help
 * mode and the device list. BrowseFolder stores the listing's paths for a popup and opens it with
 * the items. The popup's chosen signal comes back through openChosen, which maps the item index to
 * a stored path. Every open and launch goes through the replaceable OpenDocument and StartProgram
 * members. The device dialog is created on first use and reused.
 */
#include "docs/ui/TDocsSubsystem.h"

#include "build/ControlFile.h"
#include "commands/CommandIds.h"
#include "docs/DeviceFiles.h"
#include "docs/FolderListing.h"
#include "docs/ui/TContextHelpMode.h"
#include "host/ui/IdeServices.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "kit/ui/DesktopOpen.h"
#include "kit/ui/MessageBox.h"
#include "kit/ui/TListDialog.h"
#include "kit/ui/TQuickOpenPopup.h"
#include "symbols/HelpCommands.h"

#include <QDir>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>

namespace docs {

namespace {

struct BrowserDef {
    DocFolder folder;
    const char* command;
    const char* objectName;
    const char* title;
};
// Each entry's position here is also its index into m_browsers and m_browserPaths. BrowseFolder
// maps DataSheets to 0 and everything else to 1, so this order must stay.
const BrowserDef kBrowsers[] = {
    {DocFolder::DataSheets, commands::DataSheetsItem, "DataSheetsBrowser", "Data sheets"},
    {DocFolder::DriverHeaders, commands::DriverHeadersItem, "DriverHeadersBrowser", "Driver headers"},
};

const QString kNoProgram = QStringLiteral("No program is set up to open\r");

} // namespace

TDocsSubsystem::TDocsSubsystem(host::IdeServices& ide) : QObject(ide.window()), m_ide(ide)
{
    setObjectName(QStringLiteral("DocsSubsystem"));
    // These are the defaults; callers may replace them. Each use checks for an empty function
    // first.
    OpenDocument = [](const QString& path) { return kit::openWithDesktop(path); };
    StartProgram = [](const QString& program, const QStringList& args) {
        return QProcess::startDetached(program, args);
    };

    // The count 2 matches kBrowsers and both member arrays.
    for (int i = 0; i < 2; ++i) {
        const BrowserDef& def = kBrowsers[i];
        m_browsers[i] = new kit::TQuickOpenPopup(ide.window(), QLatin1String(def.objectName), QString(),
                                                 {QStringLiteral("File"), QStringLiteral("Type"), QStringLiteral("Folder")});
        // Capturing i resolves the chosen item against the path list of the same popup.
        connect(m_browsers[i], &kit::TQuickOpenPopup::chosen, this, [this, i](int item) { openChosen(i, item); });
        ide.onCommand(QLatin1String(def.command), [this, folder = def.folder] { BrowseFolder(folder); });
    }
    ide.onCommand(QLatin1String(commands::HelpIdeItem), [this] { OpenIdeHelp(); });
    ide.onCommand(QLatin1String(commands::SupportedDevicesItem), [this] { ShowDevices(); });

    m_contextHelp = new TContextHelpMode(ide);
    ide.onCommand(QLatin1String(commands::BtnContexthelp), [this] { m_contextHelp->Start(); });
}

// Gives nullptr for Devices, which has no popup.
kit::TQuickOpenPopup* TDocsSubsystem::Browser(DocFolder folder) const
{
    for (int i = 0; i < 2; ++i)
        if (kBrowsers[i].folder == folder)
            return m_browsers[i];
    return nullptr;
}

QString TDocsSubsystem::folderPath(DocFolder folder) const
{
    // The control file is read fresh on every call, so an edited folder setting takes effect at
    // once.
    const TIniEditor control(build::ControlFileName(kit::programDir()), TFileLocation::PathInFileName);
    return docFolderPath(control, kit::programDir(), folder);
}

void TDocsSubsystem::OpenIdeHelp()
{
    // The cached reading follows the file: it may have changed since a project was opened.
    const build::ControlData& control = m_ide.Control();
    const IdeHelp help = ideHelp(control.helpFile, control.ideHelpFile, control.compilerHelpExists);
    if (!help.problem.isEmpty()) {
        kit::messageBox(m_ide.window(), QMessageBox::Information, help.problem);
        return;
    }
    // A blank HelpViewer setting opens the help with the desktop's associated program.
    const QString viewer = m_ide.MainIni().ReadStr(QStringLiteral("Tools"), QStringLiteral("HelpViewer"), QString());
    if (viewer.trimmed().isEmpty()) {
        // The same message appears when no opener is set and when opening fails.
        if (!OpenDocument || !OpenDocument(help.file))
            kit::messageBox(m_ide.window(), QMessageBox::Warning,
                            kNoProgram + help.file
                                + QStringLiteral("\rName a help viewer in the settings file, section \"Tools\", "
                                                 "key \"HelpViewer\"."));
        return;
    }
    // An empty result is treated as a viewer that cannot be found.
    const QString program = FindHelpProgram(viewer, {});
    if (program.isEmpty()) {
        kit::messageBox(m_ide.window(), QMessageBox::Warning,
                        QStringLiteral("Help viewer not found:\r") + viewer
                            + QStringLiteral("\rIt is named in the settings file, section \"Tools\", key \"HelpViewer\"."));
        return;
    }
    if (!StartProgram || !StartProgram(program, {help.file}))
        kit::messageBox(m_ide.window(), QMessageBox::Warning, QStringLiteral("Cannot start the help viewer\r") + program);
}

void TDocsSubsystem::BrowseFolder(DocFolder folder)
{
    const int i = folder == DocFolder::DataSheets ? 0 : 1;
    const QString path = folderPath(folder);
    if (const QString missing = missingFolderMessage(folder, path); !missing.isEmpty()) {
        kit::messageBox(m_ide.window(), QMessageBox::Information, missing);
        return;
    }
    // The listing may be truncated; an empty one is reported instead of opening an empty popup.
    FolderListing listing = listFolder(path);
    if (listing.items.empty()) {
        kit::messageBox(m_ide.window(), QMessageBox::Information,
                        QStringLiteral("No files in the folder of the ") + QLatin1String(folderDef(folder).what)
                            + QStringLiteral(":\r") + path);
        return;
    }
    // The paths are stored before the items are moved into the popup, so a chosen index maps to
    // the same listing's path.
    m_browserPaths[i] = listing.paths;
    kit::TQuickOpenPopup* browser = m_browsers[i];
    QString prompt = QLatin1String(kBrowsers[i].title) + QStringLiteral(" in ") + QDir::toNativeSeparators(path);
    if (listing.truncated)
        prompt += QStringLiteral(" (the first %1 files)").arg(listing.items.size());
    browser->FilterEdit()->setPlaceholderText(prompt + QStringLiteral(": type part of a name"));
    browser->Open(std::move(listing.items));
}

void TDocsSubsystem::openChosen(int browser, int item)
{
    // QStringList::value gives an empty string for an index out of range, so a bad index beeps
    // instead of failing.
    const QString path = m_browserPaths[browser].value(item);
    if (path.isEmpty()) {
        m_ide.Beep();
        return;
    }
    if (!OpenDocument || !OpenDocument(path))
        kit::messageBox(m_ide.window(), QMessageBox::Warning, kNoProgram + path);
}

void TDocsSubsystem::ShowDevices()
{
    const QString path = folderPath(DocFolder::Devices);
    if (const QString missing = missingFolderMessage(DocFolder::Devices, path); !missing.isEmpty()) {
        kit::messageBox(m_ide.window(), QMessageBox::Information, missing);
        return;
    }
    const std::vector<DeviceInfo> devices = readDeviceFolder(path);
    if (devices.empty()) {
        kit::messageBox(m_ide.window(), QMessageBox::Information,
                        QStringLiteral("No device descriptions (\"*.dev\") in\r") + path);
        return;
    }
    // The dialog is built once with the main window as parent and reused. The lines are replaced
    // on every call, so the list always shows the folder as it is now.
    if (!m_devices) {
        m_devices = new TListDialog(m_ide.window());
        m_devices->setObjectName(QStringLiteral("DevicesDlg"));
        m_devices->setWindowTitle(QStringLiteral("Supported Devices"));
        m_devices->setPrintTitle(QStringLiteral("Supported Devices"));
        m_devices->list()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        m_devices->resize(520, 360);
    }
    m_devices->setLines(deviceListLines(devices));
    m_devices->exec();
}

} // namespace docs
