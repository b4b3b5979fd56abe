#pragma once
// "Comment editor": the ".ppri" comment of a project, at most 40 characters, shown read-only or
// edited and saved.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TCmtEdit : public QDialog {
    Q_OBJECT
public:
    explicit TCmtEdit(QWidget* parent = nullptr);

    // Loads the comment file (empty when missing); `editable` shows "Save".
    void openComment(const QString& path, bool editable);
    bool save();
    QPlainTextEdit* memo() const { return m_memo; }
    QPushButton* saveButton() const { return m_save; }
    bool isChanged() const { return m_changed; }

    void done(int r) override;

private:
    void clipToLimit();

    QPlainTextEdit* m_memo;
    QPushButton* m_save;
    QString m_path;
    bool m_changed = false;
    bool m_loading = false;
};
