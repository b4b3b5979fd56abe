#pragma once
// Dropping a symbol dragged out of a tree onto an editor: the name goes in at the column under
// the mouse, a short line padded with blanks first, as one undo step.
#include <QObject>

class QDropEvent;
class QsciScintilla;

// Mime type of a symbol dragged out of a tree (the text is its name).
inline constexpr char kSymbolMimeType[] = "application/x-quarn-symbol";

class TSymbolDrop : public QObject {
    Q_OBJECT
public:
    // Watches drops on every editor of the program.
    explicit TSymbolDrop(QObject* parent = nullptr);

    // Inserts `name` at 1-based column `x` of 0-based `line`, padding the line when it is shorter.
    static void insertName(QsciScintilla* editor, int line, int x, const QString& name);
    // A symbol dropped on the editor at the event's position.
    static void handleDrop(QsciScintilla* editor, QDropEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
