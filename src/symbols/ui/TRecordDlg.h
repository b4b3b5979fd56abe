#pragma once
// The record items dialog: the fields of a record variable, picked by double-click or Enter and
// typed into the editor (after a "." in dot mode). Letters, digits and "-" search the list
// incrementally; Backspace takes the last one back.
#include <QDialog>
#include <QPointer>

class QListWidget;
class SymbolDatabase;
class TSourceEditor;

class TRecordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TRecordDlg(QWidget* parent = nullptr);

    // Lists the fields of the record `word` names (a path such as "a.b" or "p^") for `editor`;
    // false when it names none. The caller then shows the dialog and reads Picked().
    bool FillRecordItems(const QString& word, const SymbolDatabase& db, TSourceEditor* editor);
    void SetDotMode(bool on) { m_dotMode = on; }
    bool DotMode() const { return m_dotMode; }
    bool Picked() const { return m_picked; }
    QString SearchText() const { return m_search; }
    QListWidget* ListBox() const { return m_list; }

    // Shows the dialog modally with the first item selected and an empty search text.
    int exec() override;
    // Types the selected item into the editor and closes the dialog.
    void PickSelected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void searchKey(QChar c, bool backspace);
    void selectRow(int row);

    QListWidget* m_list;
    QPointer<TSourceEditor> m_editor;
    QString m_word;
    QString m_search;
    bool m_dotMode = false;
    bool m_picked = false;
};
