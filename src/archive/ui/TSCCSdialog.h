#pragma once
// The version archive window: the snapshots of the active slot's project, the files of the
// selected one, and storing, viewing, restoring and deleting snapshots.
#include "archive/SnapshotContents.h"
#include "archive/ui/ArchiveHost.h"

#include <QDialog>
#include <QStringList>
#include <QVector>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

class TSCCSdialog : public QDialog {
    Q_OBJECT
public:
    explicit TSCCSdialog(archive::ui::ArchiveHost& host, QWidget* parent = nullptr);

    // Shows the window modally for the active slot's project (a beep without one).
    int showFor();
    // Stores a snapshot of the active slot's project; "automatic" asks first. False when nothing
    // was stored.
    bool StoreVersion(bool automatic);

    // Re-reads the snapshot list (caption, buttons, both lists, the backup mode).
    void refresh();
    QStringList folders() const { return m_folders; }

private:
    void selectSnapshot(int row);
    void fileItemClicked(QListWidgetItem* item);
    void viewFile();
    void viewInfo();
    void deleteVersion();
    void restoreVersion();
    void restoreOver(const host::ProjectContext& project, const QString& snapshotDir);
    void restoreInto(const host::ProjectContext& project, const QString& snapshotDir, const QString& target);
    void showReport(const QString& message);
    QString projectDir() const;

    archive::ui::ArchiveHost& m_host;
    host::ProjectContext m_project;
    QStringList m_folders;
    QString m_snapshotDir; // selected snapshot, with trailing "/"
    QVector<archive::ContentItem> m_items;

    QListWidget* m_histList;
    QListWidget* m_listBox;
    QRadioButton* m_manually;
    QRadioButton* m_onClose;
    QPushButton* m_storeBtn;
    QPushButton* m_restoreBtn;
    QPushButton* m_deleteBtn;
    QPushButton* m_infoBtn;
    QPushButton* m_viewBtn;
};
