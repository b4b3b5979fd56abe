/*
 * Lists a record's field names in a sorted monospace list and types the chosen one into an editor
 * as key presses. FillRecordItems must run first to set the word, the editor and the items; exec
 * then selects the first row, clears the search and runs the dialog modally. Key presses on the
 * list pass through eventFilter, which turns letters, digits and "-" into an incremental prefix
 * search, Enter into PickSelected and Escape into reject. Only PickSelected sets the picked flag,
 * so callers can tell a pick from a cancel.
 */
#include "symbols/ui/TRecordDlg.h"

#include "editor/ui/TSourceEditor.h"
#include "symbols/RecordItems.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

TRecordDlg::TRecordDlg(QWidget* parent) : QDialog(parent, Qt::Tool), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("RecordDlg"));
    setWindowTitle(QStringLiteral("Record Items"));
    m_list->setObjectName(QStringLiteral("ListBox"));
    // With sorting on, row 0 after filling is the alphabetically first name, not the first one
    // RecordItemNames returned.
    m_list->setSortingEnabled(true);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    m_list->setFont(font);
    // The main window's style sheet would otherwise give the items its own font.
    m_list->setStyleSheet(QStringLiteral("QListWidget { font-family: \"Courier New\", monospace; font-size: 13px; }"));
    m_list->setUniformItemSizes(true);
    m_list->setToolTip(QStringLiteral("Doubleclick to insert\ninto Editor file"));
    m_list->setStatusTip(QStringLiteral("Doubleclick to insert into Editor file"));
    // The filter sees key presses before the list does, so the list's own keyboard search never
    // runs on them.
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { PickSelected(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    resize(306, 128);
}

bool TRecordDlg::FillRecordItems(const QString& word, const SymbolDatabase& db, TSourceEditor* editor)
{
    m_picked = false;
    m_word = word;
    setWindowTitle(QStringLiteral("Record Items for [") + word + QLatin1Char(']'));
    m_editor = editor;
    m_list->clear();
    const std::optional<QStringList> names = RecordItemNames(db, editor ? editor->FileName() : QString(), word);
    // No value means the word names no record; an empty list of names still returns true.
    if (!names)
        return false;
    m_list->addItems(*names);
    return true;
}

int TRecordDlg::exec()
{
    // The caret is left alone: what stands after it is the user's text.
    selectRow(0);
    m_search.clear();
    m_picked = false;
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    m_list->setFocus();
    return QDialog::exec();
}

void TRecordDlg::selectRow(int row)
{
    // Out-of-range rows are ignored, so selecting row 0 of an empty list does nothing.
    if (row < 0 || row >= m_list->count())
        return;
    m_list->setCurrentRow(row);
    m_list->scrollToItem(m_list->item(row), QAbstractItemView::PositionAtTop);
}

void TRecordDlg::PickSelected()
{
    const QListWidgetItem* item = m_list->currentItem();
    // With no current item or an empty name, nothing is typed and the dialog stays open.
    if (!item || item->text().isEmpty())
        return;
    if (m_editor) {
        // Each character goes through the editor's command handling like a key press.
        const QString text = (m_dotMode ? QStringLiteral(".") : QString()) + item->text();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(m_editor, &press);
        }
    }
    // Escape goes through reject and leaves this flag false.
    m_picked = true;
    accept();
}

void TRecordDlg::searchKey(QChar c, bool backspace)
{
    if (backspace)
        m_search.chop(1);
    else
        m_search += c.toUpper();
    // Takes the first row in sorted order whose upper-cased name starts with the search text:
    // after "n" and "a", "NAME" matches while "NUMBER" does not.
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->text().toUpper().startsWith(m_search)) {
            selectRow(row);
            return;
        }
    }
    // A character that matches no row is taken off again and the first row is selected.
    m_search.chop(1);
    selectRow(0);
}

bool TRecordDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Returning false hands these keys to the list for its normal navigation.
        return false; // moving through the list keeps the search text
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PickSelected();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Backspace:
        searchKey(QChar(), true);
        return true;
    default:
        break;
    }
    const QString text = key->text();
    const QChar c = text.isEmpty() ? QChar() : text[0];
    // Only ASCII letters, digits and "-" without Ctrl or Alt extend the search; any other key
    // clears it and is swallowed by the returned true.
    if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        && (c == QLatin1Char('-') || (c.isLetterOrNumber() && c.unicode() < 128)))
        searchKey(c, false);
    else
        m_search.clear();
    return true;
}
