/*
 * Implements the macro window: a field that records key combinations, a 19-row grid mirroring the
 * macro table, and a text field for the selected row. Edits stay in the fields until "store item"
 * copies them into the table; m_itemChanged marks field edits not yet stored and m_tableChanged
 * stored rows not yet written. "save all", loading and closing write the table through m_file and
 * ask the controller to re-bind the editors, and moving to another row or closing first offers to
 * store a changed item.
 */
#include "macros/ui/TMacroEdit.h"

#include "kit/ui/MessageBox.h"
#include "macros/ui/MacroKeys.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using macros::kMacroRows;

THotKeyEdit::THotKeyEdit(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true); // keys are taken as keys, not typed
}

void THotKeyEdit::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Tab and Backtab go to the base class and never become hot keys.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // A modifier pressed alone is ignored, so the field waits for the key that completes the
    // combination.
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_unknown || key == 0)
        return;
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && mods == Qt::NoModifier) {
        clear();
        return;
    }
    // A key without Ctrl or Alt gets Alt: F5 becomes "Alt+F5", Shift+A becomes "Shift+Alt+A".
    if (!(mods & (Qt::ControlModifier | Qt::AltModifier)))
        mods |= Qt::AltModifier;
    setText(macros::hotKeyText(key, mods));
}

void THotKeyEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    emit entered();
}

void THotKeyEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    emit left();
}

namespace {

// Line breaks shown in one grid cell.
QString cellText(const QString& text)
{
    QString s = text;
    // Each CR LF shows as a pilcrow so a multi-line macro fits one grid row.
    s.replace(QLatin1String("\r\n"), QStringLiteral("\u00B6"));
    return s;
}

} // namespace

TMacroEdit::TMacroEdit(QWidget* parent)
    : QDialog(parent), m_grid(new QTableWidget(kMacroRows, 3, this)), m_hotKey(new THotKeyEdit(this)),
      m_text(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("MacroEdit"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    m_grid->setObjectName(QStringLiteral("MacroTable"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("keys"), QStringLiteral("macro"), QString()});
    m_grid->setFont(fixed);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->verticalHeader()->hide();
    m_grid->setColumnWidth(0, 158);
    m_grid->setColumnWidth(1, 280);
    m_grid->setColumnWidth(2, 64);
    // Grid rows count from 0 and table rows from 1, hence row + 1. m_showing is set while showRow
    // moves the current cell itself, so that move does not call selectRow and ask about storing
    // again.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (!m_showing && row >= 0 && row != previous)
            selectRow(row + 1);
    });

    auto* saveAll = new QPushButton(QStringLiteral("save all"), this);
    saveAll->setObjectName(QStringLiteral("SaveAllBtn"));
    saveAll->setToolTip(QStringLiteral("save the changes made"));
    auto* store = new QPushButton(QStringLiteral("store item"), this);
    store->setObjectName(QStringLiteral("StoreItemBtn"));
    connect(saveAll, &QPushButton::clicked, this, &TMacroEdit::SaveAll);
    connect(store, &QPushButton::clicked, this, &TMacroEdit::StoreItem);

    m_hotKey->setObjectName(QStringLiteral("HotKeyEdit"));
    connect(m_hotKey, &THotKeyEdit::entered, this, [this] { m_enteredHotKey = m_hotKey->hotKey(); });
    connect(m_hotKey, &THotKeyEdit::left, this, [this] {
        if (m_hotKey->hotKey() != m_enteredHotKey)
            m_itemChanged = true;
    });

    m_text->setObjectName(QStringLiteral("MacroText"));
    m_text->setFont(fixed);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setTabChangesFocus(true);
    connect(m_text, &QPlainTextEdit::textChanged, this, &TMacroEdit::limitText);

    auto* top = new QHBoxLayout;
    top->addWidget(saveAll);
    top->addWidget(store);
    top->addStretch(1);
    top->addWidget(new QLabel(QStringLiteral("select HotKey"), this));
    top->addWidget(m_hotKey);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_text);
    // Room for five lines of text in the fixed font.
    m_text->setFixedHeight(m_text->fontMetrics().lineSpacing() * 5 + 12);
    setFixedSize(560, 520);
}

QString TMacroEdit::fieldText() const
{
    // The table keeps CR LF breaks, as the file does.
    QString t = m_text->toPlainText();
    // CR LF is first collapsed to LF so the second replace does not turn an existing CR LF into CR
    // CR LF.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace('\n', QLatin1String("\r\n"));
    return t;
}

