/*
 * Offers completion entries in a QCompleter popup over a QScintilla editor. Each entry is an item
 * in a flat model holding its marked display text, the text to insert and the text to match, and a
 * delegate paints the display text in columns. Ctrl+Space in an attached editor builds a request
 * from the word before the caret, asks the OnExecute hook, and opens the list filtered by that
 * word. Later edits and caret moves, deferred to the event loop, narrow the list or close it.
 * Enter, Tab or a click replaces the typed word with the chosen entry, and a right click hands
 * that entry to OnHelp.
 */
#include "symbols/ui/TCompletionPopup.h"

#include <Qsci/qsciscintilla.h>
#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

// Paints "keyword<tab>name\x03b rest": the name column in bold up to the style code.
class CompletionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The style draws the background and selection with the text removed, and the three parts
        // are then drawn over them by hand.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

        const QString display = index.data(TCompletionPopup::DisplayTextRole).toString();
        const qsizetype tab = display.indexOf(QLatin1Char('\t'));
        const QString keyword = tab < 0 ? QString() : display.left(tab);
        QString rest = tab < 0 ? display : display.mid(tab + 1);
        // Character 3 ends the bold name and is followed by one code character, which is skipped:
        // "FUNCTION\tAbs\x03b(x)" draws "FUNCTION", then "Abs" in bold, then "(x)".
        const qsizetype code = rest.indexOf(QChar(3));
        const QString name = code < 0 ? rest : rest.left(code);
        rest = code < 0 ? QString() : rest.mid(code + 2);

        painter->save();
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                              : QPalette::Text));
        QRect r = opt.rect.adjusted(3, 0, -3, 0);
        QFont plain = opt.font;
        QFont bold = plain;
        bold.setBold(true);
        // Names start at the width of "CONSTRUCTOR " from the left edge, so they line up under
        // each other; an entry without a tab has no keyword column.
        const int keywordColumn = QFontMetrics(plain).horizontalAdvance(QStringLiteral("CONSTRUCTOR "));
        painter->setFont(plain);
        painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, keyword);
        r.setLeft(r.left() + (tab < 0 ? 0 : keywordColumn));
        painter->setFont(bold);
        painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, name);
        r.setLeft(r.left() + QFontMetrics(bold).horizontalAdvance(name));
        painter->setFont(plain);
        painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, rest);
        painter->restore();
    }
};

QString plainText(const QString& display)
{
    QString text = display;
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // Each marker is removed along with the character after it, and the search resumes at the same
    // place; the result becomes the item's plain text.
    for (qsizetype k = text.indexOf(QChar(3)); k >= 0; k = text.indexOf(QChar(3), k))
        text.remove(k, 2);
    return text;
}

} // namespace

TCompletionPopup::TCompletionPopup(QObject* parent)
    : QObject(parent), m_model(new QStandardItemModel(this)), m_completer(new QCompleter(this))
{
    setObjectName(QStringLiteral("CodeCompletion"));
    m_completer->setModel(m_model);
    // Entries are filtered case-insensitively on their match text and kept in the model's order,
    // so the completer searches them linearly.
    m_completer->setCompletionRole(MatchTextRole);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_completer->setModelSorting(QCompleter::UnsortedModel);
    m_completer->setMaxVisibleItems(10);
    m_completer->setWrapAround(false);
    QAbstractItemView* popup = m_completer->popup();
    popup->setObjectName(QStringLiteral("CompletionList"));
    popup->setItemDelegate(new CompletionDelegate(popup));
    popup->viewport()->installEventFilter(this);
    // Ahead of the completer's own filter, which would hand Enter to the editor first.
    popup->installEventFilter(this);
    // A click on an entry.
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            &TCompletionPopup::insertChosen);
}

TCompletionPopup::~TCompletionPopup() = default;

void TCompletionPopup::Clear()
{
    m_model->clear();
}

void TCompletionPopup::Add(const QString& display, const QString& insert)
{
    // The plain text is the item's own text, but the delegate draws from the marked display text
    // instead.
    auto* item = new QStandardItem(plainText(display));
    item->setData(display, DisplayTextRole);
    item->setData(insert, InsertTextRole);
    item->setData(CompletionMatchText(display), MatchTextRole);
    item->setEditable(false);
    m_model->appendRow(item);
}

void TCompletionPopup::SetEntries(const std::vector<CompletionEntry>& entries)
{
    Clear();
    for (const CompletionEntry& e : entries)
        Add(e.display, e.insert);
}

int TCompletionPopup::Count() const
{
    return m_model->rowCount();
}

CompletionEntry TCompletionPopup::Entry(int index) const
{
    const QStandardItem* item = m_model->item(index);
    if (!item)
        return {};
    return {item->data(DisplayTextRole).toString(), item->data(InsertTextRole).toString()};
}

bool TCompletionPopup::IsShowing() const
{
    return m_completer->popup()->isVisible();
}

void TCompletionPopup::Attach(QsciScintilla* editor)
{
    if (!editor)
        return;
    editor->installEventFilter(this);
    // The caret moves after the text has changed, and its own signal waits for the next paint.
    const auto follows = [this, editor] {
        // The QPointer and the check against m_editor drop a deferred call whose editor was
        // deleted or is no longer the one the list was opened for.
        QTimer::singleShot(0, this, [this, editor = QPointer<QsciScintilla>(editor)] {
            if (editor && editor == m_editor && IsShowing())
                follow();
        });
    };
    connect(editor, &QsciScintilla::textChanged, this, follows);
    connect(editor, &QsciScintilla::cursorPositionChanged, this, follows);
}

