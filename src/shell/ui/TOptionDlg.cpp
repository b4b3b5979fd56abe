/*
 * Builds and runs an editor options dialog with two tab pages, one for general settings and one
 * for font and colour. The dialog edits its own EditorOptions copy, m_values, which the caller
 * fills with PushAll or PushForOpen and reads back through Values(). A few controls instead write
 * straight into the referenced live IdeOptions, or emit a signal, so their effect is immediate.
 * Every write from code into the controls goes through refreshControls or SetLive with
 * m_refreshing set, so the change handlers skip their work and do not copy half-updated widgets
 * back into the values. refreshSamples repaints the seven sample lines from m_values after any
 * change to the look.
 */
#include "shell/ui/TOptionDlg.h"

#include "shell/EditorLook.h"
#include "shell/ui/ColorRef.h"
#include "shell/ui/HintSwitch.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Font sizes offered by the radio buttons; index i here matches sizeCaptions[i] and
// m_sizeButtons[i], so a stored size outside this list leaves no size button checked.
const int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16};
// The 16 standard colours of the right-edge grid (0x00BBGGRR).
const TColorRef kStandardColors[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                       0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                       0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// Creates a named check box owned by its parent widget, which deletes it along with itself.
QCheckBox* check(const QString& text, const QString& name, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}
} // namespace

