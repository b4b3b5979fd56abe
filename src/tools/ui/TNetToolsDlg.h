#pragma once
// Launcher of the network utilities: one "start" button per tool, enabled when its program file
// exists; "Setup" opens their locations, "exit" closes.
#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>

class QPushButton;
class TIniEditor;

namespace utilities {

class TNetToolsDlg : public QDialog {
    Q_OBJECT
public:
    TNetToolsDlg(TIniEditor& ini, const QString& programDir, QWidget* parent = nullptr);

    // Reads the eight paths and enables the "start" buttons.
    void ReadPaths();
    QString Path(int tool) const { return m_paths.value(tool); }
    QPushButton* StartButton(int tool) const { return m_start.value(tool); }
    void StartTool(int tool);
    void SetupClick();

    // Starts a program detached (program, arguments, working folder).
    std::function<bool(const QString&, const QStringList&, const QString&)> Start;
    // Runs the locations window; tests replace it.
    std::function<void()> RunSetup;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TIniEditor& m_ini;
    QString m_programDir;
    QStringList m_paths;
    QList<QPushButton*> m_start;
};

} // namespace utilities