CompletionRequest TCompletionPopup::requestAtCaret(QsciScintilla* editor) const
{
    int line = 0, index = 0;
    editor->getCursorPosition(&line, &index);
    QString text = editor->text(line);
    // QScintilla's line text includes its line ending, which would otherwise count as part of the
    // line.
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    // QScintilla's index counts bytes of UTF-8; the line's characters are what the rules look at.
    const int chars = int(QString::fromUtf8(text.toUtf8().left(index)).size());
    return CompletionRequestAt(text, chars);
}

QRect TCompletionPopup::caretRect(QsciScintilla* editor) const
{
    const long pos = editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    // Caret coordinates are in viewport terms; once they are mapped into the editor, which is the
    // completer's widget, the popup opens under the caret's line.
    const int x = int(editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos));
    const int y = int(editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos));
    const int height = int(editor->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL, 0L));
    QAbstractItemView* popup = m_completer->popup();
    // The width is at least four times that of "CONSTRUCTOR", and wider when the longest entry
    // plus the scroll bar needs more.
    const int width = std::max(QFontMetrics(popup->font()).horizontalAdvance(QStringLiteral("CONSTRUCTOR")) * 4,
                               popup->sizeHintForColumn(0) + popup->verticalScrollBar()->sizeHint().width());
    const QPoint origin = editor->viewport()->mapTo(editor, QPoint(x, y));
    return QRect(origin, QSize(width, height));
}

void TCompletionPopup::Execute(QsciScintilla* editor)
{
    if (!editor)
        return;
    const CompletionRequest request = requestAtCaret(editor);
    // The hook may veto the list; for any kind other than List only the hook acts, and nothing
    // opens here.
    if (OnExecute && !OnExecute(request.kind, request.text))
        return;
    if (request.kind != CompletionRequest::Kind::List)
        return;
    m_editor = editor;
    m_completer->setWidget(editor);
    m_prefix = request.text;
    // This is the byte position where the typed word begins; follow uses it to tell whether the
    // caret is still in the same word.
    m_wordStart = editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS) - long(m_prefix.toUtf8().size());
    m_completer->setCompletionPrefix(m_prefix);
    if (m_completer->completionCount() == 0)
        return;
    m_completer->complete(caretRect(editor));
    m_completer->popup()->setCurrentIndex(m_completer->completionModel()->index(0, 0));
}

void TCompletionPopup::follow()
{
    // Typing narrows the list; leaving the word closes it.
    const CompletionRequest request = requestAtCaret(m_editor);
    const long pos = m_editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    // The list closes when the caret is no longer on a list word, has moved before the word's
    // start, or the word now starts elsewhere. Opened at byte 100 and now at 102 with "Ab" typed,
    // 102 − 2 = 100 keeps it open.
    if (request.kind != CompletionRequest::Kind::List || pos < m_wordStart
        || pos - long(request.text.toUtf8().size()) != m_wordStart) {
        m_completer->popup()->hide();
        return;
    }
    m_prefix = request.text;
    m_completer->setCompletionPrefix(m_prefix);
    if (m_completer->completionCount() == 0) {
        m_completer->popup()->hide();
        return;
    }
    m_completer->complete(caretRect(m_editor));
    m_completer->popup()->setCurrentIndex(m_completer->completionModel()->index(0, 0));
}

void TCompletionPopup::insertChosen(const QModelIndex& index)
{
    if (!m_editor)
        return;
    const QString insert = index.data(InsertTextRole).toString();
    // The typed start of the word is replaced by the whole name.
    const CompletionRequest request = requestAtCaret(m_editor);
    const long pos = m_editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    // The word is measured again instead of using the stored prefix, so everything typed since the
    // list opened is replaced: "ab" with "Abs" chosen leaves "Abs".
    const long start = pos - long(request.text.toUtf8().size());
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(start), pos);
    m_editor->replaceSelectedText(insert);
}

bool TCompletionPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == m_completer->popup()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // These keys are consumed here: all of them close the list, and all but Escape insert the
        // current entry when there is one.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Escape) {
            const QModelIndex chosen = m_completer->popup()->currentIndex();
            m_completer->popup()->hide();
            if (key != Qt::Key_Escape && chosen.isValid())
                insertChosen(chosen);
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* editor = qobject_cast<QsciScintilla*>(watched);
        // Ctrl+Space without Alt or Shift on an attached editor opens completion and is not passed
        // on to the editor.
        if (editor && key->key() == Qt::Key_Space && (key->modifiers() & Qt::ControlModifier)
            && !(key->modifiers() & (Qt::AltModifier | Qt::ShiftModifier))) {
            Execute(editor);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == m_completer->popup()->viewport()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            const QModelIndex index = m_completer->popup()->indexAt(mouse->position().toPoint());
            // A right click asks for help on the entry's insert text and is consumed even when it
            // lands off an entry, so the view never gets the press.
            if (index.isValid() && OnHelp)
                OnHelp(index.data(InsertTextRole).toString());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
