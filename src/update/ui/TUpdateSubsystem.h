#pragma once
// The compiler update in the main window: "Internet update", "Internet Forum ...", the silent
// check at start, and the installed revision for whoever prints it.
#include <QObject>

namespace host {
class IdeServices;
}

namespace update {

class TWEBdialog;

class TUpdateSubsystem : public QObject {
    Q_OBJECT
public:
    explicit TUpdateSubsystem(host::IdeServices& ide);

    static TUpdateSubsystem* of(QObject* mainWindow);
    TWEBdialog* Dialog() const { return m_dialog; }
    void OpenForum();

private:
    host::IdeServices& m_ide;
    TWEBdialog* m_dialog;
};

} // namespace update
