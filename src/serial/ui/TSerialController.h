#pragma once
// The serial monitor in the main window: "Tools" → "Serial monitor" and its tool button open the
// dock (the serial terminal entry falls back to it when no outside terminal is installed), the
// speed offered follows the project, and the port is lent to the device programmer while it runs.
#include <QObject>

namespace host {
class IdeServices;
}

namespace serial {

class TSerialMonitor;

class TSerialController : public QObject {
    Q_OBJECT
public:
    explicit TSerialController(host::IdeServices& ide);

    // Shows the dock (made at the first call) with a fresh port list.
    void ShowMonitor();
    // Null until the monitor was first shown.
    TSerialMonitor* Monitor() const { return m_monitor; }
    // The speed the current project's main file defines, else the usual default.
    int ProjectBaudRate() const;

private:
    host::IdeServices& m_ide;
    TSerialMonitor* m_monitor = nullptr;
};

} // namespace serial
