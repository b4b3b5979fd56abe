#pragma once
// A list box whose rows carry a small captioned button at their left edge. Clicking the button or
// the row selects the row; the button also reports itself.
#include <QColor>
#include <QListWidget>

class TPickBox : public QListWidget {
    Q_OBJECT
public:
    explicit TPickBox(QWidget* parent = nullptr);

    int ButtonWidth() const { return m_buttonWidth; }
    void SetButtonWidth(int w);
    int RowHeight() const { return m_rowHeight; }
    void SetRowHeight(int h);
    // Caption colour of the buttons (the error list shows red numbers).
    void SetButtonTextColor(const QColor& c);

    void AddRow(const QString& text, const QString& buttonCaption);
    QString RowText(int row) const;
    void SetRowText(int row, const QString& text);
    QString ButtonCaption(int row) const;
    void SetButtonCaption(int row, const QString& caption);
    // The button area of a row in viewport coordinates (tests click it).
    QRect ButtonRect(int row) const;

    // A row without a button that cannot be picked, drawn greyed (shown for information only).
    void AddInfoRow(const QString& text);
    bool IsInfoRow(int row) const;
    // An optional short tag per row, in a column of `width` pixels between button and text
    // (0: no column).
    void SetTagWidth(int width);
    void SetRowTag(int row, const QString& tag, const QColor& color);
    QString RowTag(int row) const;
    // An optional note per row (where an entry lies), in a column of `width` pixels after the
    // tag (0: no column).
    void SetNoteWidth(int width);
    int NoteWidth() const { return m_noteWidth; }
    void SetRowNote(int row, const QString& note);
    QString RowNote(int row) const;

signals:
    void ButtonClicked(int row);
    void RowClicked(int row);

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    friend class TPickBoxDelegate;
    int m_buttonWidth = 64;
    int m_rowHeight = 16;
    int m_tagWidth = 0;
    int m_noteWidth = 0;
    QColor m_buttonText;
};
