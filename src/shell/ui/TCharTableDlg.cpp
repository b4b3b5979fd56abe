/*
 * Shows the 256 codes in a 16×16 grid whose row is the high hex digit and column the low one, so
 * code = row * 16 + col. Moving the current cell rewrites a label with the character and its
 * decimal, hexadecimal and Pascal forms. A double click hands the character to the inserter the
 * owner set with SetInserter; without one, nothing is inserted.
 */
#include "shell/ui/TCharTableDlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Control codes have no picture; show their usual abbreviation.
QString glyph(int code)
{
    // Codes 0 to 31 index this table directly; for example 13 gives "CR".
    static const char* const names[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
                                          "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                          "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    if (code < 32)
        return QLatin1String(names[code]);
    if (code == 32)
        return QStringLiteral("SP");
    if (code == 127)
        return QStringLiteral("DEL");
    // The range 128 to 159 gets its two-digit upper-case hex code instead of a glyph; for example
    // 150 gives "96".
    if (code >= 128 && code < 160)
        return QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
    // Every other code becomes the Unicode character with the same value, which matches Latin-1.
    return QString(QChar(code)); // Latin-1
}
} // namespace

TCharTableDlg::TCharTableDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CharTableDlg"));
    setWindowTitle(QStringLiteral("Char lookup table"));
    auto* lay = new QVBoxLayout(this);
    m_table = new QTableWidget(16, 16, this);
    m_table->setObjectName(QStringLiteral("CharGrid"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList heads;
    for (int i = 0; i < 16; ++i)
        heads << QStringLiteral("%1").arg(i, 1, 16).toUpper();
    m_table->setHorizontalHeaderLabels(heads);
    QStringList rows;
    for (int i = 0; i < 16; ++i)
        rows << QStringLiteral("%1x").arg(i, 1, 16).toUpper();
    m_table->setVerticalHeaderLabels(rows);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setDefaultSectionSize(34);
    m_table->verticalHeader()->setDefaultSectionSize(24);
    QFont f = font();
    f.setPointSize(f.pointSize() + 1);
    for (int code = 0; code < 256; ++code) {
        auto* item = new QTableWidgetItem(glyph(code));
        item->setTextAlignment(Qt::AlignCenter);
        // Cells that show a name instead of a glyph (0 to 32 and 127 to 159) are drawn three
        // points smaller than the rest and in dark grey.
        if (code < 33 || (code >= 127 && code < 160)) {
            QFont small = f;
            small.setPointSize(f.pointSize() - 3);
            item->setFont(small);
            item->setForeground(Qt::darkGray);
        } else {
            item->setFont(f);
        }
        // Each item carries its code as UserRole data besides its grid position.
        item->setData(Qt::UserRole, code);
        m_table->setItem(code / 16, code % 16, item);
    }
    // Sixteen columns of 34 and sixteen rows of 24 pixels, plus a margin.
    m_table->setMinimumSize(34 * 16 + 50, 24 * 16 + 30);
    lay->addWidget(m_table);
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("CharInfo"));
    lay->addWidget(m_info);
    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row, int col) { showCode(row * 16 + col); });
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
        const int code = row * 16 + col;
        // Codes below 32 and 127 are never inserted; 128 to 159 do pass this test.
        if (m_insert && code >= 32 && code != 127)
            m_insert(QString(QChar(code)));
    });
    // The label starts out describing code 65 without moving the grid's current cell.
    showCode(65);
}

void TCharTableDlg::showCode(int code)
{
    // Codes outside 0 to 255 leave the label as it was; when the grid has no current cell, row and
    // column are -1 and the code comes out negative.
    if (code < 0 || code > 255)
        return;
    // %2 is used twice, so the decimal fills both Dec and Pascal; for example 65 gives "Char: A
    // Dec: 65    Hex: $41    Pascal: #65".
    m_info->setText(QStringLiteral("Char: %1    Dec: %2    Hex: $%3    Pascal: #%2")
                        .arg(glyph(code), QString::number(code),
                             QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper()));
}
