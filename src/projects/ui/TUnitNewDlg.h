#pragma once
// "Create a new Unit": a unit file from the template, in one of the project's unit paths, the
// project folder or the compiler's folder.
#include "projects/ui/ProjectHost.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TUnitNewDlg : public QDialog {
    Q_OBJECT
public:
    explicit TUnitNewDlg(projects::ui::ProjectHost& host, QWidget* parent = nullptr);

    // Shows the dialog for the project of the active slot; `withAddButton` offers "add to Unit list"
    // (opened by "Create new Unit file"). A missing template is reported and the dialog not shown.
    int showFor(bool withAddButton);
    // The unit file written by the last showing; empty when none was written.
    QString writtenUnit() const { return m_written; }
    // The path computed for the current name and place (empty when the name is invalid or empty).
    QString unitPath() const { return m_path; }

    // "Check the Unit name": true when the name is valid and its file new.
    bool checkUnitName();

    QLineEdit* nameEdit() const { return m_name; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* addButton() const { return m_add; }

private:
    bool prepare(bool withAddButton);
    QString chosenFolder() const;
    void reloadUnitPaths();
    bool writeAndOpen();
    void OkBtnClick();
    void AddBtnClick();

    projects::ui::ProjectHost& m_host;
    host::ProjectContext m_ctx;
    QStringList m_template;
    QString m_path;
    QString m_written;
    bool m_withAdd = false;

    QLineEdit* m_name;
    QLabel* m_pathLabel;
    QRadioButton* m_useUnitPaths;
    QRadioButton* m_useProjectPath;
    QRadioButton* m_useCompilerPath;
    QComboBox* m_unitPaths;
    QPushButton* m_newUnitPath;
    QPushButton* m_ok;
    QPushButton* m_add;
};
