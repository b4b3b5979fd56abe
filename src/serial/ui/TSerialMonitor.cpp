/*
 * Builds the monitor dock and runs its data flow. Bytes from SerialLink go into m_text, each newly
 * completed line is offered to ParsePlotLine and its values to m_plot, and a single-shot timer
 * redraws the text view and plotter at most every 50 ms. Storing never stops: Pause only holds
 * back the redraws, and clearing it rebuilds the view from everything kept. The settings row is
 * locked while the link is open or lent to the programmer, and the status label shows either the
 * connection state or the last problem.
 */
#include "serial/ui/TSerialMonitor.h"

#include "kit/AtomicFile.h"
#include "serial/PlotLine.h"
#include "serial/PortSetup.h"
#include "serial/ui/SerialLink.h"
#include "serial/ui/TSerialPlotter.h"
#include "serial/ui/TSerialTextView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace serial {

namespace {

// The view catches up at most this often, so a fast board cannot keep the window from painting.
constexpr int kShowIntervalMs = 50;

QComboBox* comboBox(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    return box;
}

QCheckBox* checkBox(const QString& name, const QString& caption, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// The buddy takes focus when the caption's & shortcut is pressed.
QLabel* label(const QString& caption, QWidget* buddy, QWidget* parent)
{
    auto* l = new QLabel(caption, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

TSerialMonitor::TSerialMonitor(QWidget* parent)
    : QDockWidget(QStringLiteral("Serial monitor"), parent), m_link(new SerialLink(this)),
      m_showTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("SerialMonitor"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(buildSettingsRow());

    m_views = new QTabWidget(body);
    m_views->setObjectName(QStringLiteral("SerialViews"));
    m_view = new TSerialTextView(m_views);
    // The plotter is handed m_plot, the series onReceived() fills.
    m_plotter = new TSerialPlotter(m_plot, m_views);
    m_views->addTab(m_view, QStringLiteral("Monitor"));
    m_views->addTab(m_plotter, QStringLiteral("Plotter"));
    layout->addWidget(m_views, 1);
    layout->addWidget(buildOptionsRow());
    layout->addWidget(buildSendRow());
    m_status = new QLabel(body);
    m_status->setObjectName(QStringLiteral("SerialStatus"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_status);
    setWidget(body);

    // Single-shot and started only when idle, so a burst of arrivals costs one redraw.
    m_showTimer->setSingleShot(true);
    m_showTimer->setInterval(kShowIntervalMs);
    connect(m_showTimer, &QTimer::timeout, this, &TSerialMonitor::showNow);
    connect(m_link, &SerialLink::received, this, &TSerialMonitor::onReceived);
    connect(m_link, &SerialLink::stateChanged, this, &TSerialMonitor::onStateChanged);
    connect(m_link, &SerialLink::problem, this, &TSerialMonitor::showProblem);

    // The save dialog sits behind AskSaveFile; saveReceived() treats an empty function like a
    // cancelled dialog.
    AskSaveFile = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Save received text"), QString(),
                                            QStringLiteral("Text files (*.txt *.log);;All files (*)"));
    };
    refreshPorts();
    // Sets the starting control state: Connect caption, settings enabled, Send disabled.
    onStateChanged(false);
}

QWidget* TSerialMonitor::buildSettingsRow()
{
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    m_portBox = comboBox(QStringLiteral("SerialPortBox"), row);
    m_portBox->setEditable(true); // a port the list does not know (a pseudo-terminal) can be typed
    m_portBox->setMinimumContentsLength(14);
    m_portBox->setToolTip(QStringLiteral("The port: pick one or type its path"));
    auto* refresh = button(QStringLiteral("SerialRefreshBtn"), QStringLiteral("Refresh"), row);
    connect(refresh, &QPushButton::clicked, this, &TSerialMonitor::refreshPorts);
    m_baudBox = comboBox(QStringLiteral("SerialBaudBox"), row);
    m_baudBox->setEditable(true);
    for (int rate : StandardBaudRates())
        m_baudBox->addItem(QString::number(rate));
    m_dataBitsBox = comboBox(QStringLiteral("SerialDataBitsBox"), row);
    for (int bits : {5, 6, 7, 8})
        m_dataBitsBox->addItem(QString::number(bits), bits);
    // Index 3 is 8 data bits.
    m_dataBitsBox->setCurrentIndex(3);
    m_parityBox = comboBox(QStringLiteral("SerialParityBox"), row);
    const std::pair<const char*, QSerialPort::Parity> parities[] = {
        {"None", QSerialPort::NoParity}, {"Even", QSerialPort::EvenParity}, {"Odd", QSerialPort::OddParity},
        {"Mark", QSerialPort::MarkParity}, {"Space", QSerialPort::SpaceParity}};
    for (const auto& [caption, parity] : parities)
        m_parityBox->addItem(QLatin1String(caption), int(parity));
    m_stopBitsBox = comboBox(QStringLiteral("SerialStopBitsBox"), row);
    m_stopBitsBox->addItem(QStringLiteral("1"), int(QSerialPort::OneStop));
    m_stopBitsBox->addItem(QStringLiteral("1.5"), int(QSerialPort::OneAndHalfStop));
    m_stopBitsBox->addItem(QStringLiteral("2"), int(QSerialPort::TwoStop));
    m_connectBtn = button(QStringLiteral("SerialConnectBtn"), QStringLiteral("Connect"), row);
    connect(m_connectBtn, &QPushButton::clicked, this, &TSerialMonitor::toggleConnection);

    h->addWidget(label(QStringLiteral("&Port:"), m_portBox, row));
    h->addWidget(m_portBox, 1);
    h->addWidget(refresh);
    h->addWidget(label(QStringLiteral("&Baud:"), m_baudBox, row));
    h->addWidget(m_baudBox);
    h->addWidget(label(QStringLiteral("Data bits:"), m_dataBitsBox, row));
    h->addWidget(m_dataBitsBox);
    h->addWidget(label(QStringLiteral("Parity:"), m_parityBox, row));
    h->addWidget(m_parityBox);
    h->addWidget(label(QStringLiteral("Stop bits:"), m_stopBitsBox, row));
    h->addWidget(m_stopBitsBox);
    h->addWidget(m_connectBtn);
    return row;
}

QWidget* TSerialMonitor::buildOptionsRow()
{
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    m_stampsBox = checkBox(QStringLiteral("SerialStampsBox"), QStringLiteral("&Time stamps"), row);
    m_hexBox = checkBox(QStringLiteral("SerialHexBox"), QStringLiteral("He&x"), row);
    m_pauseBox = checkBox(QStringLiteral("SerialPauseBox"), QStringLiteral("P&ause"), row);
    m_pauseBox->setToolTip(QStringLiteral("Stops the views; what arrives meanwhile is kept and shown after"));
    auto* clear = button(QStringLiteral("SerialClearBtn"), QStringLiteral("C&lear"), row);
    auto* save = button(QStringLiteral("SerialSaveBtn"), QStringLiteral("&Save..."), row);
    connect(m_stampsBox, &QCheckBox::toggled, this, &TSerialMonitor::applyOptions);
    connect(m_hexBox, &QCheckBox::toggled, this, &TSerialMonitor::applyOptions);
    connect(m_pauseBox, &QCheckBox::toggled, this, &TSerialMonitor::applyOptions);
    connect(clear, &QPushButton::clicked, this, &TSerialMonitor::clearAll);
    connect(save, &QPushButton::clicked, this, &TSerialMonitor::saveReceived);
    h->addWidget(m_stampsBox);
    h->addWidget(m_hexBox);
    h->addWidget(m_pauseBox);
    h->addStretch(1);
    h->addWidget(clear);
    h->addWidget(save);
    return row;
}

QWidget* TSerialMonitor::buildSendRow()
{
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    m_sendLine = new QLineEdit(row);
    m_sendLine->setObjectName(QStringLiteral("SerialSendLine"));
    m_sendLine->setPlaceholderText(QStringLiteral("Text to send (Enter sends, Up/Down: history)"));
    m_sendLine->installEventFilter(this);
    connect(m_sendLine, &QLineEdit::returnPressed, this, &TSerialMonitor::sendLine);
    m_lineEndBox = comboBox(QStringLiteral("SerialLineEndBox"), row);
    m_lineEndBox->addItems(LineEndCaptions());
    m_lineEndBox->setCurrentIndex(int(LineEnd::LF));
    m_lineEndBox->setToolTip(QStringLiteral("Line end added to what is sent"));
    m_sendBtn = button(QStringLiteral("SerialSendBtn"), QStringLiteral("Se&nd"), row);
    connect(m_sendBtn, &QPushButton::clicked, this, &TSerialMonitor::sendLine);
    h->addWidget(m_sendLine, 1);
    h->addWidget(label(QStringLiteral("Line &end:"), m_lineEndBox, row));
    h->addWidget(m_lineEndBox);
    h->addWidget(m_sendBtn);
    return row;
}

void TSerialMonitor::refreshPorts()
{
    const QString current = m_portBox->currentText();
    m_portBox->clear();
    // Each item shows the name with the system's description and carries the bare name as data.
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        QString caption = info.portName();
        if (!info.description().isEmpty())
            caption += QStringLiteral(" (") + info.description() + u')';
        m_portBox->addItem(caption, info.portName());
    }
    // The earlier text is kept: selected when it matches an item's name, else put back as typed
    // text. A caption put back this way still maps to its port in chosenSettings().
    const int found = m_portBox->findData(current);
    if (found >= 0)
        m_portBox->setCurrentIndex(found);
    else
        m_portBox->setEditText(current);
}

void TSerialMonitor::setDefaultBaudRate(int rate)
{
    // Changed only while the port is free; an open or lent connection keeps showing the speed it
    // uses.
    if (!m_link->isOpen() && !m_link->isSuspended())
        m_baudBox->setEditText(QString::number(rate));
}

QString TSerialMonitor::statusText() const { return m_status->text(); }

void TSerialMonitor::takeFocus()
{
    // Focus goes where the next action is: the send line when connected, else the port box.
    if (m_link->isOpen())
        m_sendLine->setFocus();
    else
        m_portBox->setFocus();
}

PortSettings TSerialMonitor::chosenSettings() const
{
    PortSettings s;
    // A port picked from the list carries its name; a typed one is taken as it stands.
    const int index = m_portBox->findText(m_portBox->currentText());
    s.port = index >= 0 ? m_portBox->itemData(index).toString() : m_portBox->currentText().trimmed();
    bool ok = false;
    s.baudRate = m_baudBox->currentText().trimmed().toInt(&ok);
    // Example: "115200 " gives 115200; "fast" or "-5" gives 0, which toggleConnection() rejects
    // with the box's text.
    if (!ok || s.baudRate <= 0)
        s.baudRate = 0;
    s.dataBits = QSerialPort::DataBits(m_dataBitsBox->currentData().toInt());
    s.parity = QSerialPort::Parity(m_parityBox->currentData().toInt());
    s.stopBits = QSerialPort::StopBits(m_stopBitsBox->currentData().toInt());
    return s;
}

void TSerialMonitor::toggleConnection()
{
    // A lent port counts as in use, so Disconnect also cancels taking it back.
    if (m_link->isOpen() || m_link->isSuspended()) {
        m_link->close();
        m_status->setText(QStringLiteral("Disconnected."));
        // close() emits nothing for a suspended link, so the controls are reset here.
        onStateChanged(false);
        return;
    }
    const PortSettings s = chosenSettings();
    if (s.port.isEmpty()) {
        showProblem(QStringLiteral("Choose a port first."));
        return;
    }
    if (s.baudRate <= 0) {
        showProblem(QStringLiteral("\"%1\" is no baud rate.").arg(m_baudBox->currentText()));
        return;
    }
    // On failure problem() has already reported why.
    if (m_link->open(s))
        m_sendLine->setFocus();
}

void TSerialMonitor::onStateChanged(bool open)
{
    // While the port is lent the settings stay locked, since resume() reopens with the same
    // settings.
    const bool busy = open || m_link->isSuspended();
    m_connectBtn->setText(busy ? QStringLiteral("Disconnect") : QStringLiteral("Connect"));
    for (QWidget* w : {static_cast<QWidget*>(m_portBox), static_cast<QWidget*>(m_baudBox),
                       static_cast<QWidget*>(m_dataBitsBox), static_cast<QWidget*>(m_parityBox),
                       static_cast<QWidget*>(m_stopBitsBox)})
        w->setEnabled(!busy);
    // Send needs a truly open port, not a lent one.
    m_sendBtn->setEnabled(open);
    const QString port = m_link->settings().port;
    // On a plain close the status is left as is, so a problem or "Disconnected." stays readable.
    if (open) {
        m_status->setText(QStringLiteral("Connected to %1 at %2 baud.").arg(port).arg(m_link->settings().baudRate));
    } else if (m_link->isSuspended())
        m_status->setText(QStringLiteral("%1 is lent to the device programmer; it is taken back afterwards.").arg(port));
}

void TSerialMonitor::showProblem(const QString& message)
{
    m_status->setText(message);
    // A problem can come with no stateChanged, as when resume() gives up, so the controls are
    // brought in line with the link here.
    onStateChanged(m_link->isOpen());
}

void TSerialMonitor::onReceived(const QByteArray& bytes)
{
    const int completed = m_text.append(bytes, QDateTime::currentMSecsSinceEpoch());
    // The last `completed` kept lines are the new ones; qMax covers more lines completing than are
    // kept. Example: 10000 kept and 3 completed gives indexes 9997 to 9999.
    for (int i = qMax(0, m_text.lineCount() - completed); i < m_text.lineCount(); ++i)
        if (const auto values = ParsePlotLine(LineText(m_text.line(i).bytes)))
            m_plot.add(*values);
    scheduleShow();
}

void TSerialMonitor::scheduleShow()
{
    // While paused nothing is scheduled; applyOptions() redraws when Pause is cleared.
    if (!m_pauseBox->isChecked() && !m_showTimer->isActive())
        m_showTimer->start();
}

void TSerialMonitor::showNow()
{
    // A Pause set after the timer started still holds the redraw back.
    if (m_pauseBox->isChecked())
        return;
    m_view->catchUp(m_text);
    m_plotter->update();
}

void TSerialMonitor::applyOptions()
{
    // The options are applied even while paused, so the view uses them once Pause clears.
    m_view->setOptions({m_stampsBox->isChecked(), m_hexBox->isChecked()});
    if (!m_pauseBox->isChecked()) {
        // A full rebuild, because stamps and hex change every shown line and unpausing must show
        // all that came meanwhile.
        m_view->rebuild(m_text);
        m_plotter->update();
    }
}

void TSerialMonitor::clearAll()
{
    m_text.clear();
    m_plot.clear();
    // Redrawn even when paused, so cleared data does not linger on screen.
    m_view->rebuild(m_text);
    m_plotter->update();
}

void TSerialMonitor::sendLine()
{
    // An empty line still sends its line end, if any; the history ignores it.
    const QString text = m_sendLine->text();
    // The combo's index is cast to LineEnd, relying on LineEndCaptions() listing the choices in
    // enum order.
    if (!m_link->send(EncodeSendLine(text, LineEnd(m_lineEndBox->currentIndex()))))
        return;
    // Only a line that was sent goes into the history and is cleared; on failure the text stays
    // for another try.
    m_history.add(text);
    m_sendLine->clear();
}

void TSerialMonitor::saveReceived()
{
    const QString path = AskSaveFile ? AskSaveFile() : QString();
    if (path.isEmpty())
        return;
    // The kept bytes are written exactly as received, unfinished line included; a failed write
    // shows its message instead.
    if (const Result written = kit::writeFileAtomically(path, m_text.bytes()); !written)
        m_status->setText(written.message);
    else
        m_status->setText(QStringLiteral("Saved to %1.").arg(path));
}

bool TSerialMonitor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_sendLine && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up) {
            m_sendLine->setText(m_history.older(m_sendLine->text()));
            // Consumed so the line edit does not also act on the arrow.
            return true;
        }
        if (key == Qt::Key_Down) {
            m_sendLine->setText(m_history.newer());
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

} // namespace serial
