#pragma once
// "Editor General Options": the dialog keeps its own copy of the editor options (applied by the
// main window on OK) and changes a few live values at once (beeps, hints, auto save, confirmation).
#include "shell/IdeOptions.h"

#include <QDialog>

class HintSwitch;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QPushButton;

class TOptionDlg : public QDialog {
    Q_OBJECT
public:
    // `live` are the main window's options: the controls that act at once change them directly.
    TOptionDlg(IdeOptions& live, QWidget* parent = nullptr);

    // Start-up: every value, through the dialog's ranges.
    void PushAll(const EditorOptions& e);
    // Opening the dialog: the values the main window owns; the rest stay as last entered.
    void PushForOpen(const EditorOptions& e);
    // The dialog's values, as ApplyEditorOptions copies them.
    EditorOptions Values() const { return m_values; }

    // The live check boxes' state (read at start from the settings).
    void SetLive(const DiverseOptions& d);
    bool FuncsAtCaret() const;
    bool FuncsAtMouse() const;

    // Setters that keep the dialog's ranges.
    void SetFontSize(int size);
    void SetTabSize(int size);
    void SetRightEdge(int column);
    void SetSaveMinutes(int minutes);

    // Restores the factory look (see the "default" button).
    void RestoreDefaults();

    // Called by the "Setup" button of the formatter group (set by the beautifier's owner).
    void SetBeautifierSetup(std::function<void()> setup) { m_beautiSetup = std::move(setup); }

signals:
    // The auto-save box or the minutes changed: the timer follows at once.
    void autoSaveChanged(bool on, int minutes);
    void showHintsChanged(bool on);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildGeneralPage();
    QWidget* buildFontPage();
    void refreshControls();
    void refreshSamples();
    void pickColor(TColorRef* value);
    void takeBackupControls();
    void takeFileControls(); // on OK: the backup controls and the boxes that act at once

    IdeOptions& m_live;
    EditorOptions m_values;
    HintSwitch* m_hints = nullptr;
    std::function<void()> m_beautiSetup;
    bool m_refreshing = false;

    QTabWidget* m_pages = nullptr;
    QCheckBox *m_autoIndent, *m_showHints, *m_funcsMouse, *m_funcsCaret, *m_smartTabs, *m_autoProtect,
        *m_msgBeep, *m_sysHints, *m_autoComplete, *m_confirmSave, *m_saveBefore, *m_backup, *m_autoSave,
        *m_protectDemos, *m_italic, *m_darkScheme, *m_lineNumbers;
    QSpinBox *m_tabSize, *m_minutes, *m_rightEdge;
    QLineEdit* m_backupExt;
    QComboBox* m_newLineEnds;
    QRadioButton *m_onTop, *m_onBottom;
    QList<QPushButton*> m_edgeColors;
    QList<QRadioButton*> m_sizeButtons;
    QPushButton* m_fontButton;
    QList<QLabel*> m_samples;
    int m_selectedSample = 0;
};
