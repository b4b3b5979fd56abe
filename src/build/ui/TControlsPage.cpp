/*
 * Edits the tool control table for the system administration. Its pick list has one row per tool
 * and setting, with folder pickers and wait boxes lined up beside the rows and an edit line with
 * Store, Save and Exit buttons below. The rows live in m_data, which PageShow loads from the
 * program folder and SaveControl writes back. Each edit goes through setRow, so the data and the
 * list stay equal, and sets the changed flag that SaveControl checks. Language, error-file, help
 * and template rows open their own editors through replaceable function members; other rows are
 * edited as text and committed with Store.
 */
#include "build/ui/TControlsPage.h"

#include "build/ui/TErrDefDlg.h"
#include "kit/Paths.h"
#include "kit/ui/TPickBox.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace build {
namespace {

QString folderOf(const QString& rowText)
{
    // Arguments follow the program after the first blank.
    const QString program = rowText.section(u' ', 0, 0);
    // For example "/opt/tc/asm -l" gives "/opt/tc"; an empty row starts in the program folder.
    return program.isEmpty() ? kit::programDir() : QFileInfo(program).path();
}

} // namespace

TControlsPage::TControlsPage(QWidget* parent)
    : QWidget(parent), m_box(new TPickBox(this)), m_edit(new QLineEdit(this)),
      m_store(new QPushButton(QStringLiteral("store"), this)), m_save(new QPushButton(QStringLiteral("Save"), this)),
      m_simWait(new QCheckBox(this)), m_debugWait(new QCheckBox(this)), m_romSimWait(new QCheckBox(this))
{
    setObjectName(QStringLiteral("Controls"));
    m_box->setObjectName(QStringLiteral("ControlBox"));
    // Row height is fixed first because the side grid and its buttons take their heights from it.
    m_box->SetRowHeight(16);
    // Wide enough for every caption ("8 OptimiserF" and "9 Optimiser" must not read alike).
    int captionWidth = 0;
    for (const QString& caption : ControlRowCaptions())
        captionWidth = std::max(captionWidth, m_box->fontMetrics().horizontalAdvance(caption));
    // For example, a widest caption of 70 pixels with a button margin of 6 gives 70 + 12 + 6 = 88;
    // narrow captions still get 64.
    m_box->SetButtonWidth(std::max(64, captionWidth + 2 * m_box->style()->pixelMetric(QStyle::PM_ButtonMargin) + 6));
    m_edit->setObjectName(QStringLiteral("ControlEdit"));
    m_store->setObjectName(QStringLiteral("CtrlStoreBtn"));
    m_save->setObjectName(QStringLiteral("CtrlSaveBtn"));
    m_simWait->setObjectName(QStringLiteral("SimWait"));
    m_debugWait->setObjectName(QStringLiteral("DebugWait"));
    m_romSimWait->setObjectName(QStringLiteral("RomSimWait"));
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName(QStringLiteral("CtrlExitBtn"));

    // Folder pickers beside the rows of tools 1 to 10 and "  AppWiz", wait boxes beside 5, 6, 10.
    // One grid row per list row, each as high as a list row, so every picker sits beside its own
    // row, also beside the rows that have none.
    auto* side = new QGridLayout;
    side->setVerticalSpacing(0);
    // The top margin equals the list's frame, so grid row 0 lines up with the list's first row.
    side->setContentsMargins(0, m_box->frameWidth(), 0, 0);
    for (int row = 0; row < ControlRowCount; ++row)
        side->setRowMinimumHeight(row, m_box->RowHeight());
    // The stretch below the label row keeps the grid packed at the top instead of spreading its
    // rows.
    side->setRowStretch(ControlRowCount + 1, 1);
    auto addPicker = [&](int row, const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        b->setFixedHeight(m_box->RowHeight());
        // The row is captured by value, so each picker edits its own row.
        connect(b, &QToolButton::clicked, this, [this, row] { PickExecutable(row); });
        side->addWidget(b, row, 0);
    };
    for (int i = 0; i < ToolCount; ++i)
        addPicker(i, kToolDefs[i].folderName);
    // The wizard row gets a picker too; the other non-tool rows leave their grid cells empty.
    addPicker(RowAppWiz, "AppWizFolder");
    for (QCheckBox* wait : {m_simWait, m_debugWait, m_romSimWait})
        wait->setFixedHeight(m_box->RowHeight());
    side->addWidget(m_simWait, ToolSimulator, 1);
    side->addWidget(m_debugWait, ToolDebugger, 1);
    side->addWidget(m_romSimWait, ToolRomSim, 1);
    // The caption sits below the last list row, in the wait-box column.
    side->addWidget(new QLabel(QStringLiteral("<Exec & wait"), this), ControlRowCount, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(m_box, 1);
    top->addLayout(side);
    auto* editRow = new QHBoxLayout;
    editRow->addWidget(m_edit, 1);
    editRow->addWidget(m_store);
    editRow->addWidget(m_save);
    editRow->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(editRow);
    layout->addWidget(new QLabel(QStringLiteral("MainFile %Mp = PathName  %Mb = BaseName  %Me = extension only"), this));
    layout->addWidget(new QLabel(QStringLiteral("WorkFile %Wp = PathName  %Wb = BaseName  %We = extension only"), this));
    layout->addWidget(new QLabel(QStringLiteral("ProjectFile %Proj"), this));

    connect(m_box, &TPickBox::RowClicked, this, &TControlsPage::ControlBoxClick);
    connect(m_store, &QPushButton::clicked, this, &TControlsPage::StoreClick);
    // The Save button saves without asking; only the admin page's callback asks.
    connect(m_save, &QPushButton::clicked, this, [this] { SaveControl(false); });
    connect(exit, &QPushButton::clicked, this, &TControlsPage::ExitClicked);
    for (QCheckBox* c : {m_simWait, m_debugWait, m_romSimWait})
        connect(c, &QCheckBox::clicked, this, [this] { markChanged(); });

    // The dialog works on the caller's copies and writes them only on acceptance, so cancelling
    // leaves them untouched.
    EditErrorFile = [this](QString& file, ErrorDelimiters& d) {
        TErrDefDlg dlg(this);
        dlg.setValues(file, d);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        file = dlg.errorFile();
        d = dlg.delimiters();
        return true;
    };
    PickFile = [this](const QString& title, const QString& filter, const QString& dir) {
        return QFileDialog::getOpenFileName(this, title, dir, filter);
    };
    Ask = [this](const QString& q) {
        return QMessageBox::question(this, windowTitle(), q, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    // The list starts with captions and empty rows until PageShow loads the file.
    ControlBoxClear();
}

void TControlsPage::PageShow()
{
    m_changed = false;
    m_edit->clear();
    m_edit->setEnabled(false);
    ControlBoxClear();
    // The list stays disabled until LoadControl enables it, so clicks and pickers in between are
    // ignored.
    m_box->setEnabled(false);
    LoadControl();
}

void TControlsPage::ControlBoxClear()
{
    m_box->clear();
    const QStringList captions = ControlRowCaptions();
    for (const QString& c : captions)
        m_box->AddRow(QString(), c);
    m_box->setCurrentRow(-1);
    // m_data.rows is refilled with one empty string per row so that setRow can index any row.
    m_data.rows = QStringList();
    for (int i = 0; i < ControlRowCount; ++i)
        m_data.rows << QString();
}

void TControlsPage::LoadControl()
{
    m_changed = false;
    m_box->setEnabled(true);
    // Replaces all data, delimiters and wait flags included; rows missing from the loaded list
    // show empty.
    m_data = build::LoadControl(kit::programDir());
    for (int i = 0; i < ControlRowCount; ++i)
        m_box->SetRowText(i, m_data.rows.value(i));
    m_simWait->setChecked(m_data.simWait);
    m_debugWait->setChecked(m_data.debugWait);
    m_romSimWait->setChecked(m_data.romSimWait);
    m_changed = false;
}

void TControlsPage::setRow(int row, const QString& text)
{
    m_data.rows[row] = text;
    m_box->SetRowText(row, text);
}

void TControlsPage::ControlBoxClick(int row)
{
    // Clicks outside the rows or while the list is disabled are ignored.
    if (row < 0 || row >= ControlRowCount || !m_box->isEnabled())
        return;
    if (row == RowLanguage && EditLanguage) {
        // The language editor receives the whole data by reference; only the row's text is
        // refreshed here.
        if (EditLanguage(m_data)) {
            m_box->SetRowText(row, m_data.rows[row]);
            markChanged();
        }
        return;
    }
    if (row == RowErrorFile) {
        // Works on copies so that a cancelled dialog changes neither the row nor the delimiters.
        QString file = m_data.rows[row];
        ErrorDelimiters d = m_data.delimiters;
        if (EditErrorFile && EditErrorFile(file, d)) {
            setRow(row, file);
            m_data.delimiters = d;
            markChanged();
        }
        return;
    }
    if (row == RowHelpFile || row == RowTemplate) {
        const bool help = row == RowHelpFile;
        // The file dialog opens in the folder of the row's current value.
        const QString chosen = PickFile(help ? QStringLiteral("HelpFile for Pelmor") : QStringLiteral("Template for Pelmor"),
                                        help ? QStringLiteral("Help Files (*.chm)") : QStringLiteral("Template Files (*.tmpl)"),
                                        folderOf(m_data.rows[row]));
        if (!chosen.isEmpty()) {
            setRow(row, chosen);
            markChanged();
        }
        return;
    }
    // Any other row is copied to the edit line; Store writes it back.
    m_edit->setText(m_data.rows[row]);
    m_edit->setEnabled(true);
    m_edit->setFocus();
}

void TControlsPage::StoreClick()
{
    if (!m_edit->isEnabled())
        return;
    // The text goes to whichever row is current when Store is pressed.
    const int row = m_box->currentRow();
    m_edit->setEnabled(false);
    // The page counts as changed even when the text is the same.
    markChanged();
    if (row >= 0 && row < ControlRowCount)
        setRow(row, m_edit->text());
}

void TControlsPage::PickExecutable(int row)
{
    if (!m_box->isEnabled())
        return;
    // The wizard row has its own word, and tool rows take theirs from the tool table; the make row
    // gets a single all-files filter, the others a second one.
    const QString word = row == RowAppWiz ? QStringLiteral("Application Wizard")
                                          : QString::fromLatin1(kToolDefs.at(row).pickerWord);
    // Executables here carry no extension; the filter offers all files.
    const QString chosen = PickFile(QStringLiteral("Select Exe for ") + word,
                                    row == ToolMake ? QStringLiteral("Exe Files (*)")
                                                    : QStringLiteral("Exe Files (*);;All Files (*)"),
                                    folderOf(m_data.rows[row]));
    // Cancelling the dialog leaves the row and the changed flag as they were.
    if (chosen.isEmpty())
        return;
    setRow(row, chosen);
    markChanged();
}

void TControlsPage::SaveControl(bool ask)
{
    // Nothing is written when nothing changed, so leaving the page without edits asks nothing.
    if (!m_changed)
        return;
    if (ask && !Ask(QStringLiteral("Control changed. Save?")))
        return;
    // The wait boxes are copied into m_data only here, at saving.
    m_data.simWait = m_simWait->isChecked();
    m_data.debugWait = m_debugWait->isChecked();
    m_data.romSimWait = m_romSimWait->isChecked();
    const Result r = build::SaveControl(kit::programDir(), m_data);
    // On failure the page stays changed, so a later Save or leaving the page tries again.
    if (!r) {
        QMessageBox::critical(this, windowTitle(), r.message);
        return;
    }
    m_changed = false;
    // After a save the list is cleared back to captions and empty rows.
    ControlBoxClear();
}

} // namespace build
