#pragma once
// A window of program locations: one read-only path and one "location" button per row, "save all"
// and "exit". Each row is a key of section "Tools"; a stored path that is empty or names no file is
// replaced by the row's default at once (not counted as a change). Closing with changes asks.
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QLineEdit;
class TIniEditor;

namespace utilities {

struct LocationRow {
    QString caption;      // row label
    QString key;          // key in section "Tools"
    QString defaultFile;  // relative to the program folder
    QString dialogTitle;  // title of the row's file dialog
};

class TLocationsDialog : public QDialog {
    Q_OBJECT
public:
    TLocationsDialog(TIniEditor& ini, const QString& programDir, const QList<LocationRow>& rows,
                     const QString& caption, QWidget* parent = nullptr);

    bool Changed() const { return m_changed; }
    QString Path(int row) const;
    QLineEdit* PathEdit(int row) const { return m_edits.value(row); }
    // Reads every row (writing defaults back), clears the changed flag.
    void LoadRows();
    // "save all": writes every row's path under its key, clears the changed flag.
    void SaveAll();
    // "location" of a row: asks for a file and takes it.
    void ChooseLocation(int row);

    // Seams for tests: the file dialog (title, start folder -> chosen file or empty) and the
    // question to save changes.
    std::function<QString(const QString& title, const QString& dir)> AskFile;
    std::function<bool()> AskSave;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    TIniEditor& m_ini;
    QString m_programDir;
    QList<LocationRow> m_rows;
    QList<QLineEdit*> m_edits;
    bool m_changed = false;
};

} // namespace utilities
