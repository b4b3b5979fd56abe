/*
 * Lays out the "Project information" dialog in three columns of group boxes above the ledger panel
 * and the button row. Every value label gets its figure's name as object name and is registered in
 * m_values under that name; setView, setMemory and setDevice fill the labels by name, and setText
 * skips names that were never registered. Both UART groups, the XMEGA-only clock rows and the DMA
 * group are created up front, and setView shows or hides them according to the view's xmega flag.
 * Functions and Variables only emit signals; the owner supplies the lists.
 */
#include "info/ui/TInfoDlg.h"

#include "info/ui/TLedgerPanel.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Background for a UART error label whose view marks it as a warning.
const QColor kWarnBack(0xFF, 0x00, 0xFF); // fuchsia

// A caption label in a grid cell; unlike value labels, captions are not registered in m_values.
QLabel* caption(QGridLayout* grid, int row, int column, const QString& text)
{
    auto* l = new QLabel(text);
    grid->addWidget(l, row, column);
    return l;
}

} // namespace

TInfoDlg::TInfoDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InfoDlg"));
    setWindowTitle(QStringLiteral("Project information"));
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));

    auto* left = new QVBoxLayout;
    // The flash group gets stretch 1, so its section table takes the spare height of the left
    // column.
    left->addWidget(makeFlashGroup(), 1);
    left->addWidget(makeCaptionGroup(QStringLiteral("History"), {{"created", "Created"},
                                                                 {"last compile", "LastCompile"},
                                                                 {"project build", "Build"}}));

    auto* right = new QVBoxLayout;
    right->addWidget(makeCaptionGroup(QStringLiteral("Register used [DATA]"), {{"System uses:", "RegSystem"},
                                                                               {"Available:", "RegAvail"},
                                                                               {"Used:", "RegUsed"}}));
    right->addWidget(makeMemoryGroup(QStringLiteral("Internal EEprom used [EEPROM]"), QStringLiteral("EEprom")));
    right->addWidget(makeMemoryGroup(QStringLiteral("Internal RAM used [IDATA]"), QStringLiteral("IRam")));
    // Kept as a member so setView can hide external RAM when the view says to.
    m_externalRam = makeMemoryGroup(QStringLiteral("External RAM used [XDATA]"), QStringLiteral("XRam"));
    right->addWidget(m_externalRam);
    right->addStretch(1);

    auto* third = new QVBoxLayout;
    third->addWidget(makeCaptionGroup(QStringLiteral("Device"), {{"Device:", "DeviceName"},
                                                                 {"Flash:", "DeviceFlash"},
                                                                 {"RAM:", "DeviceRam"},
                                                                 {"EEPROM:", "DeviceEeprom"}}));
    // makeCaptionGroup writes one caption per row here, so the array must have at least as many
    // entries as the Clock group has rows (3).
    QLabel* clockCaptions[3] = {};
    third->addWidget(makeCaptionGroup(QStringLiteral("Clock"), {{"ProcClock:", "ProcClock"},
                                                                {"PeriphClock2:", "PeriphClock2"},
                                                                {"PeriphClock4:", "PeriphClock4"}},
                                      clockCaptions));
    // Rows 1 and 2 are the two peripheral clocks, hidden together with their values for non-XMEGA
    // devices.
    m_periph2Caption = clockCaptions[1];
    m_periph4Caption = clockCaptions[2];
    // Both UART groups are added, 4 ports for "Uart" and 8 for "XUart"; setView shows exactly one
    // of them.
    m_avrUarts = makeUartGroup(QStringLiteral("UARTs"), QStringLiteral("Uart"), 4);
    m_xmegaUarts = makeUartGroup(QStringLiteral("UARTs"), QStringLiteral("XUart"), 8);
    third->addWidget(m_avrUarts);
    third->addWidget(m_xmegaUarts);
    third->addWidget(makeDmaGroup());
    third->addStretch(1);

    auto* columns = new QHBoxLayout;
    // The columns share the width 3:2:2.
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    columns->addLayout(third, 2);

    auto* buttons = new QDialogButtonBox;
    QPushButton* functions = buttons->addButton(QStringLiteral("Functions"), QDialogButtonBox::ActionRole);
    functions->setObjectName(QStringLiteral("FunctionsBtn"));
    QPushButton* variables = buttons->addButton(QStringLiteral("Variables"), QDialogButtonBox::ActionRole);
    variables->setObjectName(QStringLiteral("VariablesBtn"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("CloseBtn"));
    connect(functions, &QPushButton::clicked, this, &TInfoDlg::functionsRequested);
    connect(variables, &QPushButton::clicked, this, &TInfoDlg::variablesRequested);
    // The Close button has the reject role, so it closes the dialog through rejected(); Functions
    // and Variables leave it open.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    // The ledger panel spans the full width between the columns and the buttons.
    m_ledger = new TLedgerPanel;
    layout->addWidget(m_ledger);
    layout->addWidget(buttons);
    resize(860, 720);
}

