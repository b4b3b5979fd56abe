// Building the main window's fixed layout: tool bar, left symbol pages, project slots, error panel,
// status bar.
#include "shell/ui/TClockDisplay.h"
#include "shell/ui/ToolBarFit.h"
#include "shell/ui/TIdeMainForm.h"
#include "shell/ui/ToolIcons.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// One tool bar entry. A row whose name is null stands for a separator. The hint holds a short part
// before '|', which becomes the tooltip with '\r' turned into line breaks, and a long part after
// it, which becomes the status tip.
struct ToolButtonDef {
    const char* name;
    const char* hint; // short part | long part
    const char* themeIcon;
    const char* label; // drawn icon label, or the caption of a text button
    QColor color;
    bool initiallyDisabled;
    bool textButton;
};

// The colours group the buttons by kind; ToolIcon receives one of them together with the button's
// label.
const QColor kFile(52, 101, 164), kEdit(117, 80, 123), kBuild(78, 154, 6), kRun(206, 92, 0), kHelp(32, 74, 135),
    kPrint(85, 87, 83), kTool(196, 160, 0), kNav(193, 125, 17);

// The tool bar shows the buttons in this order. Rows marked initially disabled start greyed out.
// The three text-button rows (AsmBtn, OptBtn, OptFBtn) show their label as bold text instead of an
// icon.
const ToolButtonDef kButtons[] = {
    {"ProjBtn", "Project|Project load or edit", "", "Prj", kFile, false, false},
    {"OpenBtn", "Open|Open file", "document-open", "O", kFile, false, false},
    {"SaveBtn", "Save|Save current file", "document-save", "S", kFile, false, false},
    {"SaveBlock", "Save selected block\rto a file|Save selected block to a file", "document-save-as", "SB", kFile, false, false},
    {"PrintBtn", "Print\rfile|Print file", "document-print", "Pr", kPrint, false, false},
    {nullptr, nullptr, nullptr, nullptr, {}, false, false},
    {"WizzBtn", "Application\rwizzard|Project initialization", "", "Wz", kTool, true, false},
    {"AddUnitBtn", "Add/Delete an Unit file\rto/from current project|Add/Delete an Unit file to/from current project", "list-add", "+U", kFile, true, false},
    {"SCCSbtn", "Open Source Code\rControl System SCCS|Open Source Code Control System SCCS", "document-open-recent", "VC", kFile, true, false},
    {nullptr, nullptr, nullptr, nullptr, {}, false, false},
    {"CutBtn", "Cut|Cut selected text to clipboard", "edit-cut", "X", kEdit, false, false},
    {"SelHorBtn", "Select horizontal\rblock selects|Select horizontal block selects", "", "\u2261", kEdit, false, false},
    {"SelVertBtn", "Select vertical\rblock selects|Select vertical block selects", "", "\u2016", kEdit, false, false},
    {"FindBtn", "Find\rText|Find Text", "edit-find", "F", kEdit, false, false},
    {"ReplaceBtn", "Find and\rreplace Text|Find and replace Text", "edit-find-replace", "R", kEdit, false, false},
    {"UndoBtn", "Undo\rChanges|Undo Changes", "edit-undo", "U", kEdit, false, false},
    {"FormatBtn", "Beautifier CTRL+SHFT+B\rformat the source|Beautifier CTRL+SHFT+B format the source", "format-indent-more", "B", kEdit, false, false},
    {"JumpBackBtn", "Jump back|Jump back", "go-previous", "\u2190", kNav, false, false},
    {"JumpToBtn", "Jump to|Jump to", "go-jump", "\u2192", kNav, false, false},
    {nullptr, nullptr, nullptr, nullptr, {}, false, false},
    {"PreviewBtn", "Printer page\rpreview dialog|Printer page preview dialog", "document-print-preview", "PV", kPrint, false, false},
    {"PageSetupBtn", "Printer page\rsetup dialog|Printer page setup dialog", "document-page-setup", "PS", kPrint, false, false},
    {"EditSetupBtn", "editor setup\rdialog|editor setup dialog", "preferences-desktop", "ES", kTool, false, false},
    {"CalcBtn", "Programmers\rCalculator|Programmers Calculator", "accessories-calculator", "C", kTool, false, false},
    {"InfoBtn", "Show information|Show project information", "dialog-information", "i", kHelp, false, false},
    {"CharTabBtn", "Char lookup table|Char lookup table", "accessories-character-map", "Ch", kTool, false, false},
    {"BtnContexthelp", "", "help-browser", "?", kHelp, false, false},
    {nullptr, nullptr, nullptr, nullptr, {}, false, false},
    {"SyntaxBtn", "Syntax check|Syntax check", "tools-check-spelling", "SC", kBuild, true, false},
    {"MakeBtn", "Make Project\rCtrl+F9|Make Project = Ctrl+F9", "system-run", "M", kBuild, true, false},
    {"OptimizeBtn", "Make and optimize\rCtrl+Shift+F9|Make and optimize = Ctrl+Shift+F9", "media-seek-forward", "MO", kBuild, true, false},
    {"GoBtn", "Make and fast optimize F9|Make and fast optimize F9", "media-playback-start", "Go", kBuild, true, false},
    {"CompBtn", "Compile File\rShift+F9|Compile File = Shift+F9", "", "CF", kBuild, true, false},
    {"SimBtn", "Simulator|start Simulator", "applications-science", "Si", kRun, true, false},
    {"DebugBtn", "Debugger/Emulator|Debugger/Emulator", "", "Dbg", kRun, true, false},
    {"AsmBtn", "Assembler|start Assembler", "", "Asm", kRun, true, true},
    {"RomSimBtn", "Prommer|Prommer", "", "PRG", kRun, true, false},
    {"OptBtn", "Optimiser|Start Optimiser", "", "Opt", kRun, true, true},
    {"OptFBtn", "fast optimiser start|fast optimiser start", "", "OptF", kRun, true, true},
    {nullptr, nullptr, nullptr, nullptr, {}, false, false},
    // The maker's auxiliary programs; their executables are tool locations.
    {"QalinkBtn", "Serial terminal|Serial terminal", "utilities-terminal", "T", kPrint, false, false},
    {"SerialMonitorBtn", "Serial monitor\rand plotter|Serial monitor and plotter", "", "SM", kPrint, false, false},
    {"NetCheckBtn", "Network stack checker|Network stack checker", "network-wired", "Net", kPrint, false, false},
    {"PixChrEditorBtn", "Graphic character set editor|Pixel Char editor (Graphics)", "", "Px", kPrint, false, false},
    {"LcdChrEditorBtn", "LCD character editor|LCD Char editor (Alpha-Num)", "", "LCD", kPrint, false, false},
    {"BmpEditorBtn", "Bitmap editor|Bitmap Editor (Graphics)", "applications-graphics", "Bmp", kPrint, false, false},
    {"CurveGenBtn", "Curve editor|Curve Generator", "", "Crv", kPrint, false, false},
    {"FlashLoaderBtn", "Flash downloader|Flash Loader", "", "FL", kPrint, false, false},
    {"HexEditBtn", "Intel-hex editor|HexEdit", "", "Hex", kPrint, false, false},
    {"WAVconvertBtn", "WAV converter|WAV Converter", "", "WAV", kPrint, false, false},
    {"ModBUStestBtn", "ModBUS tester|ModBUS Tester", "", "MB", kPrint, false, false},
};

