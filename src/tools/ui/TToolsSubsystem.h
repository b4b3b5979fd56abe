#pragma once
// The Tools menu in the main window: the maker's utility programs (menu entries and tool bar
// buttons), the "User Tools" submenu with its set-up, the tool
// locations and the network tools. Programs start without a shell and without waiting.
#include "tools/ToolLocations.h"

#include <QObject>
#include <QStringList>
#include <functional>

namespace host {
class IdeServices;
}

namespace utilities {

class TToolsSubsystem : public QObject {
    Q_OBJECT
public:
    explicit TToolsSubsystem(host::IdeServices& ide);

    // Starts the utility of a menu entry or button ("HexEditItem", "QalinkBtn" ...). The serial
    // terminal, when not installed, gives way to the built-in serial monitor.
    void StartUtility(const UtilityDef& def);

    // Rebuilds the "User Tools" submenu from section "UserTools".
    void BuildUserToolMenu();
    // "Configure Tools...": the set-up dialog, then the submenu again.
    void UserToolSetupItemClick();
    // A click on a user tool's menu entry.
    void StartUserTool(const QString& title);
    QStringList UserToolTitles() const { return m_userToolTitles; }

    // Seam: starts a program detached in `workDir`; true when it started. Tests record instead.
    std::function<bool(const QString& program, const QStringList& args, const QString& workDir)> Start;

private:

    host::IdeServices& m_ide;
    QStringList m_userToolTitles;
};

} // namespace utilities
