#pragma once
// Printing in the main window: the print, preview and page setup commands, the print settings
// read at start and written at close. The update subsystem supplies the installed compiler
// revision (controller().host().compilerRevision).
#include <QObject>

class PrintController;
class TSynPasSyn;
namespace host {
class IdeServices;
}

class TPrintSubsystem : public QObject {
    Q_OBJECT
public:
    // `highlighter` colours the printed Pascal source; null prints it plain.
    TPrintSubsystem(host::IdeServices& ide, TSynPasSyn* highlighter);

    PrintController& controller() { return *m_controller; }

private:
    PrintController* m_controller;
};