// refreshControls at the end needs every control built by the two page builders, and fills them
// from the default-constructed m_values until a Push call replaces those.
TOptionDlg::TOptionDlg(IdeOptions& live, QWidget* parent) : QDialog(parent), m_live(live)
{
    // The tool tips of every window follow the live value, from the start on.
    m_hints = new HintSwitch([this] { return m_live.Diverse.ShowHints; }, this);
    setObjectName(QStringLiteral("OptionDlg"));
    setWindowTitle(QStringLiteral("Editor General Options"));
    auto* lay = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    m_pages->addTab(buildGeneralPage(), QStringLiteral("General"));
    m_pages->addTab(buildFontPage(), QStringLiteral("Font && Color"));
    lay->addWidget(m_pages);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("OKBtn"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("&cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    // OK first copies the backup and file controls into m_values and only then accepts, so a
    // caller reading Values() after the dialog closes sees them.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        takeFileControls();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    lay->addWidget(buttons);
    refreshControls();
    // A fixed size constraint makes the dialog take its layout's size hint and stops the user from
    // resizing it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TOptionDlg::buildGeneralPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);

    auto* ops = new QGroupBox(QStringLiteral("operating options"), page);
    auto* opsLay = new QGridLayout(ops);
    m_autoIndent = check(QStringLiteral("Auto indent"), QStringLiteral("AutoIndentBox"), ops);
    m_showHints = check(QStringLiteral("show Hints"), QStringLiteral("ShowHintsBox"), ops);
    m_funcsMouse = check(QStringLiteral("funcs at Mouse"), QStringLiteral("FuncsMouseBox"), ops);
    m_funcsCaret = check(QStringLiteral("funcs at Caret"), QStringLiteral("FuncsCaretBox"), ops);
    m_smartTabs = check(QStringLiteral("smart Tabs"), QStringLiteral("SmartTabsBox"), ops);
    m_autoProtect = check(QStringLiteral("Protect additional Projects"), QStringLiteral("AutoProtectBox"), ops);
    m_autoProtect->setToolTip(QStringLiteral("Set additional projects read-only"));
    m_msgBeep = check(QStringLiteral("message beeps"), QStringLiteral("MsgBeepBox"), ops);
    m_sysHints = check(QStringLiteral("show System Hints"), QStringLiteral("SysHintsBox"), ops);
    m_autoComplete = check(QStringLiteral("Autocomplete Records"), QStringLiteral("AutoCompleteBox"), ops);
    // The array order sets the rows: the nine boxes take rows 0 to 8 across two columns, so the
    // tab size label and spin box land on row 9.
    QCheckBox* boxes[] = {m_autoIndent, m_showHints, m_funcsMouse, m_funcsCaret, m_smartTabs,
                          m_autoProtect, m_msgBeep, m_sysHints, m_autoComplete};
    int row = 0;
    for (QCheckBox* b : boxes)
        opsLay->addWidget(b, row++, 0, 1, 2);
    opsLay->addWidget(new QLabel(QStringLiteral("TAB size"), ops), row, 0);
    m_tabSize = new QSpinBox(ops);
    m_tabSize->setObjectName(QStringLiteral("TabSizeEdit"));
    // Values that refreshControls sets outside 2 to 16 are clamped by the spin box, but m_values
    // keeps its own number until the user changes the box.
    m_tabSize->setRange(2, 16);
    opsLay->addWidget(m_tabSize, row, 1);
    // The operating group fills column 0 over rows 0 to 2, beside the backup, formatter and tab
    // groups stacked in column 1; the right-edge group at row 3 spans both columns.
    grid->addWidget(ops, 0, 0, 3, 1);

    auto* backup = new QGroupBox(QStringLiteral("File Backup"), page);
    auto* bLay = new QGridLayout(backup);
    m_confirmSave = check(QStringLiteral("Confirm save before Project close"), QStringLiteral("SaveConfirmBox"), backup);
    m_saveBefore = check(QStringLiteral("save before Tool execute"), QStringLiteral("SaveBeforeBox"), backup);
    m_backup = check(QStringLiteral("create Backup file"), QStringLiteral("BackupBox"), backup);
    m_autoSave = check(QStringLiteral("&Auto Save:"), QStringLiteral("AutoSaveBox"), backup);
    // The minutes box is enabled only while auto save is on, both by the autoSave handler and by
    // refreshControls.
    m_minutes = new QSpinBox(backup);
    m_minutes->setObjectName(QStringLiteral("MinutesEdit"));
    m_minutes->setRange(1, 1000);
    m_backupExt = new QLineEdit(backup);
    m_backupExt->setObjectName(QStringLiteral("BackupExtEdit"));
    m_backupExt->setMaximumWidth(70);
    auto* bak = new QLabel(QStringLiteral(".bak"), backup);
    QFont bold = bak->font();
    bold.setBold(true);
    bak->setFont(bold);
    bLay->addWidget(m_confirmSave, 0, 0, 1, 3);
    bLay->addWidget(m_saveBefore, 1, 0, 1, 3);
    bLay->addWidget(m_backup, 2, 0, 1, 3);
    bLay->addWidget(m_autoSave, 3, 0);
    bLay->addWidget(m_minutes, 3, 1);
    bLay->addWidget(new QLabel(QStringLiteral("minutes"), backup), 3, 2);
    bLay->addWidget(new QLabel(QStringLiteral("Backup File ext"), backup), 4, 0);
    bLay->addWidget(m_backupExt, 4, 1);
    bLay->addWidget(bak, 4, 2);
    m_newLineEnds = new QComboBox(backup);
    m_newLineEnds->setObjectName(QStringLiteral("NewLineEndsBox"));
    // Index 0 is CR LF and index 1 is LF; takeBackupControls and refreshControls map index 1 to
    // NewFilesLf and index 0 to its opposite.
    m_newLineEnds->addItems({QStringLiteral("CR LF"), QStringLiteral("LF")});
    m_newLineEnds->setToolTip(QStringLiteral("files that exist keep the line ends they have"));
    bLay->addWidget(new QLabel(QStringLiteral("Line ends for new files"), backup), 5, 0);
    bLay->addWidget(m_newLineEnds, 5, 1, 1, 2);
    grid->addWidget(backup, 0, 1);

    auto* fmt = new QGroupBox(QStringLiteral("Formatter options"), page);
    auto* fLay = new QHBoxLayout(fmt);
    fLay->addWidget(new QLabel(QStringLiteral("Beautifier Custom Setup"), fmt));
    auto* setup = new QPushButton(QStringLiteral("Setup"), fmt);
    setup->setObjectName(QStringLiteral("BeautiSetupBtn"));
    connect(setup, &QPushButton::clicked, this, [this] {
        // The button does nothing until SetBeautifierSetup has stored a callback.
        if (m_beautiSetup)
            m_beautiSetup();
    });
    fLay->addWidget(setup);
    grid->addWidget(fmt, 1, 1);

    auto* tabs = new QGroupBox(QStringLiteral("Project Tabs"), page);
    auto* tLay = new QGridLayout(tabs);
    m_onTop = new QRadioButton(QStringLiteral("on top"), tabs);
    m_onTop->setObjectName(QStringLiteral("TabsOnTop"));
    m_onBottom = new QRadioButton(QStringLiteral("on bottom"), tabs);
    m_onBottom->setObjectName(QStringLiteral("TabsOnBottom"));
    m_protectDemos = check(QStringLiteral("protect Demos"), QStringLiteral("ProtectDemosBox"), tabs);
    m_protectDemos->setStatusTip(
        QStringLiteral("always write protect Demos. Caution: Demos are always  overwritten by updates"));
    m_protectDemos->setToolTip(m_protectDemos->statusTip());
    tLay->addWidget(new QLabel(QStringLiteral("TAB position"), tabs), 0, 0);
    tLay->addWidget(m_onTop, 0, 1);
    tLay->addWidget(m_onBottom, 0, 2);
    tLay->addWidget(new QLabel(QStringLiteral("Always"), tabs), 1, 0);
    tLay->addWidget(m_protectDemos, 1, 1, 1, 2);
    grid->addWidget(tabs, 2, 1);

    auto* edge = new QGroupBox(QStringLiteral("Page right end"), page);
    auto* eLay = new QGridLayout(edge);
    m_rightEdge = new QSpinBox(edge);
    m_rightEdge->setObjectName(QStringLiteral("RightEdgeEdit"));
    // A step of 10 over 80 to 120 gives 80, 90, 100, 110 and 120 with the arrows; typed values in
    // between stay possible.
    m_rightEdge->setRange(80, 120);
    m_rightEdge->setSingleStep(10);
    eLay->addWidget(new QLabel(QStringLiteral("column"), edge), 0, 0);
    eLay->addWidget(m_rightEdge, 0, 1);
    eLay->addWidget(new QLabel(QStringLiteral("limiter color"), edge), 1, 0);
    auto* colors = new QWidget(edge);
    auto* cLay = new QGridLayout(colors);
    cLay->setSpacing(2);
    cLay->setContentsMargins(0, 0, 0, 0);
    // Sixteen checkable swatches in two rows of eight, placed at (i / 8, i % 8); for example i =
    // 11 sits at row 1, column 3. Each shows kStandardColors[i], and its checked state draws a
    // thicker black border.
    for (int i = 0; i < 16; ++i) {
        auto* b = new QPushButton(colors);
        b->setObjectName(QStringLiteral("EdgeColor%1").arg(i));
        b->setFixedSize(18, 18);
        b->setCheckable(true);
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid gray; }"
                                        "QPushButton:checked { border: 2px solid black; }")
                             .arg(ToQColor(kStandardColors[i]).name()));
        // A click stores that colour and calls refreshControls, which rechecks only the swatch
        // equal to the stored value, so the previous swatch is unchecked again.
        connect(b, &QPushButton::clicked, this, [this, i] {
            m_values.RightEdgeColor = kStandardColors[i];
            refreshControls();
        });
        cLay->addWidget(b, i / 8, i % 8);
        m_edgeColors.append(b);
    }
    eLay->addWidget(colors, 1, 1);
    grid->addWidget(edge, 3, 0, 1, 2);

    // Controls that act at once.
    connect(m_msgBeep, &QCheckBox::toggled, this, [this](bool on) {
        // The guard keeps refreshControls and SetLive, which set this box from m_live, from
        // writing the same value back.
        if (!m_refreshing)
            m_live.Diverse.MsgBeep = on;
    });
    connect(m_sysHints, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_refreshing)
            m_live.Diverse.SysHints = on;
    });
    connect(m_showHints, &QCheckBox::toggled, this, [this](bool on) {
        if (m_refreshing)
            return;
        // Besides the live value, the hint switch is refreshed so tool tips follow at once, and
        // the signal tells other listeners.
        m_live.Diverse.ShowHints = on;
        m_hints->refresh();
        emit showHintsChanged(on);
    });
    connect(m_funcsCaret, &QCheckBox::toggled, this, [this](bool on) {
        // Caret and mouse display exclude each other: checking one unchecks the other, whose own
        // handler then runs and recomputes ShowFuncs from both boxes; leaving both unchecked is
        // allowed.
        if (on)
            m_funcsMouse->setChecked(false);
        m_live.Diverse.ShowFuncs = ShowFuncsChar(FuncsAtCaret(), FuncsAtMouse());
    });
    connect(m_funcsMouse, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_funcsCaret->setChecked(false);
        m_live.Diverse.ShowFuncs = ShowFuncsChar(FuncsAtCaret(), FuncsAtMouse());
    });
    connect(m_confirmSave, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_refreshing)
            m_live.Editor.SaveConfirm = on;
    });
    // Shared by the auto-save box and the minutes box, it enables the minutes box to match and
    // emits the raw spin value. m_values.AutoSave and SaveMinutes are taken only in
    // takeFileControls on OK.
    auto autoSave = [this] {
        if (m_refreshing)
            return;
        m_minutes->setEnabled(m_autoSave->isChecked());
        emit autoSaveChanged(m_autoSave->isChecked(), m_minutes->value());
    };
    connect(m_autoSave, &QCheckBox::toggled, this, autoSave);
    connect(m_minutes, qOverload<int>(&QSpinBox::valueChanged), this, autoSave);
    // Any change of the backup, save-before, extension or line-end control recopies all four into
    // m_values; the extension is taken when editing finishes, not on each keystroke.
    connect(m_backup, &QCheckBox::toggled, this, [this] { takeBackupControls(); });
    connect(m_saveBefore, &QCheckBox::toggled, this, [this] { takeBackupControls(); });
    connect(m_backupExt, &QLineEdit::editingFinished, this, [this] { takeBackupControls(); });
    connect(m_newLineEnds, &QComboBox::currentIndexChanged, this, [this] { takeBackupControls(); });
    connect(m_tabSize, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
        if (!m_refreshing)
            m_values.TabSize = v;
    });
    connect(m_rightEdge, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
        if (!m_refreshing)
            m_values.RightEdge = v;
    });
    // clicked, unlike toggled, fires only on user action, so the setChecked calls in
    // refreshControls do not reach these two handlers.
    connect(m_onTop, &QRadioButton::clicked, this, [this] { m_values.TabPosition = 0; });
    connect(m_onBottom, &QRadioButton::clicked, this, [this] { m_values.TabPosition = 1; });
    // One handler serves five boxes and recopies all five states, so toggling any of them
    // refreshes every one of these fields.
    for (QCheckBox* b : {m_autoIndent, m_smartTabs, m_autoProtect, m_autoComplete, m_protectDemos})
        connect(b, &QCheckBox::toggled, this, [this] {
            if (m_refreshing)
                return;
            m_values.AutoIndent = m_autoIndent->isChecked();
            m_values.SmartTabs = m_smartTabs->isChecked();
            m_values.AutoProtect = m_autoProtect->isChecked();
            m_values.AutoComplete = m_autoComplete->isChecked();
            m_values.AlwaysProtect = m_protectDemos->isChecked();
        });
    return page;
}

