#pragma once
// The dockable "Serial monitor": port, speed and frame settings, connect/disconnect, what the
// board prints as text ("Monitor") and as curves ("Plotter"), time stamps, hex view, pause, clear,
// save, and a send line with history and the line end to add.
#include "serial/PlotSeries.h"
#include "serial/ReceivedText.h"
#include "serial/SendLine.h"

#include <QDockWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace serial {

class SerialLink;
class TSerialPlotter;
class TSerialTextView;
struct PortSettings;

class TSerialMonitor : public QDockWidget {
    Q_OBJECT
public:
    explicit TSerialMonitor(QWidget* parent = nullptr);

    SerialLink& link() const { return *m_link; }
    const ReceivedText& received() const { return m_text; }
    const PlotSeries& plot() const { return m_plot; }
    TSerialTextView* textView() const { return m_view; }
    TSerialPlotter* plotter() const { return m_plotter; }
    SendHistory& history() { return m_history; }

    // Fills the port list again, keeping the port chosen (or typed) if any.
    void refreshPorts();
    // The speed offered when not connected (the project's).
    void setDefaultBaudRate(int rate);
    // The line shown under the controls: errors and what the link is doing.
    QString statusText() const;
    // Keys go to the port choice when not connected, else to the send line.
    void takeFocus();

    // Asks where to save the received bytes; tests answer instead of a file dialog.
    std::function<QString()> AskSaveFile;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSettingsRow();
    QWidget* buildOptionsRow();
    QWidget* buildSendRow();
    PortSettings chosenSettings() const;
    void toggleConnection();
    void onReceived(const QByteArray& bytes);
    void onStateChanged(bool open);
    void showProblem(const QString& message);
    void sendLine();
    void saveReceived();
    void clearAll();
    void scheduleShow();
    void showNow();
    void applyOptions();

    SerialLink* m_link;
    ReceivedText m_text;
    PlotSeries m_plot;
    SendHistory m_history;
    QComboBox* m_portBox;
    QComboBox* m_baudBox;
    QComboBox* m_dataBitsBox;
    QComboBox* m_parityBox;
    QComboBox* m_stopBitsBox;
    QPushButton* m_connectBtn;
    QTabWidget* m_views;
    TSerialTextView* m_view;
    TSerialPlotter* m_plotter;
    QCheckBox* m_stampsBox;
    QCheckBox* m_hexBox;
    QCheckBox* m_pauseBox;
    QLineEdit* m_sendLine;
    QComboBox* m_lineEndBox;
    QPushButton* m_sendBtn;
    QLabel* m_status;
    QTimer* m_showTimer;
};

} // namespace serial
