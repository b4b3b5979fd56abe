#pragma once
// The compiler update in the main window: "Internet update", "Internet Forum ...", the silent
// check at start, and the installed revision for whoever prints it.
#include <QObject>

class TIdeMainForm;

namespace update {

class TWEBdialog;

class TUpdateSubsystem : public QObject {
    Q_OBJECT
public:
    explicit TUpdateSubsystem(TIdeMainForm* form);

    static TUpdateSubsystem* of(QObject* mainWindow);
    TWEBdialog* Dialog() const { return m_dialog; }
    void OpenForum();

private:
    TIdeMainForm* m_form;
    TWEBdialog* m_dialog;
};

} // namespace update
