#pragma once
// The memory ledger as lines over builds: flash, RAM and EEPROM, with the flash budget as a
// dashed line. It only paints what info::ledgerChart worked out.
#include "info/LedgerChart.h"

#include <QWidget>

class TLedgerChart : public QWidget {
    Q_OBJECT
public:
    explicit TLedgerChart(QWidget* parent = nullptr);

    void setChart(const info::LedgerChart& chart);
    const info::LedgerChart& chart() const { return m_chart; }

    QSize sizeHint() const override { return {600, 170}; }
    QSize minimumSizeHint() const override { return {240, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    info::LedgerChart m_chart;
};
