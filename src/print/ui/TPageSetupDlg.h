#pragma once
// Page setup: margins in a chosen unit, print options, copies, printer font size, orientation,
// and the header and footer page. Changes reach the engine's settings on "OK" (applied by the
// caller) or at once with "default values".
#include "print/PrintSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class HeaderFooterPage;

class TPageSetupDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPageSetupDlg(QWidget* parent = nullptr);

    // Shows `setup` in the dialog; "default values" resets it at once.
    void LoadFrom(print::PrintSetup* setup);
    // Writes the dialog into the setup given to LoadFrom; false when a distance was no number
    // (the message has been shown, the other settings are applied).
    bool Apply();

    // 6..11, or -1 ("default": the editor's font size).
    int PrinterFontSize() const;
    void SetPrinterFontSize(int size);

    QLineEdit* distanceField(int field) const { return m_fields[field]; }
    HeaderFooterPage* headerFooterPage() const { return m_hfPage; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* buildMarginsPage();
    void showDistances();
    bool readDistances(); // into m_conv in its unit, stopping at the first bad field
    void unitChanged(int unit);
    void setDefaults();
    void checkCopies();
    void showError(const QString& text, int buttons);
    void prnFontSizeChanged();

    print::PrintSetup* m_setup = nullptr;
    print::TPrintMargins m_conv; // unit conversion only
    QTabWidget* m_tabs = nullptr;
    QComboBox* m_units = nullptr;
    QLineEdit* m_fields[print::TPrintMargins::FieldCount] {};
    QCheckBox* m_mirror = nullptr;
    QCheckBox* m_lineNumbers = nullptr;
    QCheckBox* m_numbersInMargin = nullptr;
    QCheckBox* m_highlight = nullptr;
    QCheckBox* m_colors = nullptr;
    QCheckBox* m_wrap = nullptr;
    QSpinBox* m_copies = nullptr;
    QSpinBox* m_fontSize = nullptr;
    QCheckBox* m_fontDefault = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
    HeaderFooterPage* m_hfPage = nullptr;
    bool m_checkingCopies = false;
};