// Gives the symbol trees one column with no header. Uniform row heights let the view take every
// row's height from one row instead of measuring each.
QTreeWidget* makeTree(const QString& name, QWidget* parent)
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(name);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setUniformRowHeights(true);
    tree->setFrameShape(QFrame::NoFrame);
    return tree;
}

} // namespace

// A button's name is at once its object name, its command name and its key in m_buttons, so a
// click runs whatever handler was registered under that name. The bar cannot be moved, floated or
// hidden through a context menu.
void TIdeMainForm::createToolBar()
{
    m_speedPanel = new QToolBar(QStringLiteral("Tool bar"), this);
    m_speedPanel->setObjectName(QStringLiteral("SpeedPanel"));
    m_speedPanel->setMovable(false);
    m_speedPanel->setFloatable(false);
    m_speedPanel->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, m_speedPanel);

    for (const ToolButtonDef& def : kButtons) {
        if (!def.name) {
            m_speedPanel->addSeparator();
            continue;
        }
        auto* button = new QToolButton(m_speedPanel);
        const QString name = QLatin1String(def.name);
        button->setObjectName(name);
        button->setAutoRaise(true);
        const QString hint = QString::fromUtf8(def.hint);
        // A hint without '|' sets no tips at all, as with the empty hint of BtnContexthelp.
        // Example: "Print\rfile|Print file" gives the tooltip "Print" and "file" on two lines, and
        // the status tip "Print file".
        const int bar = hint.indexOf(QLatin1Char('|'));
        if (bar >= 0) {
            button->setToolTip(hint.left(bar).replace(QLatin1Char('\r'), QLatin1Char('\n')));
            button->setStatusTip(hint.mid(bar + 1));
        }
        if (def.textButton) {
            button->setText(QString::fromUtf8(def.label));
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            QFont f = button->font();
            f.setBold(true);
            button->setFont(f);
        } else {
            button->setIcon(ToolIcon(QLatin1String(def.themeIcon), QString::fromUtf8(def.label), def.color));
        }
        button->setEnabled(!def.initiallyDisabled);
        // The name is captured by value, because the loop's QString goes out of scope before any
        // click.
        connect(button, &QToolButton::clicked, this, [this, name] { runCommand(name); });
        m_speedPanel->addWidget(button);
        m_buttons.insert(name, button);
    }

    // The two selection-mode buttons form one group: exactly one of them is down.
    for (const char* name : {"SelHorBtn", "SelVertBtn"})
        m_buttons.value(QLatin1String(name))->setCheckable(true);
    // Horizontal selection is the state at start.
    m_buttons.value(QStringLiteral("SelHorBtn"))->setChecked(true);
    // Clicking a checkable button that is already down unchecks it before clicked is emitted, so
    // this handler checks it again. The command handler was connected earlier and runs first,
    // while the button still shows the toggled state.
    connect(m_buttons.value(QStringLiteral("SelHorBtn")), &QAbstractButton::clicked, this, [this] {
        m_buttons.value(QStringLiteral("SelHorBtn"))->setChecked(true);
        m_buttons.value(QStringLiteral("SelVertBtn"))->setChecked(false);
    });
    connect(m_buttons.value(QStringLiteral("SelVertBtn")), &QAbstractButton::clicked, this, [this] {
        m_buttons.value(QStringLiteral("SelVertBtn"))->setChecked(true);
        m_buttons.value(QStringLiteral("SelHorBtn"))->setChecked(false);
    });
    // The context-help button stays down until it is clicked again.
    m_buttons.value(QStringLiteral("BtnContexthelp"))->setCheckable(true);

    // The expanding spacer pushes the clock to the right end of the bar.
    auto* spacer = new QWidget(m_speedPanel);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_speedPanel->addWidget(spacer);
    m_clock = new TClockDisplay(m_speedPanel);
    m_speedPanel->addWidget(m_clock);
    new shell::ToolBarFit(m_speedPanel, 20, 8);
    // Start-up enables the tool bar when it is done.
    m_speedPanel->setEnabled(false);
}