QLabel* TInfoDlg::addValue(QGridLayout* grid, int row, int column, const QString& name)
{
    auto* l = new QLabel;
    l->setObjectName(name);
    // Values are right-aligned and selectable so they can be copied; makeUartGroup left-aligns its
    // port labels afterwards.
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(l, row, column);
    // The object name is also the lookup key for valueLabel and setText; a repeated name would
    // replace the earlier entry.
    m_values.insert(name, l);
    return l;
}

QGroupBox* TInfoDlg::makeCaptionGroup(const QString& title, std::initializer_list<std::pair<const char*, const char*>> rows,
                                      QLabel** captions)
{
    auto* box = new QGroupBox(title);
    auto* grid = new QGridLayout(box);
    int row = 0;
    for (const auto& [text, name] : rows) {
        QLabel* l = caption(grid, row, 0, QLatin1String(text));
        // captions is indexed by row number, starting at 0.
        if (captions)
            captions[row] = l;
        addValue(grid, row++, 1, QLatin1String(name));
    }
    return box;
}

QGroupBox* TInfoDlg::makeFlashGroup()
{
    m_flash = new QGroupBox(QStringLiteral("Flash used "));
    m_flash->setObjectName(QStringLiteral("FlashGroup"));
    auto* grid = new QGridLayout(m_flash);
    const char* rows[][2] = {{"Available:", "Avail"}, {"Used:", "Used"}, {"Free:", "Free"}};
    // Column c uses grid columns 2c and 2c+1; for c = 1 the caption "Used:" sits in column 2, with
    // "FlashUsed" (row 0) and "FlashUsedKb" (row 1) in column 3.
    for (int c = 0; c < 3; ++c) {
        caption(grid, 0, c * 2, QLatin1String(rows[c][0]));
        addValue(grid, 0, c * 2 + 1, QStringLiteral("Flash") + QLatin1String(rows[c][1]));
        addValue(grid, 1, c * 2 + 1, QStringLiteral("Flash%1Kb").arg(QLatin1String(rows[c][1])));
    }
    // Percentages exist only for Used and Free, in the value columns 3 and 5 of row 2.
    addValue(grid, 2, 3, QStringLiteral("FlashUsedPct"));
    addValue(grid, 2, 5, QStringLiteral("FlashFreePct"));

    m_sections = new QTableWidget(0, 4);
    m_sections->setObjectName(QStringLiteral("SectionGrid"));
    m_sections->setHorizontalHeaderLabels({QStringLiteral("Section"), QStringLiteral("Start"), QStringLiteral("End"),
                                           QStringLiteral("Bytes")});
    m_sections->verticalHeader()->hide();
    m_sections->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sections->setSelectionMode(QAbstractItemView::NoSelection);
    m_sections->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Every column but "Section" stretches, and "Section" is sized to its text.
    m_sections->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_sections->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Rows are set to the fixed font's height plus 4 pixels.
    m_sections->verticalHeader()->setDefaultSectionSize(m_sections->fontMetrics().height() + 4);
    // The table spans all 6 columns in row 3, and only that row stretches.
    grid->addWidget(m_sections, 3, 0, 1, 6);
    grid->setRowStretch(3, 1);
    return m_flash;
}

