#pragma once
// "Project Name": chooses the group ("Select Destination Book Page") a new project is filed in.
#include <QDialog>
#include <QStringList>

class QButtonGroup;

class TProjTABsel : public QDialog {
    Q_OBJECT
public:
    explicit TProjTABsel(QWidget* parent = nullptr);

    // The ten group captions in order and the preselected group (0..9; others select group A).
    void setGroups(const QStringList& captions, int active);
    int selectedGroup() const;
    void selectGroup(int index);

private:
    QButtonGroup* m_group;
};
