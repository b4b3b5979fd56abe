#pragma once
// "Project information": the figures of the last build of the current slot's project, shown as
// the logic layer wrote them (info::ProjectInfoView). "Functions" and "Variables" ask the owner
// for the two lists.
#include "info/ProjectInfoView.h"

#include <QDialog>
#include <QHash>
#include <initializer_list>
#include <utility>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QTableWidget;
class TLedgerPanel;

class TInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit TInfoDlg(QWidget* parent = nullptr);

    void setView(const info::ProjectInfoView& view);
    // The project's device as its description states it: name, then flash, RAM and EEPROM sizes.
    void setDevice(const QString& name, const QString& flash, const QString& ram, const QString& eeprom);

    // The value label of a figure by its object name ("FlashAvail", "EEpromUsedPct", "Uart1Err").
    QLabel* valueLabel(const QString& name) const { return m_values.value(name); }
    QTableWidget* sectionGrid() const { return m_sections; }
    // Memory use over builds and the flash budget.
    TLedgerPanel* ledgerPanel() const { return m_ledger; }

signals:
    void functionsRequested();
    void variablesRequested();

private:
    QLabel* addValue(QGridLayout* grid, int row, int column, const QString& name);
    // A group of caption and value rows; `captions` (optional) gets the caption labels.
    QGroupBox* makeCaptionGroup(const QString& title, std::initializer_list<std::pair<const char*, const char*>> rows,
                                QLabel** captions = nullptr);
    QGroupBox* makeFlashGroup();
    QGroupBox* makeMemoryGroup(const QString& title, const QString& prefix);
    QGroupBox* makeUartGroup(const QString& title, const QString& prefix, int ports);
    QGroupBox* makeDmaGroup();
    void setMemory(const QString& prefix, const info::MemoryTexts& m);
    void setText(const QString& name, const QString& text);

    QHash<QString, QLabel*> m_values;
    QGroupBox* m_flash = nullptr;
    QTableWidget* m_sections = nullptr;
    TLedgerPanel* m_ledger = nullptr;
    QGroupBox* m_externalRam = nullptr;
    QGroupBox* m_avrUarts = nullptr;
    QGroupBox* m_xmegaUarts = nullptr;
    QGroupBox* m_dma = nullptr;
    QLabel* m_periph2Caption = nullptr;
    QLabel* m_periph4Caption = nullptr;
    QCheckBox* m_dmaBoxes[4] = {};
};
