#pragma once
// "Project Name": the name of the project a snapshot is restored into. OK accepts only a name of
// more than three characters that is not yet registered in the active group.
#include "kit/TIniEditor.h"

#include <QDialog>

class QLineEdit;

class TProjNameDlg : public QDialog {
    Q_OBJECT
public:
    TProjNameDlg(TIniEditor& settings, QWidget* parent = nullptr);

    // Shows `proposed`; the check uses registry keys "<activeGroup>|<name>".
    void setup(const QString& proposed, const QString& activeGroup);
    QString name() const;
    QLineEdit* edit() const { return m_edit; }
    void accept() override;

private:
    TIniEditor& m_settings;
    QString m_group;
    QLineEdit* m_edit;
};
