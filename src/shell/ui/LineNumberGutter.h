#pragma once
// Line numbers in an editor's first margin, as wide as the largest line number needs in the
// margin font: wider when the file grows past 999, 9999, ... lines or the font grows.
#include <QObject>

class QsciScintilla;

class LineNumberGutter : public QObject {
    Q_OBJECT
public:
    // Shows or hides the numbers of `editor`; the width follows its line count from then on.
    static void Show(QsciScintilla* editor, bool on);

private:
    explicit LineNumberGutter(QsciScintilla* editor);
    void fit();

    QsciScintilla* m_editor;
    bool m_on = false;
};
