#pragma once
// "QUARN Macro Editor [...]": the grid of the 19 macros, the hot-key field and the text field.
// The window keeps the macro table for the whole run and reads and writes the macro file
// through its own TIniEditor.
#include "kit/TIniEditor.h"
#include "macros/MacroTable.h"

#include <QDialog>
#include <QLineEdit>
#include <functional>

class QPlainTextEdit;
class QTableWidget;

// A field that takes one key combination. Plain keys and Shift combinations are not hot keys:
// Alt is added to them. Backspace or Delete alone empties the field.
class THotKeyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit THotKeyEdit(QWidget* parent = nullptr);
    QString hotKey() const { return text(); }
    void setHotKey(const QString& text) { setText(text); }

signals:
    void entered();
    void left();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

class TMacroEdit : public QDialog {
    Q_OBJECT
public:
    explicit TMacroEdit(QWidget* parent = nullptr);

    // Binds the form's TIniEditor to `macroFile`, fills the table from it and shows row 1.
    void LoadMacros(const QString& macroFile, const QString& languageName);
    // Writes the table, clears both change flags and registers the hot keys again.
    void SaveMacros();

    const macros::MacroTable& Table() const { return m_table; }
    QString MacroFile() const { return m_file.FileName(); }
    bool ItemChanged() const { return m_itemChanged; }
    bool TableChanged() const { return m_tableChanged; }
    int CurrentRow() const { return m_currentRow; }

    QTableWidget* MacroTable() const { return m_grid; }
    THotKeyEdit* HotKeyEdit() const { return m_hotKey; }
    QPlainTextEdit* MacroText() const { return m_text; }

    // Registers the table's hot keys with the current slot's editors (RefreshMacroKeys).
    std::function<void()> RefreshMacroKeys;
    std::function<void()> Beep;

public slots:
    void StoreItem();
    void SaveAll();

protected:
    // Every way of closing the window ends here (the close box, Escape).
    void done(int result) override;

private:
    void selectRow(int row);
    void showRow(int row);
    void refreshGrid();
    bool askStoreChangedItem();
    void leaveText();
    QString fieldText() const;
    void limitText();

    macros::MacroTable m_table;
    TIniEditor m_file{QString(), TFileLocation::PathInFileName};
    QTableWidget* m_grid;
    THotKeyEdit* m_hotKey;
    QPlainTextEdit* m_text;
    int m_currentRow = 1;
    bool m_itemChanged = false;
    bool m_tableChanged = false;
    bool m_showing = false;
    QString m_enteredHotKey;
    QString m_rememberedText;
};