QWidget* TOptionDlg::buildFontPage()
{
    auto* page = new QWidget(this);
    auto* lay = new QGridLayout(page);
    // Index 3 is the comment line, which alone gets the italic box below and an italic font in
    // refreshSamples.
    static const char* const lines[7] = {"  Normal Text",  "  Highlight Text", "  Error Text",
                                         "  (* Comment Text *)", "  'String Text'", "  Numbers $1234",
                                         "  Write Protection"};
    for (int i = 0; i < 7; ++i) {
        auto* l = new QLabel(QLatin1String(lines[i]), page);
        l->setObjectName(QStringLiteral("Sample%1").arg(i));
        l->setAutoFillBackground(true);
        l->setMinimumWidth(260);
        l->setFrameShape(QFrame::Box);
        // Samples fill rows 0 to 6 of column 0; their colour buttons go in the same row of column
        // 1.
        lay->addWidget(l, i, 0);
        m_samples.append(l);
    }

    // Which colour each button edits, per sample line (null: that line has no such colour).
    struct LineColors {
        // Pointers to members let one table drive both the buttons and pickColor, which is handed
        // the address of the chosen field inside m_values.
        TColorRef EditorOptions::*font;
        TColorRef EditorOptions::*back;
    };
    static const LineColors lineColors[7] = {
        {&EditorOptions::TextColor, &EditorOptions::TextBack},
        {&EditorOptions::HighLightCol, &EditorOptions::HighLightBack},
        {&EditorOptions::ErrorColor, &EditorOptions::ErrLineColor},
        {&EditorOptions::CmtColor, nullptr},
        {&EditorOptions::StringColor, nullptr},
        {&EditorOptions::NumberColor, nullptr},
        {&EditorOptions::WrProtColor, &EditorOptions::ReadOnlyColor}};
    for (int i = 0; i < 7; ++i) {
        auto* fontBtn = new QPushButton(QStringLiteral("Font color"), page);
        fontBtn->setObjectName(QStringLiteral("FontColorBtn%1").arg(i));
        // For example, for i = 2 the font button edits ErrorColor, and the back button edits
        // ErrLineColor.
        connect(fontBtn, &QPushButton::clicked, this, [this, i] { pickColor(&(m_values.*lineColors[i].font)); });
        auto* row = new QHBoxLayout;
        row->addWidget(fontBtn);
        if (lineColors[i].back) {
            auto* backBtn = new QPushButton(QStringLiteral("Back color"), page);
            backBtn->setObjectName(QStringLiteral("BackColorBtn%1").arg(i));
            connect(backBtn, &QPushButton::clicked, this,
                    [this, i] { pickColor(&(m_values.*lineColors[i].back)); });
            row->addWidget(backBtn);
        } else if (i == 3) {
            m_italic = check(QStringLiteral("italic"), QStringLiteral("ItalicBox"), page);
            connect(m_italic, &QCheckBox::toggled, this, [this](bool on) {
                if (m_refreshing)
                    return;
                m_values.CmtItalic = on;
                refreshSamples();
            });
            row->addWidget(m_italic);
        } else {
            row->addStretch();
        }
        // Each sample is at least as tall as its button, so the label and button rows line up.
        m_samples[i]->setMinimumHeight(fontBtn->sizeHint().height());
        auto* holder = new QWidget(page);
        holder->setLayout(row);
        row->setContentsMargins(0, 0, 0, 0);
        lay->addWidget(holder, i, 1);
    }

    auto* basics = new QGroupBox(QStringLiteral("Text basics"), page);
    auto* bLay = new QGridLayout(basics);
    bLay->addWidget(new QLabel(QStringLiteral("Font Size"), basics), 0, 0, 1, 4);
    // The group makes the seven size buttons exclusive.
    auto* group = new QButtonGroup(this);
    static const char* const sizeCaptions[7] = {"  8 pts", "  9 pts", "10 pts", "11 pts", "12 pts", "14 pts", "16 pts"};
    for (int i = 0; i < 7; ++i) {
        auto* r = new QRadioButton(QLatin1String(sizeCaptions[i]), basics);
        r->setObjectName(QStringLiteral("FontSize%1").arg(kFontSizes[i]));
        group->addButton(r);
        // Four buttons per row on rows 1 and 2, below the label on row 0; for example i = 5 (14
        // pts) sits at row 2, column 1.
        bLay->addWidget(r, 1 + i / 4, i % 4);
        connect(r, &QRadioButton::clicked, this, [this, i] {
            m_values.Fontsize = kFontSizes[i];
            // Only the samples are repainted; the radio state already matches the click.
            refreshSamples();
        });
        m_sizeButtons.append(r);
    }
    lay->addWidget(basics, 7, 0, 1, 2);
    m_fontButton = new QPushButton(page);
    m_fontButton->setObjectName(QStringLiteral("FontBtn"));
    connect(m_fontButton, &QPushButton::clicked, this, [this] {
        bool ok = false;
        QFont start(m_values.FontName, m_values.Fontsize);
        // The font dialog starts from the current name and size and lists only monospaced scalable
        // fonts; on cancel ok stays false and nothing changes.
        const QFont chosen = QFontDialog::getFont(&ok, start, this, QString(),
                                                  QFontDialog::MonospacedFonts | QFontDialog::ScalableFonts);
        if (ok) {
            m_values.FontName = chosen.family(); // only the name counts
            // refreshControls updates the font button caption and repaints the samples with the
            // new family.
            refreshControls();
        }
    });
    auto* defaults = new QPushButton(QStringLiteral("default"), page);
    defaults->setObjectName(QStringLiteral("DefaultBtn"));
    connect(defaults, &QPushButton::clicked, this, &TOptionDlg::RestoreDefaults);
    lay->addWidget(m_fontButton, 8, 0);
    lay->addWidget(defaults, 8, 1);
    m_darkScheme = check(QStringLiteral("dark color scheme"), QStringLiteral("DarkSchemeBox"), page);
    m_darkScheme->setToolTip(QStringLiteral("editor pages dark, highlighter colors adapted"));
    connect(m_darkScheme, &QCheckBox::toggled, this, [this](bool on) {
        if (m_refreshing)
            return;
        m_values.DarkScheme = on;
        refreshSamples();
    });
    lay->addWidget(m_darkScheme, 9, 0, 1, 2);
    m_lineNumbers = check(QStringLiteral("line numbers"), QStringLiteral("LineNumbersBox"), page);
    connect(m_lineNumbers, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_refreshing)
            m_values.LineNumbers = on;
    });
    lay->addWidget(m_lineNumbers, 10, 0, 1, 2);
    return page;
}