void TMacroEdit::limitText()
{
    // A line break counts two, as the CR LF it becomes: 79 characters and one break count 81, and
    // chopping from the end removes the break to leave 79.
    if (macros::fieldLength(m_text->toPlainText()) <= macros::kMaxMacroText)
        return;
    QString t = m_text->toPlainText();
    while (macros::fieldLength(t) > macros::kMaxMacroText)
        t.chop(1);
    // Blocking the field's signals keeps setPlainText from running this slot again; the cursor is
    // then put at the end of the shortened text.
    const QSignalBlocker block(m_text);
    m_text->setPlainText(t);
    m_text->moveCursor(QTextCursor::End);
}

void TMacroEdit::leaveText()
{
    if (fieldText() != m_rememberedText)
        m_itemChanged = true;
}

void TMacroEdit::showRow(int row)
{
    m_currentRow = row;
    m_showing = true;
    m_grid->setCurrentCell(row - 1, 0);
    m_showing = false;
    m_text->clear();
    // The hot key and text shown here become the values leaveText and askStoreChangedItem compare
    // against.
    m_hotKey->setHotKey(m_table.row(row).hotKey);
    m_enteredHotKey = m_hotKey->hotKey();
    m_rememberedText = m_table.row(row).text;
    QString shown = m_rememberedText;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QSignalBlocker block(m_text);
    m_text->setPlainText(shown);
}

void TMacroEdit::refreshGrid()
{
    for (int r = 1; r <= kMacroRows; ++r) {
        const macros::MacroRow& row = m_table.row(r);
        const QString cells[3] = {row.hotKey, cellText(row.text), row.command};
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem* item = m_grid->item(r - 1, c);
            // Cells are created on the first refresh and reused afterwards.
            if (!item) {
                item = new QTableWidgetItem;
                m_grid->setItem(r - 1, c, item);
            }
            item->setText(cells[c]);
        }
    }
}

bool TMacroEdit::askStoreChangedItem()
{
    // The fields are compared here too: a click elsewhere may come before the field notices.
    leaveText();
    if (m_hotKey->hotKey() != m_enteredHotKey)
        m_itemChanged = true;
    if (!m_itemChanged)
        return false;
    if (Beep)
        Beep();
    if (kit::messageBox(this, QMessageBox::Question, QStringLiteral("Item changed! Save it?"),
                        QMessageBox::Yes | QMessageBox::No, kit::dialogBoxOffset())
        == QMessageBox::Yes)
        StoreItem();
    // The flag is cleared whether or not the user stored the item, so a declined edit is not asked
    // about again, though the fields show it until the row changes.
    m_itemChanged = false;
    return true;
}

void TMacroEdit::selectRow(int row)
{
    askStoreChangedItem();
    m_itemChanged = false;
    showRow(row);
}

void TMacroEdit::StoreItem()
{
    // storeItem leaves the command cell as it was; a row's command number is given when SaveMacros
    // writes it.
    m_table.storeItem(m_currentRow, m_hotKey->hotKey(), fieldText());
    m_itemChanged = false;
    m_tableChanged = true;
    // Making the stored values the new comparison values means a later row change finds nothing to
    // store.
    m_enteredHotKey = m_hotKey->hotKey();
    m_rememberedText = fieldText();
    refreshGrid();
}

void TMacroEdit::SaveAll()
{
    askStoreChangedItem();
    m_itemChanged = false;
    SaveMacros();
}

void TMacroEdit::LoadMacros(const QString& macroFile, const QString& languageName)
{
    m_file.SetFileName(macroFile);
    setWindowTitle(QStringLiteral("QUARN Macro Editor [") + macros::languageCaption(languageName) + ']');
    m_table.load(m_file);
    // The table now matches the file, so neither flag is set.
    m_itemChanged = m_tableChanged = false;
    refreshGrid();
    showRow(1);
    if (RefreshMacroKeys)
        RefreshMacroKeys();
}

void TMacroEdit::SaveMacros()
{
    // With no file name nothing is written, yet both flags are cleared and the editors are
    // re-bound from the table in memory.
    if (!m_file.FileName().isEmpty())
        m_table.save(m_file);
    m_itemChanged = m_tableChanged = false;
    refreshGrid();
    if (RefreshMacroKeys)
        RefreshMacroKeys();
}

void TMacroEdit::done(int result)
{
    askStoreChangedItem();
    m_itemChanged = false;
    // With stored rows the user chooses whether to write them; on No they stay in the table in
    // memory but are neither written nor re-bound. With none the table is written without asking.
    if (m_tableChanged) {
        if (Beep)
            Beep();
        if (kit::messageBox(this, QMessageBox::Question, QStringLiteral("HotKeys changed! Save it?"),
                            QMessageBox::Yes | QMessageBox::No, kit::dialogBoxOffset())
            == QMessageBox::Yes)
            SaveMacros();
    } else {
        SaveMacros();
    }
    m_tableChanged = false;
    QDialog::done(result);
}
