#pragma once
// Text window of the archive: shows a comment (editable) or a backed-up file (read-only) in a
// fixed-pitch font without word wrap. The caller sets the caption.
#include <QDialog>

class QPlainTextEdit;

class TShowHistFile : public QDialog {
    Q_OBJECT
public:
    explicit TShowHistFile(QWidget* parent = nullptr);

    void setText(const QString& text); // also clears the modified flag
    QString text() const;
    void setReadOnly(bool readOnly);
    bool isModified() const;
    QPlainTextEdit* memo() const { return m_memo; }

private:
    QPlainTextEdit* m_memo;
};