// Opens the colour dialog on the current value and writes through the pointer into m_values;
// QColorDialog returns an invalid colour on cancel, which keeps the old value and skips the
// repaint.
void TOptionDlg::pickColor(TColorRef* value)
{
    const QColor c = QColorDialog::getColor(ToQColor(*value), this);
    if (c.isValid()) {
        *value = FromQColor(c);
        refreshSamples();
    }
}

void TOptionDlg::takeBackupControls()
{
    // Guarded so refreshControls, which sets these four controls one after another, does not copy
    // them back half-updated, for example after the backup box is set but before the extension
    // text.
    if (m_refreshing)
        return;
    m_values.BackUp = m_backup->isChecked();
    m_values.SaveBefore = m_saveBefore->isChecked();
    m_values.BackUpExt = m_backupExt->text();
    m_values.NewFilesLf = m_newLineEnds->currentIndex() == 1;
}

void TOptionDlg::takeFileControls()
{
    takeBackupControls();
    // These boxes act at once on the live values and the timer; the values applied (and kept
    // at the end) are taken from them only on OK.
    m_values.SaveConfirm = m_confirmSave->isChecked();
    m_values.AutoSave = m_autoSave->isChecked();
    // The minutes go through the range helper, unlike the raw spin value that autoSaveChanged
    // carries.
    m_values.SaveMinutes = IdeOptionRanges::SaveMinutes(m_minutes->value());
}

