/*
 * Builds the device choice for a new project. A filter field narrows the offered devices, the list
 * shows the matches, and the clock and baud combos take free text. Every change ends in
 * showProblem, which shows the first invalid entry and enables OK only when there is none; setup
 * then returns the device name, clock and baud. The filter's result holds indices into m_devices,
 * and that is how list rows map back to devices.
 */
#include "projects/ui/TNewDeviceDlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace projects;

namespace {

// The crystals AVR boards are usually fitted with, the baud-friendly ones included.
const QStringList kClocks = {QStringLiteral("1 MHz"),       QStringLiteral("4 MHz"),  QStringLiteral("7.3728 MHz"),
                             QStringLiteral("8 MHz"),       QStringLiteral("11.0592 MHz"), QStringLiteral("12 MHz"),
                             QStringLiteral("14.7456 MHz"), QStringLiteral("16 MHz"), QStringLiteral("18.432 MHz"),
                             QStringLiteral("20 MHz"),      QStringLiteral("32 MHz")};
// These are the offered baud rates; because the combo is editable, any value that parseBaud
// accepts can also be typed.
const QStringList kBauds = {QStringLiteral("1200"),  QStringLiteral("2400"),  QStringLiteral("4800"),
                            QStringLiteral("9600"),  QStringLiteral("19200"), QStringLiteral("38400"),
                            QStringLiteral("57600"), QStringLiteral("115200")};
const QString kDefaultBaud = QStringLiteral("9600");

// Sets the object name and returns the same widget, so that a widget can be created and named in
// one expression.
template <typename T>
T* named(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QComboBox* editableCombo(const char* name, const QStringList& items)
{
    auto* c = named(new QComboBox, name);
    c->setEditable(true);
    // NoInsert keeps typed values out of the drop-down list, but the typed text is still read back
    // as currentText.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    return c;
}

} // namespace

TNewDeviceDlg::TNewDeviceDlg(const std::vector<docs::DeviceInfo>& devices, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NewDeviceDlg"));
    setWindowTitle(QStringLiteral("New Project: device"));
    std::vector<kit::QuickItem> items;
    // Devices that carry a problem are skipped here, so m_devices and the filter items are built
    // in the same order, and an index from the filter addresses m_devices directly.
    for (const docs::DeviceInfo& d : devices) {
        if (!d.problem.isEmpty())
            continue;
        m_devices.push_back(d);
        items.push_back({d.name, d.family, QString()});
    }
    m_filter.setItems(std::move(items));

    m_filterEdit = named(new QLineEdit, "DeviceFilterEdit");
    m_filterEdit->setPlaceholderText(QStringLiteral("type to filter"));
    m_filterEdit->installEventFilter(this);
    // Focus starts in the filter, so the user can begin typing at once.
    m_filterEdit->setFocus();
    m_list = named(new QListWidget, "DeviceList");
    m_list->setMinimumHeight(160);
    m_sizes = named(new QLabel, "DeviceSizes");
    m_sizes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_clock = editableCombo("ClockCombo", kClocks);
    m_baud = editableCombo("BaudCombo", kBauds);
    m_baud->setCurrentText(kDefaultBaud);
    m_problem = named(new QLabel, "SetupProblem");
    m_problem->setStyleSheet(QStringLiteral("color: #b00000;"));

    auto* form = new QFormLayout;
    auto* deviceLabel = new QLabel(QStringLiteral("&Device:"));
    deviceLabel->setBuddy(m_filterEdit);
    form->addRow(deviceLabel, m_filterEdit);
    form->addRow(QString(), m_list);
    form->addRow(QStringLiteral("Memory:"), m_sizes);
    auto* clockLabel = new QLabel(QStringLiteral("&Clock:"));
    clockLabel->setBuddy(m_clock);
    form->addRow(clockLabel, m_clock);
    auto* baudLabel = new QLabel(QStringLiteral("&Serial speed (baud):"));
    baudLabel->setBuddy(m_baud);
    form->addRow(baudLabel, m_baud);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("OKBtn"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TNewDeviceDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(m_problem);
    lay->addWidget(buttons);

    connect(m_filterEdit, &QLineEdit::textChanged, this, &TNewDeviceDlg::applyFilter);
    connect(m_list, &QListWidget::currentRowChanged, this, &TNewDeviceDlg::deviceChanged);
    connect(m_clock, &QComboBox::editTextChanged, this, [this] { showProblem(); });
    // Only user actions mark the clock as touched: picking an entry or typing. A change made
    // through setCurrentText fires editTextChanged but neither of these signals, so the family
    // default can keep replacing an untouched clock.
    connect(m_clock, &QComboBox::activated, this, [this] { m_clockTouched = true; });
    connect(m_clock->lineEdit(), &QLineEdit::textEdited, this, [this] { m_clockTouched = true; });
    connect(m_baud, &QComboBox::editTextChanged, this, [this] { showProblem(); });
    // The first run fills the list and, because no device was chosen before, goes through
    // deviceChanged, which sets the sizes, the clock and the problem text.
    applyFilter();
    resize(420, 420);
}

std::optional<docs::DeviceInfo> TNewDeviceDlg::chosenDevice() const
{
    const int row = m_list->currentRow();
    // The row indexes the filter's result, not m_devices; a row of -1, or one past the end of the
    // result, gives no device.
    if (row < 0 || row >= int(m_filter.result().size()))
        return std::nullopt;
    return m_devices[size_t(m_filter.result()[size_t(row)])];
}

std::optional<DeviceSetup> TNewDeviceDlg::setup() const
{
    const std::optional<docs::DeviceInfo> device = chosenDevice();
    const std::optional<qint64> clock = parseClock(m_clock->currentText());
    const std::optional<qint64> baud = parseBaud(m_baud->currentText());
    // All three entries must be valid; a clock text that parseClock rejects, for example, makes
    // the whole setup empty.
    if (!device || !clock || !baud)
        return std::nullopt;
    return DeviceSetup{device->name, *clock, *baud};
}

void TNewDeviceDlg::applyFilter()
{
    // The name chosen before refiltering is used below to decide whether the device really
    // changed.
    const QString before = chosenDevice() ? chosenDevice()->name : QString();
    const std::vector<int>& shown = m_filter.filter(m_filterEdit->text().trimmed());
    {
        // Signals are blocked while the list is rebuilt, so deviceChanged does not run for every
        // intermediate row; it runs at most once, afterwards.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        for (int i : shown)
            m_list->addItem(m_devices[size_t(i)].name + QStringLiteral("  (") + m_devices[size_t(i)].family + QLatin1Char(')'));
        // The best match is chosen, as the user expects after typing part of a name.
        m_list->setCurrentRow(shown.empty() ? -1 : 0);
    }
    // When the same device is still chosen after the filter changes, only the problem text is
    // refreshed; otherwise the sizes and the clock follow the new choice.
    if (before.isEmpty() || !chosenDevice() || chosenDevice()->name != before)
        deviceChanged();
    else
        showProblem();
}

void TNewDeviceDlg::deviceChanged()
{
    const std::optional<docs::DeviceInfo> device = chosenDevice();
    m_sizes->setText(device ? docs::sizesText(*device) : QString());
    // An untouched clock follows the family's usual one (XMega boards run faster).
    if (device && device->family != m_family) {
        // m_family is updated even when the clock has been touched, so the default clock is
        // considered again only when the family next changes.
        m_family = device->family;
        if (!m_clockTouched)
            m_clock->setCurrentText(clockText(defaultClockFor(device->name)));
    }
    showProblem();
}

QString TNewDeviceDlg::problem() const
{
    // The checks run in this order and only the first failure is reported, so a missing device
    // hides any clock or baud error.
    if (m_devices.empty())
        return QStringLiteral("The compiler describes no devices.");
    if (!chosenDevice())
        return QStringLiteral("No device matches \"") + m_filterEdit->text() + QLatin1Char('"');
    if (!parseClock(m_clock->currentText()))
        return QStringLiteral("Clock: a frequency from 1 kHz to 100 MHz, such as \"16 MHz\" or \"7372800\"");
    if (!parseBaud(m_baud->currentText()))
        return QStringLiteral("Serial speed: a whole number of baud, such as 9600");
    return {};
}

void TNewDeviceDlg::showProblem()
{
    const QString why = problem();
    m_problem->setText(why);
    // OK is enabled exactly when there is no problem text.
    m_ok->setEnabled(why.isEmpty());
}

void TNewDeviceDlg::accept()
{
    // Enter and the OK button both end here, and the dialog closes only when setup yields a
    // complete choice.
    if (setup())
        QDialog::accept();
}

bool TNewDeviceDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Up and Down in the filter move through the list, so the keyboard never has to leave it.
    if (watched == m_filterEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // These keys move the list rows while the focus stays in the filter field.
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            // The same key event goes to the list; returning true keeps the line edit from also
            // handling it.
            QCoreApplication::sendEvent(m_list, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
