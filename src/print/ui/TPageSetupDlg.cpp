/*
 * Builds the page setup dialog and moves values between its widgets and a PrintSetup. LoadFrom
 * keeps the setup pointer and copies its margins into m_conv, which serves only for unit
 * conversion: the fields show m_conv's values in the unit chosen in the combo box, and a unit
 * change reads the fields back before switching. Apply writes the widgets into the setup, while
 * the printer font size is written into the setup as soon as its controls change, and "default
 * values" resets the setup directly. The copies count is checked whenever its box loses focus.
 */
#include "print/ui/TPageSetupDlg.h"

#include "print/ui/HeaderFooterPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace print;

namespace {

// One caption per margin field, in TPrintMargins::Field order; each row pairs kCaptions[f] with
// m_fields[f].
const char* const kCaptions[TPrintMargins::FieldCount] = {
    "Left", "Right", "Top", "Bottom", "Gutter", "Header", "Footer",
    "Header/footer left indent", "Header/footer right indent", "Header/footer internal margin"};

// Up to 15 significant digits without group separators, so parseDistance can read the text back;
// 1234.5 shows as "1234.5", not "1,234.5".
QString formatDistance(double v)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(v, 'g', 15);
}

bool parseDistance(const QString& text, double* out)
{
    bool ok = false;
    // The current locale is tried first and the C locale second, so "2.5" is still accepted where
    // the decimal sign is a comma. On failure *out is left untouched.
    double v = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        v = text.trimmed().toDouble(&ok);
    if (ok)
        *out = v;
    return ok;
}

} // namespace