QGroupBox* TInfoDlg::makeMemoryGroup(const QString& title, const QString& prefix)
{
    auto* box = new QGroupBox(title);
    box->setObjectName(prefix + QStringLiteral("Group"));
    auto* grid = new QGridLayout(box);
    const char* rows[][2] = {{"Size:", "Size"}, {"Used:", "Used"}, {"Free:", "Free"}};
    for (int r = 0; r < 3; ++r) {
        caption(grid, r, 0, QLatin1String(rows[r][0]));
        // Names are prefix, row and form, e.g. "IRamUsedHex", matching the keys setMemory writes.
        addValue(grid, r, 1, prefix + QLatin1String(rows[r][1]) + QStringLiteral("Hex"));
        addValue(grid, r, 2, prefix + QLatin1String(rows[r][1]) + QStringLiteral("Dec"));
        // Size has no percentage, so "SizePct" is never created.
        if (r > 0)
            addValue(grid, r, 3, prefix + QLatin1String(rows[r][1]) + QStringLiteral("Pct"));
    }
    return box;
}

QGroupBox* TInfoDlg::makeUartGroup(const QString& title, const QString& prefix, int ports)
{
    auto* box = new QGroupBox(title);
    box->setObjectName(prefix + QStringLiteral("Group"));
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < ports; ++i) {
        // Port i gets "<prefix><i>Label" and "<prefix><i>Rate", e.g. "Uart2Rate".
        QLabel* label = addValue(grid, i, 0, prefix + QString::number(i) + QStringLiteral("Label"));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        addValue(grid, i, 1, prefix + QString::number(i) + QStringLiteral("Rate"));
        // Only the "Uart" group has error labels; for "XUart" valueLabel finds no "Err" label and
        // setView skips the error text.
        if (prefix == QLatin1String("Uart"))
            addValue(grid, i, 2, prefix + QString::number(i) + QStringLiteral("Err"));
    }
    return box;
}

QGroupBox* TInfoDlg::makeDmaGroup()
{
    m_dma = new QGroupBox(QStringLiteral("DMA chans"));
    m_dma->setObjectName(QStringLiteral("DmaGroup"));
    auto* row = new QHBoxLayout(m_dma);
    for (int i = 0; i < 4; ++i) {
        m_dmaBoxes[i] = new QCheckBox(QString::number(i));
        m_dmaBoxes[i]->setObjectName(QStringLiteral("Dma%1").arg(i));
        // Passing mouse events through, together with NoFocus, keeps both clicks and keys from
        // toggling the boxes.
        m_dmaBoxes[i]->setAttribute(Qt::WA_TransparentForMouseEvents); // shows, does not edit
        m_dmaBoxes[i]->setFocusPolicy(Qt::NoFocus);
        row->addWidget(m_dmaBoxes[i]);
    }
    return m_dma;
}

void TInfoDlg::setText(const QString& name, const QString& text)
{
    // An unknown name is skipped without a message, since QHash::value yields nullptr.
    if (QLabel* l = m_values.value(name))
        l->setText(text);
}

void TInfoDlg::setMemory(const QString& prefix, const info::MemoryTexts& m)
{
    setText(prefix + QStringLiteral("SizeHex"), m.sizeHex);
    setText(prefix + QStringLiteral("SizeDec"), m.sizeDec);
    setText(prefix + QStringLiteral("UsedHex"), m.usedHex);
    setText(prefix + QStringLiteral("UsedDec"), m.usedDec);
    setText(prefix + QStringLiteral("UsedPct"), m.usedPercent);
    setText(prefix + QStringLiteral("FreeHex"), m.freeHex);
    setText(prefix + QStringLiteral("FreeDec"), m.freeDec);
    setText(prefix + QStringLiteral("FreePct"), m.freePercent);
}

void TInfoDlg::setDevice(const QString& name, const QString& flash, const QString& ram, const QString& eeprom)
{
    setText(QStringLiteral("DeviceName"), name);
    setText(QStringLiteral("DeviceFlash"), flash);
    setText(QStringLiteral("DeviceRam"), ram);
    setText(QStringLiteral("DeviceEeprom"), eeprom);
}

