#pragma once
// "User Tools Setup" and its "User Tool  Properties" dialog: add, edit (also rename) and delete the
// user tools of section "UserTools"; every OK or Delete is written at once.
#include "tools/UserTools.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class TIniEditor;

namespace utilities {

class TDlgUserToolsProp : public QDialog {
    Q_OBJECT
public:
    explicit TDlgUserToolsProp(QWidget* parent = nullptr);

    // The four values of the entry being edited.
    QString Title;
    UserTool Tool;

    QLineEdit* TitleEdit;
    QLineEdit* EXEedit;
    QLineEdit* WorkDirEdit;
    QLineEdit* ParmEdit;

    // Seams: file and folder choosers (title, start folder -> choice or empty), the warning beep.
    std::function<QString(const QString& title, const QString& dir)> AskProgram;
    std::function<QString(const QString& title, const QString& dir)> AskFolder;
    std::function<void()> Beep;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString startFolder() const;
};

class TDlgUserTools : public QDialog {
    Q_OBJECT
public:
    // `titles` is the main window's list of titles; `projectDir` presets an empty working folder.
    TDlgUserTools(TIniEditor& ini, const QStringList& titles, const QString& projectDir, QWidget* parent = nullptr);

    QListWidget* ToolListBox;
    TDlgUserToolsProp* Prop;

    void AddClick();
    void DeleteClick();
    void EditClick();

    std::function<void()> Beep;

private:
    void updateButtons();
    void store(const QString& oldTitle);

    TIniEditor& m_ini;
    QString m_projectDir;
    QPushButton* m_delete;
    QPushButton* m_edit;
};

} // namespace utilities