TPageSetupDlg::TPageSetupDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TPageSetupDlg"));
    setWindowTitle(QStringLiteral("Nordax QUARN Printer Page Setup"));
    m_tabs = new QTabWidget(this);
    // A doubled ampersand shows a literal "&" in a Qt tab label instead of marking a shortcut.
    m_tabs->addTab(buildMarginsPage(), QStringLiteral("Margins && Options"));
    m_hfPage = new HeaderFooterPage(this);
    m_tabs->addTab(m_hfPage, QStringLiteral("Header && Footer"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CancelBtn"));
    // A reset-role button does not close the dialog; it only runs setDefaults.
    QPushButton* defaults = buttons->addButton(QStringLiteral("default values"), QDialogButtonBox::ResetRole);
    defaults->setObjectName(QStringLiteral("DefaultBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(defaults, &QPushButton::clicked, this, &TPageSetupDlg::setDefaults);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
    // No setup is loaded yet, so this only shows 10, disabled, with "default" ticked.
    SetPrinterFontSize(-1);
}

QWidget* TPageSetupDlg::buildMarginsPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);

    auto* margins = new QGroupBox(QStringLiteral("Margins"), page);
    auto* form = new QFormLayout(margins);
    m_units = new QComboBox(margins);
    m_units->setObjectName(QStringLiteral("CBUnits"));
    m_units->addItems({QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("Inches"),
                       QStringLiteral("Thousandths Of Inches")});
    form->addRow(QStringLiteral("Units"), m_units);
    for (int f = 0; f < TPrintMargins::FieldCount; ++f) {
        m_fields[f] = new QLineEdit(margins);
        // Object names are "Edit" followed by the field's name.
        m_fields[f]->setObjectName(QStringLiteral("Edit") + QLatin1String(TPrintMargins::fieldName(TPrintMargins::Field(f))));
        form->addRow(QLatin1String(kCaptions[f]), m_fields[f]);
    }
    m_mirror = new QCheckBox(QStringLiteral("Mirror margins"), margins);
    form->addRow(m_mirror);
    grid->addWidget(margins, 0, 0, 2, 1);

    auto* options = new QGroupBox(QStringLiteral("Options"), page);
    auto* optLayout = new QVBoxLayout(options);
    m_lineNumbers = new QCheckBox(QStringLiteral("Line numbers"), options);
    m_numbersInMargin = new QCheckBox(QStringLiteral("Print line numbers in margin"), options);
    m_highlight = new QCheckBox(QStringLiteral("Syntax print"), options);
    m_colors = new QCheckBox(QStringLiteral("Use colors"), options);
    m_wrap = new QCheckBox(QStringLiteral("Wrap lines"), options);
    for (QCheckBox* c : {m_lineNumbers, m_numbersInMargin, m_highlight, m_colors, m_wrap})
        optLayout->addWidget(c);
    // "Use colors" applies only to syntax printing, so it is enabled only while that is ticked.
    connect(m_highlight, &QCheckBox::toggled, m_colors, &QWidget::setEnabled);

    auto* copiesRow = new QFormLayout;
    m_copies = new QSpinBox(options);
    m_copies->setObjectName(QStringLiteral("EditCopies"));
    // Apply also clamps the value into 1..100.
    m_copies->setRange(0, 9999); // out-of-range counts are refused with a message on leaving
    m_copies->installEventFilter(this);
    copiesRow->addRow(QStringLiteral("Copies"), m_copies);
    m_fontSize = new QSpinBox(options);
    m_fontSize->setObjectName(QStringLiteral("EditPrnFontSize"));
    m_fontSize->setRange(6, 11);
    m_fontSize->setValue(10);
    // The spin box's inner line edit is made read-only, so the value changes only by the arrows
    // and stays within 6..11.
    m_fontSize->findChild<QLineEdit*>()->setReadOnly(true); // arrows only
    m_fontDefault = new QCheckBox(QStringLiteral("default"), options);
    m_fontDefault->setObjectName(QStringLiteral("PrnFontDefaultBox"));
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(m_fontSize);
    sizeRow->addWidget(m_fontDefault);
    copiesRow->addRow(QStringLiteral("Printer font size"), sizeRow);
    optLayout->addLayout(copiesRow);
    // Both controls write the size into the setup at once via prnFontSizeChanged, without waiting
    // for Apply.
    connect(m_fontSize, &QSpinBox::valueChanged, this, &TPageSetupDlg::prnFontSizeChanged);
    connect(m_fontDefault, &QCheckBox::toggled, this, &TPageSetupDlg::prnFontSizeChanged);
    grid->addWidget(options, 0, 1);

    auto* orientation = new QGroupBox(QStringLiteral("Orientation"), page);
    auto* orLayout = new QVBoxLayout(orientation);
    m_portrait = new QRadioButton(QStringLiteral("Portrait"), orientation);
    m_landscape = new QRadioButton(QStringLiteral("Landscape"), orientation);
    orLayout->addWidget(m_portrait);
    orLayout->addWidget(m_landscape);
    grid->addWidget(orientation, 1, 1);

    // Connected only after all fields exist, so the index change from addItems during construction
    // does not run unitChanged.
    connect(m_units, &QComboBox::currentIndexChanged, this, &TPageSetupDlg::unitChanged);
    return page;
}

void TPageSetupDlg::LoadFrom(PrintSetup* setup)
{
    m_setup = setup;
    const PrintOptions& o = setup->options;
    // A copy, so edits in the dialog reach setup->margins only through Apply.
    m_conv = setup->margins;
    {
        // Blocked so that setting the unit does not run unitChanged, which would read the previous
        // texts into m_conv.
        const QSignalBlocker block(m_units);
        m_units->setCurrentIndex(m_conv.UnitSystem());
    }
    showDistances();
    m_mirror->setChecked(m_conv.MirrorMargins);
    m_lineNumbers->setChecked(o.LineNumbers);
    m_numbersInMargin->setChecked(o.LineNumbersInMargin);
    m_highlight->setChecked(o.Highlight);
    m_colors->setChecked(o.Colors);
    // toggled fires only on a change, so the enabled state is set explicitly here.
    m_colors->setEnabled(o.Highlight);
    m_wrap->setChecked(o.Wrap);
    m_copies->setValue(o.Copies);
    (o.Orientation == 1 ? m_landscape : m_portrait)->setChecked(true);
    // SetPrinterFontSize blocks the signals, so loading does not write the size back into the
    // setup.
    SetPrinterFontSize(setup->prnFontSize);
    m_hfPage->load(setup->header, setup->footer);
    m_tabs->setCurrentIndex(0);
}

void TPageSetupDlg::showDistances()
{
    for (int f = 0; f < TPrintMargins::FieldCount; ++f)
        m_fields[f]->setText(formatDistance(m_conv.value(TPrintMargins::Field(f))));
}

void TPageSetupDlg::showError(const QString& text, int buttons)
{
    // The message box is placed 80 by 50 pixels from the dialog's corner.
    QMessageBox box(QMessageBox::Critical, windowTitle(), text, QMessageBox::StandardButtons(buttons), this);
    box.move(pos() + QPoint(80, 50));
    box.exec();
}

bool TPageSetupDlg::readDistances()
{
    // Fields before a bad one are already stored in m_conv; the bad field and those after it keep
    // their earlier values.
    for (int f = 0; f < TPrintMargins::FieldCount; ++f) {
        double v = 0;
        if (!parseDistance(m_fields[f]->text(), &v)) {
            showError(QStringLiteral("Invalid number!"), QMessageBox::Ok);
            return false;
        }
        m_conv.setValue(TPrintMargins::Field(f), v);
    }
    return true;
}

void TPageSetupDlg::unitChanged(int unit)
{
    // Texts typed in the old unit are stored before the unit switches, and the fields are then
    // refilled from m_conv in the new unit.
    readDistances();
    m_conv.SetUnitSystem(unit);
    showDistances();
}

bool TPageSetupDlg::Apply()
{
    if (!m_setup)
        return false;
    // Fields are read in the unit the combo box currently shows.
    m_conv.SetUnitSystem(m_units->currentIndex());
    const bool numbersOk = readDistances();
    m_conv.MirrorMargins = m_mirror->isChecked();
    // Stored even when a field was no number, so the fields read before it still take effect.
    m_setup->margins = m_conv;
    PrintOptions& o = m_setup->options;
    o.LineNumbers = m_lineNumbers->isChecked();
    o.LineNumbersInMargin = m_numbersInMargin->isChecked();
    o.Highlight = m_highlight->isChecked();
    o.Colors = m_colors->isChecked();
    o.Wrap = m_wrap->isChecked();
    // The box allows 0..9999; here 0 becomes 1 and 250 becomes 100.
    o.Copies = std::clamp(m_copies->value(), 1, 100);
    o.Orientation = m_landscape->isChecked() ? 1 : 0;
    m_hfPage->apply(m_setup->header, m_setup->footer);
    return numbersOk;
}

void TPageSetupDlg::setDefaults()
{
    if (!m_setup)
        return;
    // The font size, edited live, survives the reset whatever resetToDefaults does to it.
    const int size = m_setup->prnFontSize;
    m_setup->resetToDefaults();
    m_setup->prnFontSize = size;
    // The setup is already changed here, so Cancel does not undo the reset.
    LoadFrom(m_setup);
}

bool TPageSetupDlg::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_copies && e->type() == QEvent::FocusOut)
        QTimer::singleShot(0, this, &TPageSetupDlg::checkCopies);
    return QDialog::eventFilter(watched, e);
}

