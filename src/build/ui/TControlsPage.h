#pragma once
// The "Controls" page of the system administration: the tool table, error file, help file,
// template, wizard, language and short-path rows of the control file, edited and saved.
#include "build/ControlPage.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TPickBox;

namespace build {

class TControlsPage : public QWidget {
    Q_OBJECT
public:
    explicit TControlsPage(QWidget* parent = nullptr);

    // When the dialog is shown: empty, then LoadControl.
    void PageShow();
    void LoadControl();
    // Writes when something changed; with `ask`, only after "Control changed. Save?" was answered Yes.
    void SaveControl(bool ask);
    void ControlBoxClear();
    void ControlBoxClick(int row);
    void StoreClick();
    // An executable picker for `row` (tools 1 to 10, "  AppWiz").
    void PickExecutable(int row);

    bool Changed() const { return m_changed; }
    TPickBox* ControlBox() const { return m_box; }
    const ControlPageData& Data() const { return m_data; }

    // Seams for other pages and for tests. EditLanguage edits the language row, file masks and
    // comment delimiters (the language page's mask dialog); EditErrorFile edits the error file and
    // its delimiters (TErrDefDlg by default); PickFile shows a file dialog; Ask asks Yes/No.
    std::function<bool(ControlPageData&)> EditLanguage;
    std::function<bool(QString&, ErrorDelimiters&)> EditErrorFile;
    std::function<QString(const QString& title, const QString& filter, const QString& dir)> PickFile;
    std::function<bool(const QString& question)> Ask;

signals:
    void ExitClicked();

private:
    void setRow(int row, const QString& text);
    void markChanged() { m_changed = true; }

    TPickBox* m_box;
    QLineEdit* m_edit;
    QPushButton* m_store;
    QPushButton* m_save;
    QCheckBox* m_simWait;
    QCheckBox* m_debugWait;
    QCheckBox* m_romSimWait;
    ControlPageData m_data;
    bool m_changed = false;
};

} // namespace build