// Each of the four kinds System, Project, Unit and Local gets one tree per slot, stacked in its
// sheet with only slot 0's tree visible; ShowSlotTrees later switches which one shows. The names
// join kind and slot, e.g. "TreeUnit2". The PCode sheet holds one tree for all slots, kept outside
// m_slotWidgets so it does not move with a slot.
void TIdeMainForm::createSlotWidgets()
{
    static const char* const kinds[4] = {"System", "Project", "Unit", "Local"};
    static const char* const captions[5] = {"System", "Project", "Unit", "Local", "PCode"};
    m_sysPageControl = new QTabWidget(m_panelLeft);
    m_sysPageControl->setObjectName(QStringLiteral("SysPageControl"));
    m_sysPageControl->setDocumentMode(true);
    m_sysPageControl->tabBar()->setExpanding(false);
    for (int k = 0; k < 4; ++k) {
        auto* sheet = new QWidget(m_sysPageControl);
        sheet->setObjectName(QStringLiteral("Sheet%1").arg(QLatin1String(kinds[k])));
        auto* lay = new QVBoxLayout(sheet);
        lay->setContentsMargins(0, 0, 0, 0);
        for (int slot = 0; slot < Workspace::SlotCount; ++slot) {
            QTreeWidget* tree = makeTree(QStringLiteral("Tree%1%2").arg(QLatin1String(kinds[k])).arg(slot), sheet);
            lay->addWidget(tree);
            tree->setVisible(slot == 0);
            m_slotWidgets[slot].trees[k] = tree;
        }
        m_sysPageControl->addTab(sheet, QLatin1String(captions[k]));
    }
    auto* pcode = new QWidget(m_sysPageControl);
    pcode->setObjectName(QStringLiteral("SheetPCode"));
    auto* pcodeLay = new QVBoxLayout(pcode);
    pcodeLay->setContentsMargins(0, 0, 0, 0);
    m_treePCode = makeTree(QStringLiteral("TreePCode"), pcode);
    pcodeLay->addWidget(m_treePCode);
    m_sysPageControl->addTab(pcode, QLatin1String(captions[4]));
    // Index 3 is the "Local" sheet, the fourth tab added.
    m_sysPageControl->setTabVisible(3, false); // "Local" is reached only from code

    // The outer page control has no parent yet; createLayout places it in the vertical splitter.
    // The sheet names count from 1 ("TabSheet1"), the page controls from 0 ("PageControl0"), and
    // the style sheet matches the latter by their "PageControl" prefix.
    m_projPageControl = new QTabWidget;
    m_projPageControl->setObjectName(QStringLiteral("ProjPageControl"));
    for (int slot = 0; slot < Workspace::SlotCount; ++slot) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("TabSheet%1").arg(slot + 1));
        auto* lay = new QVBoxLayout(sheet);
        lay->setContentsMargins(0, 2, 0, 0);
        auto* pages = new QTabWidget(sheet);
        pages->setObjectName(QStringLiteral("PageControl%1").arg(slot));
        pages->setDocumentMode(true);
        pages->setMovable(false);
        pages->setUsesScrollButtons(true);
        pages->setContextMenuPolicy(Qt::CustomContextMenu);
        lay->addWidget(pages);
        m_projPageControl->addTab(sheet, QStringLiteral("  ---"));
        m_slotWidgets[slot].sheet = sheet;
        m_slotWidgets[slot].pages = pages;
        // A page switch in any slot refreshes the current editor first, because the caption and
        // the button rules depend on the editor HaveEditor has just chosen.
        connect(pages, &QTabWidget::currentChanged, this, [this] {
            HaveEditor();
            UpdateCaption();
            UpdateButtons();
        });
    }
}