// Each setter routes its value through IdeOptionRanges; the font size helper also receives the
// current size as a second argument.
void TOptionDlg::SetFontSize(int size) { m_values.Fontsize = IdeOptionRanges::FontSize(size, m_values.Fontsize); }
void TOptionDlg::SetTabSize(int size) { m_values.TabSize = IdeOptionRanges::TabSize(size); }
void TOptionDlg::SetRightEdge(int column) { m_values.RightEdge = IdeOptionRanges::RightEdge(column); }
void TOptionDlg::SetSaveMinutes(int minutes) { m_values.SaveMinutes = IdeOptionRanges::SaveMinutes(minutes); }

// Copies every field of e, then reapplies the four ranged fields through their setters.
void TOptionDlg::PushAll(const EditorOptions& e)
{
    // The size held before the copy is put back first, so SetFontSize receives the dialog's
    // previous size as its second argument instead of e's own value.
    const int size = m_values.Fontsize;
    m_values = e;
    m_values.Fontsize = size;
    SetFontSize(e.Fontsize);
    SetTabSize(e.TabSize);
    SetRightEdge(e.RightEdge);
    SetSaveMinutes(e.SaveMinutes);
    refreshControls();
}

// Of the fields this dialog edits, NumberColor, WrProtColor, ReadOnlyColor, RightEdgeColor,
// RightEdge, AutoIndent, SmartTabs and AlwaysProtect are not copied and keep what the dialog last
// held; ranged fields go through the setters.
void TOptionDlg::PushForOpen(const EditorOptions& e)
{
    SetFontSize(e.Fontsize);
    m_values.FontName = e.FontName;
    m_values.TextColor = e.TextColor;
    m_values.TextBack = e.TextBack;
    m_values.HighLightCol = e.HighLightCol;
    m_values.HighLightBack = e.HighLightBack;
    m_values.ErrorColor = e.ErrorColor;
    m_values.ErrLineColor = e.ErrLineColor;
    m_values.CmtColor = e.CmtColor;
    m_values.CmtItalic = e.CmtItalic;
    m_values.StringColor = e.StringColor;
    m_values.AutoProtect = e.AutoProtect;
    m_values.AutoComplete = e.AutoComplete;
    m_values.TabPosition = e.TabPosition;
    SetTabSize(e.TabSize);
    m_values.BackUp = e.BackUp;
    m_values.BackUpExt = e.BackUpExt;
    m_values.SaveBefore = e.SaveBefore;
    m_values.SaveConfirm = e.SaveConfirm;
    m_values.AutoSave = e.AutoSave;
    SetSaveMinutes(e.SaveMinutes);
    m_values.DarkScheme = e.DarkScheme;
    m_values.NewFilesLf = e.NewFilesLf;
    m_values.LineNumbers = e.LineNumbers;
    refreshControls();
}