void TPageSetupDlg::checkCopies()
{
    // The message box takes focus from m_copies and causes another focus-out; the flag stops that
    // from nesting a second check. A hidden dialog is being closed and is not checked.
    if (m_checkingCopies || !isVisible())
        return;
    // Commits text still being typed into value() before it is read.
    m_copies->interpretText();
    const int copies = m_copies->value();
    if (copies >= 1 && copies <= 100)
        return;
    m_checkingCopies = true;
    QApplication::beep();
    showError(QStringLiteral("Illegal copy count.\nRetry"), QMessageBox::Retry);
    // Focus goes back with the text selected, so the user can retype at once.
    m_copies->setFocus();
    m_copies->selectAll();
    m_checkingCopies = false;
}

int TPageSetupDlg::PrinterFontSize() const { return m_fontDefault->isChecked() ? -1 : m_fontSize->value(); }

void TPageSetupDlg::SetPrinterFontSize(int size)
{
    // Showing a size is no change by the user: the setup keeps what it holds.
    const int s = normalizedPrnFontSize(size);
    const QSignalBlocker blockSize(m_fontSize);
    const QSignalBlocker blockDefault(m_fontDefault);
    // With "default" ticked, 10 is shown as a placeholder in a disabled box.
    m_fontSize->setValue(s < 0 ? 10 : s);
    m_fontDefault->setChecked(s < 0);
    m_fontSize->setEnabled(s >= 0);
}

void TPageSetupDlg::prnFontSizeChanged()
{
    // The setup's size follows every change at once; -1 stands for "default".
    m_fontSize->setEnabled(!m_fontDefault->isChecked());
    if (m_setup)
        m_setup->prnFontSize = PrinterFontSize();
}
