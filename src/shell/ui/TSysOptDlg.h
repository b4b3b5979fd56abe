#pragma once
// "System Options": visibility of the compiler and assembler windows, the error popup, and the
// installation's unit search paths (written to the control file and the current project file).
#include "shell/IdeOptions.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class TIniEditor;

class TSysOptDlg : public QDialog {
    Q_OBJECT
public:
    // `live`: the three visibility boxes change these values directly.
    TSysOptDlg(DiverseOptions& live, QWidget* parent = nullptr);

    // Where the paths are read from and written to: the control file and the current project file.
    void SetFiles(std::function<TIniEditor*()> controlFile, std::function<TIniEditor*()> projectFile);
    void SetLive(const DiverseOptions& d);

    QStringList Paths() const { return m_paths; }
    QComboBox* UnitPathBox() const { return m_unitPathBox; }
    // Used by the "..." button; tests replace it.
    void SetFolderPicker(std::function<QString(const QString& start)> picker) { m_pickFolder = std::move(picker); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addPath();
    void deletePath();
    void browse();
    void save();
    void refreshList();

    DiverseOptions& m_live;
    std::function<TIniEditor*()> m_controlFile;
    std::function<TIniEditor*()> m_projectFile;
    std::function<QString(const QString&)> m_pickFolder;
    QStringList m_paths;
    QCheckBox *m_showCompile, *m_showAssemble, *m_errorPopup;
    QComboBox* m_unitPathBox;
};
