#pragma once
// The memory ledger in the project information: the chart over builds, the figures of the last
// build and the flash budget, which the owner stores in the project file.
#include "info/BuildLedger.h"

#include <QGroupBox>

class QLabel;
class QSpinBox;
class TLedgerChart;

class TLedgerPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TLedgerPanel(QWidget* parent = nullptr);

    // Rows of the ledger (file order), the budget in per cent (0 = none), malformed rows skipped.
    void setLedger(const QList<info::LedgerRow>& rows, int budget, int skipped = 0);

    TLedgerChart* chart() const { return m_chart; }
    QSpinBox* budgetBox() const { return m_budget; }
    QLabel* figuresLabel() const { return m_figures; }

signals:
    void budgetChanged(int percent);

private:
    void showBudget(int budget);

    TLedgerChart* m_chart;
    QLabel* m_figures;
    QSpinBox* m_budget;
    QList<info::LedgerRow> m_rows;
};
