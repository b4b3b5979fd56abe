#pragma once
// "Add/Remove an Unit/PCode/Include file to Project's list": the project's files under headings,
// their backup flags as check marks, adding, removing and opening them.
#include "projects/ProjectLists.h"
#include "projects/ui/ProjectHost.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class TAddDlg : public QDialog {
    Q_OBJECT
public:
    enum ItemKind { Heading = 0, MainItem, UnitItem, IncludeItem, AnyItem };
    static constexpr int KindRole = Qt::UserRole + 1;

    explicit TAddDlg(projects::ui::ProjectHost& host, QWidget* parent = nullptr);

    // Shows the dialog for the project of the active slot; nothing (a beep) without a project.
    int showFor();
    void fillList();
    // Adds chosen files to a list, as the "add ..." buttons do after their file dialog.
    void addFiles(projects::FileList list, const QStringList& files);
    // `OpenProjectFile`: opens a listed unit or include in an editor page.
    bool OpenProjectFile(projects::FileList list, const QString& key);

    QListWidget* listBox() const { return m_list; }
    QLabel* pathPanel() const { return m_pathPanel; }
    QPushButton* removeButton() const { return m_remove; }
    QPushButton* openButton() const { return m_open; }

private:
    void addWithDialog(projects::FileList list);
    void itemClicked(QListWidgetItem* item);
    void itemDoubleClicked(QListWidgetItem* item);
    void itemChanged(QListWidgetItem* item);
    void removeFile();
    void openFile();
    void createUnit();
    QListWidgetItem* addItem(const QString& text, ItemKind kind, bool checked, int row = -1);
    // Row after the last item of a group (before the next heading).
    int endOfGroup(ItemKind kind) const;
    QString itemPath(const QListWidgetItem* item) const;

    projects::ui::ProjectHost& m_host;
    host::ProjectContext m_ctx;
    mutable TIniEditor m_ini{QString(), TFileLocation::PathInFileName};
    bool m_filling = false;

    QListWidget* m_list;
    QLabel* m_pathPanel;
    QPushButton* m_remove;
    QPushButton* m_open;
};
