/*
 * A list widget whose rows are painted by a delegate in up to four parts from the left: a push
 * button with its caption, an optional tag column, an optional note column, then the row text.
 * Per-row values live in item data under user roles; button width, row height and column widths
 * live on the box, which the delegate reads as a friend, and each size setter lays the items out
 * again. mousePressEvent turns a left click into RowClicked and, inside the button area,
 * ButtonClicked first. Info rows have no button and cannot be picked.
 */
#include "kit/ui/TPickBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {
// Roles above Qt::UserRole, so they never clash with Qt's own item roles.
constexpr int CaptionRole = Qt::UserRole + 1;
constexpr int InfoRole = Qt::UserRole + 2;
constexpr int TagRole = Qt::UserRole + 3;
constexpr int TagColorRole = Qt::UserRole + 4;
constexpr int NoteRole = Qt::UserRole + 5;
} // namespace

class TPickBoxDelegate : public QStyledItemDelegate {
public:
    explicit TPickBoxDelegate(TPickBox* box) : QStyledItemDelegate(box), m_box(box) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem textOption = option;
        // The note starts after button, a 2-pixel gap and tag: with button 64, tag 30 and note 80,
        // the note starts 96 pixels in and the text 176 pixels in.
        const int noteLeft = option.rect.left() + m_box->m_buttonWidth + 2 + m_box->m_tagWidth;
        textOption.rect.setLeft(noteLeft + m_box->m_noteWidth);
        // The base class paints text and selection only to the right of the columns; tag, note and
        // button are then painted on the left part it left untouched.
        QStyledItemDelegate::paint(p, textOption, index);

        if (m_box->m_noteWidth > 0) {
            const QString note = index.data(NoteRole).toString();
            if (!note.isEmpty()) {
                p->save();
                // Notes use the palette's disabled text colour, so they read as secondary to the
                // row text.
                p->setPen(option.palette.color(QPalette::Disabled, QPalette::Text));
                p->setFont(option.font);
                const QRect noteRect(noteLeft + 2, option.rect.top(), m_box->m_noteWidth - 2, option.rect.height());
                p->drawText(noteRect, Qt::AlignLeft | Qt::AlignVCenter, note);
                p->restore();
            }
        }

        if (m_box->m_tagWidth > 0) {
            const QString tag = index.data(TagRole).toString();
            if (!tag.isEmpty()) {
                p->save();
                p->setPen(index.data(TagColorRole).value<QColor>());
                QFont f = option.font;
                f.setBold(true);
                p->setFont(f);
                // The tag rectangle starts 4 pixels past the button, covering the 2-pixel gap, and
                // is 4 pixels narrower than the column.
                const QRect tagRect(option.rect.left() + m_box->m_buttonWidth + 4, option.rect.top(),
                                    m_box->m_tagWidth - 4, option.rect.height());
                p->drawText(tagRect, Qt::AlignLeft | Qt::AlignVCenter, tag);
                p->restore();
            }
        }
        // Info rows stop here, after text, note and tag, so they get no button.
        if (index.data(InfoRole).toBool())
            return;
        QStyleOptionButton button;
        button.rect = QRect(option.rect.left(), option.rect.top(), m_box->m_buttonWidth, option.rect.height());
        button.text = index.data(CaptionRole).toString();
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        // An invalid colour, the default, leaves the style's own button text colour.
        if (m_box->m_buttonText.isValid())
            button.palette.setColor(QPalette::ButtonText, m_box->m_buttonText);
        QStyle* style = m_box->style() ? m_box->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, p, m_box);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Height is always the set row height whatever the font, and the width grows by the
        // button, gap and both columns.
        s.setHeight(m_box->m_rowHeight);
        s.setWidth(s.width() + m_box->m_buttonWidth + 2 + m_box->m_tagWidth + m_box->m_noteWidth);
        return s;
    }

private:
    TPickBox* m_box;
};

TPickBox::TPickBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new TPickBoxDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // With uniform sizes the view measures one row for all, which matches the fixed row height.
    setUniformItemSizes(true);
}

void TPickBox::SetButtonWidth(int w)
{
    m_buttonWidth = w;
    // Laying the items out again makes the view ask the delegate for new size hints; without it
    // the old size stays.
    doItemsLayout();
}

void TPickBox::SetRowHeight(int h)
{
    m_rowHeight = h;
    doItemsLayout();
}

void TPickBox::SetButtonTextColor(const QColor& c)
{
    m_buttonText = c;
    // The colour only changes painting, so a repaint is enough and no new layout is needed.
    viewport()->update();
}

void TPickBox::AddRow(const QString& text, const QString& buttonCaption)
{
    auto* item = new QListWidgetItem(text, this);
    item->setData(CaptionRole, buttonCaption);
}

QString TPickBox::RowText(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? it->text() : QString();
}

void TPickBox::SetRowText(int row, const QString& text)
{
    if (QListWidgetItem* it = item(row))
        it->setText(text);
}

QString TPickBox::ButtonCaption(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? it->data(CaptionRole).toString() : QString();
}

void TPickBox::SetButtonCaption(int row, const QString& caption)
{
    if (QListWidgetItem* it = item(row))
        it->setData(CaptionRole, caption);
}

void TPickBox::AddInfoRow(const QString& text)
{
    auto* item = new QListWidgetItem(text, this);
    item->setData(InfoRole, true);
    // No flags makes the row neither selectable nor enabled; mousePressEvent also ignores clicks
    // on it.
    item->setFlags(Qt::NoItemFlags);
}

bool TPickBox::IsInfoRow(int row) const
{
    const QListWidgetItem* it = item(row);
    return it && it->data(InfoRole).toBool();
}

void TPickBox::SetTagWidth(int width)
{
    // Negative widths are stored as 0, which hides the column.
    m_tagWidth = std::max(0, width);
    doItemsLayout();
}

void TPickBox::SetRowTag(int row, const QString& tag, const QColor& color)
{
    if (QListWidgetItem* it = item(row)) {
        it->setData(TagRole, tag);
        it->setData(TagColorRole, color);
    }
}

QString TPickBox::RowTag(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? it->data(TagRole).toString() : QString();
}

void TPickBox::SetNoteWidth(int width)
{
    m_noteWidth = std::max(0, width);
    doItemsLayout();
}

void TPickBox::SetRowNote(int row, const QString& note)
{
    if (QListWidgetItem* it = item(row))
        it->setData(NoteRole, note);
}

QString TPickBox::RowNote(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? it->data(NoteRole).toString() : QString();
}

QRect TPickBox::ButtonRect(int row) const
{
    // The row's visual rectangle cut to the button width, the same area paint gives the button.
    const QRect r = visualItemRect(item(row));
    return QRect(r.left(), r.top(), m_buttonWidth, r.height());
}

void TPickBox::mousePressEvent(QMouseEvent* e)
{
    // The base handler runs first, so standard selection and focus handling happen for every
    // button; only left clicks go further.
    QListWidget::mousePressEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(e->position().toPoint());
    if (!index.isValid())
        return;
    const int row = index.row();
    if (IsInfoRow(row))
        return;
    // The row is made current explicitly, so a click on its button selects it too.
    setCurrentRow(row);
    // A click in the button emits ButtonClicked and then RowClicked; a click elsewhere in the row
    // emits only RowClicked.
    if (ButtonRect(row).contains(e->position().toPoint()))
        emit ButtonClicked(row);
    emit RowClicked(row);
}
