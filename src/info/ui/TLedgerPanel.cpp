/*
 * Combines the chart, a label with the last build's figures and a flash budget spin box. setLedger
 * keeps the rows and loads the stored budget into the box with its signals blocked, so loading
 * never emits budgetChanged. A change by the user goes through the valueChanged handler, which
 * redraws and then emits. Both paths end in showBudget, which rebuilds the chart from m_rows and
 * marks the figures when the last build's flash share is above the budget.
 */
#include "info/ui/TLedgerPanel.h"

#include "info/LedgerChart.h"
#include "info/ui/TLedgerChart.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

TLedgerPanel::TLedgerPanel(QWidget* parent) : QGroupBox(QStringLiteral("Memory over builds"), parent)
{
    setObjectName(QStringLiteral("LedgerGroup"));
    m_chart = new TLedgerChart;
    m_figures = new QLabel;
    m_figures->setObjectName(QStringLiteral("LedgerFigures"));
    m_figures->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_budget = new QSpinBox;
    m_budget->setObjectName(QStringLiteral("FlashBudget"));
    // 0 is displayed as "none" through the special value text, so this range covers "no budget" as
    // well as every share.
    m_budget->setRange(0, 100);
    m_budget->setSuffix(QStringLiteral("%"));
    m_budget->setSpecialValueText(QStringLiteral("none"));
    m_budget->setKeyboardTracking(false); // one write when the user is done typing
    m_budget->setToolTip(QStringLiteral("Warn after a make that takes flash use above this share"));
    auto* budgetLabel = new QLabel(QStringLiteral("Flash budget:"));
    budgetLabel->setBuddy(m_budget);

    auto* row = new QHBoxLayout;
    row->addWidget(m_figures, 1);
    row->addWidget(budgetLabel);
    row->addWidget(m_budget);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chart, 1);
    layout->addLayout(row);

    // The panel is redrawn before the signal goes out, so a listener already sees the new budget
    // line and warning.
    connect(m_budget, &QSpinBox::valueChanged, this, [this](int percent) {
        showBudget(percent);
        emit budgetChanged(percent);
    });
}

void TLedgerPanel::setLedger(const QList<info::LedgerRow>& rows, int budget, int skipped)
{
    m_rows = rows;
    QString text = info::latestFiguresText(rows);
    // The note about passed-over rows is added only when at least one was skipped.
    if (skipped > 0)
        text += QStringLiteral("  (%1 damaged rows passed over)").arg(skipped);
    m_figures->setText(text);
    // Blocking stops setValue from firing the handler, so a load is not reported as a user change.
    // That is also why showBudget has to be called by hand here.
    const QSignalBlocker quiet(m_budget);
    m_budget->setValue(budget);
    showBudget(budget);
}

void TLedgerPanel::showBudget(int budget)
{
    m_chart->setChart(info::ledgerChart(m_rows, budget));
    // The last build above the budget stays visible here, however long ago the warning was.
    const std::optional<double> flash = m_rows.isEmpty() ? std::nullopt : m_rows.last().percent(info::Memory::Flash);
    // A warning needs a budget above 0 and a known flash share strictly above it: with a budget of
    // 80, a share of 80.0 is fine and 80.1 is over. The empty style sheet and tooltip clear an
    // earlier warning.
    const bool over = budget > 0 && flash && *flash > budget;
    m_figures->setStyleSheet(over ? QStringLiteral("color: #C00000; font-weight: bold;") : QString());
    m_figures->setToolTip(over ? info::budgetWarning(*flash, budget) : QString());
}
