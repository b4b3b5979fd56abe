#pragma once
// "Project Options [<name>]": conditional symbols, unit search paths, hex output path and the
// extra folder of precompiled units of the active slot's project.
#include "projects/ProjectLists.h"
#include "projects/ui/ProjectHost.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

class TCompOpt : public QDialog {
    Q_OBJECT
public:
    explicit TCompOpt(projects::ui::ProjectHost& host, QWidget* parent = nullptr);

    // Shows the options of the active slot's project; nothing without a project.
    int showFor();
    // Fills the fields from the project file (the showing step).
    void load();
    // "save changes": writes the fields into the project file.
    void save();

    QComboBox* conditionals() const { return m_cond; }
    QComboBox* unitPaths() const { return m_unitPaths; }
    QLineEdit* hexPath() const { return m_hex; }
    QLineEdit* pcuPath() const { return m_pcu; }
    QCheckBox* pcuSystem() const { return m_pcuSystem; }
    QCheckBox* pcuOther() const { return m_pcuOther; }

private:
    // The folder dialog of a group; the chosen folder (with "/") or empty.
    QString chooseFolder(const QString& caption, const QString& label, const QString& mask, const QString& start);
    void updatePcuEnabling();

    projects::ui::ProjectHost& m_host;
    host::ProjectContext m_ctx;
    QStringList m_condList;
    QStringList m_pathList;

    QComboBox* m_cond;
    QComboBox* m_unitPaths;
    QLineEdit* m_hex;
    QLineEdit* m_pcu;
    QCheckBox* m_pcuSystem;
    QCheckBox* m_pcuOther;
    QWidget* m_pcuBrowse;
};