// ShowFuncs 'C' checks the caret box and 'M' the mouse box; any other character leaves both
// unchecked.
void TOptionDlg::SetLive(const DiverseOptions& d)
{
    m_refreshing = true;
    m_msgBeep->setChecked(d.MsgBeep);
    m_sysHints->setChecked(d.SysHints);
    m_showHints->setChecked(d.ShowHints);
    m_funcsCaret->setChecked(d.ShowFuncs == QLatin1Char('C'));
    m_funcsMouse->setChecked(d.ShowFuncs == QLatin1Char('M'));
    m_refreshing = false;
}

bool TOptionDlg::FuncsAtCaret() const { return m_funcsCaret->isChecked(); }
bool TOptionDlg::FuncsAtMouse() const { return m_funcsMouse->isChecked(); }

// A default-constructed EditorOptions supplies the colours, font, italic, dark scheme, line
// numbers, tab size and right edge. Four editing flags are forced to true instead of read from it,
// and the beep and system-hint live values change at once in m_live. Backup, auto-save and tab
// position are left as they are.
void TOptionDlg::RestoreDefaults()
{
    const EditorOptions f;
    for (auto field : {&EditorOptions::TextColor, &EditorOptions::TextBack, &EditorOptions::HighLightCol,
                       &EditorOptions::HighLightBack, &EditorOptions::ErrorColor, &EditorOptions::ErrLineColor,
                       &EditorOptions::CmtColor, &EditorOptions::StringColor, &EditorOptions::NumberColor,
                       &EditorOptions::WrProtColor, &EditorOptions::ReadOnlyColor, &EditorOptions::RightEdgeColor})
        m_values.*field = f.*field;
    m_values.Fontsize = f.Fontsize;
    m_values.FontName = f.FontName;
    m_values.CmtItalic = f.CmtItalic;
    m_values.DarkScheme = f.DarkScheme;
    m_values.LineNumbers = f.LineNumbers;
    m_values.TabSize = f.TabSize;
    m_values.RightEdge = f.RightEdge;
    m_values.AutoIndent = true;
    m_values.AutoComplete = true;
    m_values.SmartTabs = true;
    m_values.AlwaysProtect = true;
    m_live.Diverse.MsgBeep = true;
    m_live.Diverse.SysHints = true;
    refreshControls();
}