void TInfoDlg::setView(const info::ProjectInfoView& v)
{
    setWindowTitle(v.caption);
    setText(QStringLiteral("Created"), v.created);
    setText(QStringLiteral("LastCompile"), v.lastCompile);
    setText(QStringLiteral("Build"), v.build);

    m_flash->setTitle(v.flashTitle);
    setText(QStringLiteral("FlashAvail"), v.flashAvailable);
    setText(QStringLiteral("FlashUsed"), v.flashUsed);
    setText(QStringLiteral("FlashFree"), v.flashFree);
    setText(QStringLiteral("FlashAvailKb"), v.flashAvailableKb);
    setText(QStringLiteral("FlashUsedKb"), v.flashUsedKb);
    setText(QStringLiteral("FlashFreeKb"), v.flashFreeKb);
    setText(QStringLiteral("FlashUsedPct"), v.flashUsedPercent);
    setText(QStringLiteral("FlashFreePct"), v.flashFreePercent);
    // setRowCount drops the rows of an earlier view; the table takes ownership of each new item.
    m_sections->setRowCount(int(v.sectionRows.size()));
    for (int r = 0; r < int(v.sectionRows.size()); ++r) {
        for (int c = 0; c < 4; ++c) {
            // value(c) gives an empty cell for a row with fewer than four entries.
            auto* item = new QTableWidgetItem(v.sectionRows.at(r).value(c));
            // Start, End and Bytes are right-aligned; the section name stays left.
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_sections->setItem(r, c, item);
        }
    }

    setText(QStringLiteral("RegSystem"), v.registersSystem);
    setText(QStringLiteral("RegAvail"), v.registersAvailable);
    setText(QStringLiteral("RegUsed"), v.registersUsed);
    setMemory(QStringLiteral("EEprom"), v.eeprom);
    setMemory(QStringLiteral("IRam"), v.internalRam);
    setMemory(QStringLiteral("XRam"), v.externalRam);
    m_externalRam->setVisible(v.showExternalRam);

    setText(QStringLiteral("ProcClock"), v.clock);
    setText(QStringLiteral("PeriphClock2"), v.periphClock2);
    setText(QStringLiteral("PeriphClock4"), v.periphClock4);
    // The two peripheral clock captions and their values are shown only for XMEGA devices.
    for (QWidget* w : {static_cast<QWidget*>(m_periph2Caption), static_cast<QWidget*>(m_periph4Caption),
                       static_cast<QWidget*>(valueLabel(QStringLiteral("PeriphClock2"))),
                       static_cast<QWidget*>(valueLabel(QStringLiteral("PeriphClock4")))})
        w->setVisible(v.xmega);

    m_avrUarts->setVisible(!v.xmega);
    m_xmegaUarts->setVisible(v.xmega);
    m_dma->setVisible(v.xmega);
    // The view's UART texts go into whichever group is visible; indices beyond its 4 or 8 ports
    // match no label and are skipped.
    const QString prefix = v.xmega ? QStringLiteral("XUart") : QStringLiteral("Uart");
    for (int i = 0; i < int(v.uarts.size()); ++i) {
        const info::UartText& u = v.uarts.at(i);
        setText(prefix + QString::number(i) + QStringLiteral("Label"), u.label);
        setText(prefix + QString::number(i) + QStringLiteral("Rate"), u.rate);
        if (QLabel* err = valueLabel(prefix + QString::number(i) + QStringLiteral("Err"))) {
            err->setText(u.error);
            QPalette p = err->palette();
            // The colour is always set, but autoFillBackground paints it only when u.warn is set.
            p.setColor(QPalette::Window, kWarnBack);
            err->setPalette(p);
            err->setAutoFillBackground(u.warn);
        }
    }
    // dmaUsed is read at indices 0 to 3, one per check box.
    for (int i = 0; i < 4; ++i)
        m_dmaBoxes[i]->setChecked(v.dmaUsed[size_t(i)]);
}
