#pragma once
// The private notepad: a rich-text window whose text is kept in "Notepad.html" in the program
// folder. Its place and size are the "NotePad..." options.
#include <QDialog>

struct DiverseOptions;
class QTextEdit;

class TPrivateNotepad : public QDialog {
    Q_OBJECT
public:
    TPrivateNotepad(DiverseOptions& options, QWidget* parent = nullptr);

    static QString notesFile();
    QTextEdit* editor() const { return m_text; }

    void done(int result) override;

private:
    DiverseOptions& m_options;
    QTextEdit* m_text;
};