// The confirm box writes m_live.Editor.SaveConfirm directly, so each show first resyncs it from
// the live value, which may have changed since the last refresh.
void TOptionDlg::showEvent(QShowEvent* event)
{
    m_refreshing = true;
    m_confirmSave->setChecked(m_live.Editor.SaveConfirm);
    m_refreshing = false;
    QDialog::showEvent(event);
}

// m_refreshing is held across all these setters so the change handlers do not write back;
// refreshSamples runs after it is cleared. The beep and system-hint boxes read m_live, and the
// rest read m_values.
void TOptionDlg::refreshControls()
{
    m_refreshing = true;
    m_autoIndent->setChecked(m_values.AutoIndent);
    m_smartTabs->setChecked(m_values.SmartTabs);
    m_autoProtect->setChecked(m_values.AutoProtect);
    m_autoComplete->setChecked(m_values.AutoComplete);
    m_protectDemos->setChecked(m_values.AlwaysProtect);
    m_msgBeep->setChecked(m_live.Diverse.MsgBeep);
    m_sysHints->setChecked(m_live.Diverse.SysHints);
    m_tabSize->setValue(m_values.TabSize);
    m_rightEdge->setValue(m_values.RightEdge);
    m_confirmSave->setChecked(m_values.SaveConfirm);
    m_saveBefore->setChecked(m_values.SaveBefore);
    m_backup->setChecked(m_values.BackUp);
    m_autoSave->setChecked(m_values.AutoSave);
    m_minutes->setValue(m_values.SaveMinutes);
    m_minutes->setEnabled(m_values.AutoSave);
    m_backupExt->setText(m_values.BackUpExt);
    m_newLineEnds->setCurrentIndex(m_values.NewFilesLf ? 1 : 0);
    // Any position other than "bottom" shows "on top" checked; the value stays until a click.
    m_onTop->setChecked(m_values.TabPosition != 1);
    m_onBottom->setChecked(m_values.TabPosition == 1);
    m_italic->setChecked(m_values.CmtItalic);
    m_darkScheme->setChecked(m_values.DarkScheme);
    m_lineNumbers->setChecked(m_values.LineNumbers);
    // Only the swatch equal to RightEdgeColor is checked; a colour outside the standard sixteen
    // leaves none checked, and the size buttons below work the same way.
    for (int i = 0; i < m_edgeColors.size(); ++i)
        m_edgeColors[i]->setChecked(kStandardColors[i] == m_values.RightEdgeColor);
    for (int i = 0; i < m_sizeButtons.size(); ++i)
        m_sizeButtons[i]->setChecked(kFontSizes[i] == m_values.Fontsize);
    m_fontButton->setText(QStringLiteral("Font ") + m_values.FontName);
    m_refreshing = false;
    refreshSamples();
}

void TOptionDlg::refreshSamples()
{
    // The samples show the colours as the pages will, in the dark scheme too.
    const EditorOptions v = EditorLook(m_values);
    const TColorRef fore[7] = {v.TextColor, v.HighLightCol, v.ErrorColor, v.CmtColor, v.StringColor, v.NumberColor, v.WrProtColor};
    const TColorRef back[7] = {v.TextBack, v.HighLightBack, v.ErrLineColor, v.TextBack, v.TextBack, v.TextBack, v.ReadOnlyColor};
    for (int i = 0; i < m_samples.size(); ++i) {
        // The monospace style hint lets the font matcher pick a fixed-pitch font when the family
        // is not available.
        QFont f(v.FontName);
        f.setStyleHint(QFont::Monospace);
        f.setPointSize(v.Fontsize);
        f.setItalic(i == 3 && v.CmtItalic);
        m_samples[i]->setFont(f);
        QPalette p = m_samples[i]->palette();
        p.setColor(QPalette::WindowText, ToQColor(fore[i]));
        p.setColor(QPalette::Window, ToQColor(back[i]));
        m_samples[i]->setPalette(p);
    }
}
