#pragma once
// The compiler update in the main window: "Internet update", "Internet Forum ...", the silent
// check at start, and the installed revision for whoever prints it.
#include <QObject>

namespace host {
class IdeServices;
}
class TPrintSubsystem;

namespace update {

class TWEBdialog;

class TUpdateSubsystem : public QObject {
    Q_OBJECT
public:
    // Supplies the installed compiler revision to the print header of `print`.
    TUpdateSubsystem(host::IdeServices& ide, TPrintSubsystem& print);

    TWEBdialog* Dialog() const { return m_dialog; }
    void OpenForum();

private:
    host::IdeServices& m_ide;
    TWEBdialog* m_dialog;
};

} // namespace update