// Only Panel9's colour depends on the palette. The child selector on ProjPageControl keeps its tab
// sizes off the nested editor page controls, which get their own sizes through the prefix match.
void TIdeMainForm::ApplyStyleSheet(bool dark)
{
    const QString navy = dark ? QStringLiteral("#8AB4FF") : QStringLiteral("navy");
    setStyleSheet(QStringLiteral(
        "#ProjPageControl > QTabBar::tab { min-width: 145px; height: 25px; font-weight: normal; }"
        "#ProjPageControl > QTabBar::tab:selected { font-weight: bold; }"
        "QTabWidget[objectName^=\"PageControl\"] > QTabBar::tab { min-width: 120px; height: 20px;"
        " font-weight: bold; }"
        "#SysPageControl > QTabBar::tab { min-width: 36px; padding: 3px 7px; }"
        "#ErrorCount { color: red; font-weight: bold; font-size: 15px; }"
        "#Panel9 { color: %1; font-weight: bold; }").arg(navy));
}

// The order matters: createSlotWidgets needs m_panelLeft to exist, because the symbol pages are
// its children, and it must run before the outer page control is put into the vertical splitter.
void TIdeMainForm::createLayout()
{
    setObjectName(QStringLiteral("IdeMainForm"));
    ApplyStyleSheet(false);
    createToolBar();

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("Splitter"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setOpaqueResize(true);

    m_panelLeft = new QWidget(m_splitter);
    m_panelLeft->setObjectName(QStringLiteral("PanelLeft"));
    auto* leftLay = new QVBoxLayout(m_panelLeft);
    leftLay->setContentsMargins(0, 0, 0, 0);

    auto* panelRight = new QWidget(m_splitter);
    panelRight->setObjectName(QStringLiteral("PanelRight"));
    auto* rightLay = new QVBoxLayout(panelRight);
    rightLay->setContentsMargins(0, 0, 0, 0);

    createSlotWidgets();
    leftLay->addWidget(m_sysPageControl);

    m_splitterV = new QSplitter(Qt::Vertical, panelRight);
    m_splitterV->setObjectName(QStringLiteral("SplitterV"));
    m_splitterV->setChildrenCollapsible(false);
    m_splitterV->addWidget(m_projPageControl);
    // The error panel starts hidden; stretch factor 1 on index 0 gives any extra height to the
    // project pages.
    m_errorPanel = new QWidget(m_splitterV);
    m_errorPanel->setObjectName(QStringLiteral("ErrorPanel"));
    m_errorPanel->setMinimumHeight(50);
    auto* errLay = new QVBoxLayout(m_errorPanel);
    errLay->setContentsMargins(0, 0, 0, 0);
    m_errorBox = new QListWidget(m_errorPanel);
    m_errorBox->setObjectName(QStringLiteral("ErrorBox"));
    errLay->addWidget(m_errorBox);
    m_splitterV->addWidget(m_errorPanel);
    m_splitterV->setStretchFactor(0, 1);
    m_errorPanel->hide();
    rightLay->addWidget(m_splitterV);

    m_splitter->addWidget(m_panelLeft);
    m_splitter->addWidget(panelRight);
    m_splitter->setStretchFactor(1, 1);
    // The left panel starts at 230 pixels and the right one at 984; when the window grows, stretch
    // factor 1 on the right side gives the extra width to the project area.
    m_splitter->setSizes({230, 984});
    setCentralWidget(m_splitter);

    createStatusBar();
}

namespace {

// A status bar panel of its own width that gives way, down to a sliver, when the window is
// narrower than all panels together (a small screen, a large scale factor): the window then still
// fits the screen and the error count at the end stays in view.
class StatusPanel : public QLabel {
public:
    // The minimum is the width but at most 24, so a panel of 95 may shrink from 95 down to 24,
    // while a panel narrower than 24 cannot shrink at all.
    StatusPanel(int width, QWidget* parent) : QLabel(parent), m_width(width)
    {
        setMinimumWidth(qMin(width, 24));
        setMaximumWidth(width);
    }
    // The hint reports the set width whatever the text, so long text does not widen the panel.
    QSize sizeHint() const override { return {m_width, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {minimumWidth(), QLabel::minimumSizeHint().height()}; }

private:
    int m_width;
};

} // namespace

void TIdeMainForm::createStatusBar()
{
    // The status bar itself is named "Panel1"; the panels below follow on as "Panel2" to "Panel9"
    // and "ErrorCount".
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("Panel1"));
    bar->setFixedHeight(23);
    bar->setSizeGripEnabled(false);
    setStatusBar(bar);
    struct PanelDef {
        const char* name;
        int width;
        bool permanent;
    };
    static const PanelDef panels[] = {{"Panel2", 95, false},  {"Panel3", 65, false},  {"Panel4", 95, false},
                                      {"Panel5", 105, false}, {"Panel6", 105, false}, {"Panel7", 65, false},
                                      {"Panel8", 65, false},  {"Panel9", 491, true},  {"ErrorCount", 86, true}};
    for (const PanelDef& p : panels) {
        auto* label = new StatusPanel(p.width, bar);
        label->setObjectName(QLatin1String(p.name));
        // The fixed width overrides the shrinking StatusPanel allows, and the expanding policy
        // lets Panel9 take the room the others leave.
        if (QLatin1String(p.name) == QLatin1String("ErrorCount"))
            label->setFixedWidth(p.width); // the error count stays whole
        else if (QLatin1String(p.name) == QLatin1String("Panel9"))
            label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setIndent(3);
        // Long hints replace the left panels while they are shown (QStatusBar hides normal widgets).
        if (p.permanent)
            bar->addPermanentWidget(label);
        else
            bar->addWidget(label);
        // StatusText and StatusTextOf look the panels up by these names.
        m_panels.insert(QLatin1String(p.name), label);
    }
    // The error count starts at zero, before any error list is filled.
    m_panels.value(QStringLiteral("ErrorCount"))->setText(QStringLiteral("Errors: 0"));
}
