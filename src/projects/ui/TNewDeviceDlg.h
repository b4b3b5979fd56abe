#pragma once
// "New Project" asks what the project runs on: the device (from the compiler's device
// descriptions, narrowed as the user types), the processor clock and the serial speed. The
// chosen device's flash, RAM and EEPROM sizes are shown beside the list.
#include "docs/DeviceFiles.h"
#include "kit/QuickFilter.h"
#include "projects/DeviceSetup.h"

#include <QDialog>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TNewDeviceDlg : public QDialog {
    Q_OBJECT
public:
    // Only the good descriptions of `devices` are offered.
    explicit TNewDeviceDlg(const std::vector<docs::DeviceInfo>& devices, QWidget* parent = nullptr);

    // What the user chose; nothing while the entries are not all valid.
    std::optional<projects::DeviceSetup> setup() const;
    // The device shown as chosen; nothing when the filter leaves none.
    std::optional<docs::DeviceInfo> chosenDevice() const;

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFilter();
    void deviceChanged();
    void showProblem();
    QString problem() const;

    std::vector<docs::DeviceInfo> m_devices;
    kit::QuickFilter m_filter;
    QString m_family; // of the device chosen last, to follow its default clock
    bool m_clockTouched = false;

    QLineEdit* m_filterEdit = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_sizes = nullptr;
    QComboBox* m_clock = nullptr;
    QComboBox* m_baud = nullptr;
    QLabel* m_problem = nullptr;
    QPushButton* m_ok = nullptr;
};
