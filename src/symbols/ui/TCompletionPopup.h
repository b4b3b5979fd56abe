#pragma once
// Code completion on QScintilla editors: Ctrl+Space opens a list of entries (display text with a
// tab before the name column and code 3 + "b" ending its bold part; insert text) below the
// caret, narrowed to the entries whose name column begins with the text typed so far. The owner
// decides in OnExecute whether the list opens, and answers a right click on an entry in OnHelp.
#include "symbols/FunctionList.h"
#include "symbols/RecordItems.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QCompleter;
class QStandardItemModel;
class QsciScintilla;

class TCompletionPopup : public QObject {
    Q_OBJECT
public:
    enum Role { DisplayTextRole = Qt::UserRole + 1, InsertTextRole, MatchTextRole };

    explicit TCompletionPopup(QObject* parent = nullptr);
    ~TCompletionPopup() override;

    void Clear();
    void Add(const QString& display, const QString& insert);
    void SetEntries(const std::vector<CompletionEntry>& entries);
    int Count() const;
    CompletionEntry Entry(int index) const;

    // Ctrl+Space in `editor` opens the list from now on.
    void Attach(QsciScintilla* editor);
    // Opens the list for `editor` at its caret (what Ctrl+Space does).
    void Execute(QsciScintilla* editor);
    QCompleter* Completer() const { return m_completer; }
    bool IsShowing() const;

    // Before the list opens: false keeps it closed (the record fields after a "." are the
    // owner's business).
    std::function<bool(CompletionRequest::Kind kind, const QString& text)> OnExecute;
    // Right click on an entry: its insert text.
    std::function<void(const QString& insertText)> OnHelp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void insertChosen(const QModelIndex& index);
    void follow();
    CompletionRequest requestAtCaret(QsciScintilla* editor) const;
    QRect caretRect(QsciScintilla* editor) const;

    QStandardItemModel* m_model;
    QCompleter* m_completer;
    QPointer<QsciScintilla> m_editor;
    QString m_prefix;
    long m_wordStart = 0; // where the completed word begins
};
