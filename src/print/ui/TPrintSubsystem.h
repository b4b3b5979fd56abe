#pragma once
// Printing in the main window: the print, preview and page setup commands, the print settings
// read at start and written at close. Other subsystems find it with TPrintSubsystem::of(mainWindow),
// for example to supply the installed compiler revision (host().compilerRevision).
#include <QObject>

class PrintController;
namespace host {
class IdeServices;
}

class TPrintSubsystem : public QObject {
    Q_OBJECT
public:
    explicit TPrintSubsystem(host::IdeServices& ide);

    static TPrintSubsystem* of(QObject* mainWindow);
    PrintController& controller() { return *m_controller; }

private:
    PrintController* m_controller;
};
