/*
 * Shows text lines in a single-selection monospace list and prints them from a context-menu
 * action. print asks for a printer through the print dialog, and printTo then lays the list's
 * current lines out on it page by page, each preceded by two blanks.
 */
#include "kit/ui/TListDialog.h"

#include <QAction>
#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

TListDialog::TListDialog(QWidget* parent) : QDialog(parent), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("TListDialog"));
    m_list->setObjectName(QStringLiteral("ListBox"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFont(QFont(QStringLiteral("Courier New"), 10));
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The action belongs to the list; with ActionsContextMenu a right click shows it as the only
    // menu entry.
    auto* printAction = new QAction(QStringLiteral("print"), m_list);
    printAction->setObjectName(QStringLiteral("PrintItem"));
    connect(printAction, &QAction::triggered, this, &TListDialog::print);
    m_list->addAction(printAction);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    resize(520, 420);
}

void TListDialog::setLines(const QStringList& lines)
{
    m_list->clear();
    m_list->addItems(lines);
}

QStringList TListDialog::lines() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

bool TListDialog::printTo(QPrinter& printer) const
{
    printer.setDocName(m_printTitle);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QFont font(QStringLiteral("Courier New"), 9);
    font.setStyleHint(QFont::Monospace);
    painter.setFont(font);
    const QFontMetrics fm(painter.font(), painter.device());
    // Page size is taken from the painter's viewport on the printer, so lines are placed in device
    // units.
    const QRect page = painter.viewport();
    const int lineHeight = fm.lineSpacing();
    // y is a baseline; starting at the ascent puts the top of the first line at the top of the
    // page.
    int y = fm.ascent();
    for (const QString& line : lines()) {
        // A new page starts when the line's descent would pass the bottom: with ascent 10, descent
        // 3, spacing 14 and height 100, baselines 10 to 94 fit (94+3=97) and the next, 108, goes
        // to a new page.
        if (y + fm.descent() > page.height()) {
            printer.newPage();
            y = fm.ascent();
        }
        painter.drawText(0, y, QStringLiteral("  ") + line);
        y += lineHeight;
    }
    // Reports whether painting ended well; print ignores this result.
    return painter.end();
}

void TListDialog::print()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printTo(printer);
}
