// The main menu: every entry exists from the start with its object name; the subsystem that owns
// an entry's command registers it with onCommand(objectName, ...).
#include "shell/ui/TIdeMainForm.h"
#include "shell/ui/ToolIcons.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

// One row per entry: the menu it belongs to ("" = top level menu), object name, caption, shortcut.
// A caption of "-" is a separator; an object name ending in "Menu" opens a submenu.
struct MenuDef {
    const char* parent;
    const char* name;
    const char* caption;
    const char* shortcut;
    // Icon name, "" for none; an entry takes it from the desktop icon theme, a submenu gets it
    // drawn through ToolIcon in gray.
    const char* icon;
};

// Rows are processed in order, so every submenu row must come before the rows that name it as
// their parent; the table's order is also the order of entries on screen, and every separator row
// in it names a parent menu.
const MenuDef kMenu[] = {
    {"", "FileMenu", "&File", "", ""},
    {"FileMenu", "NewProjectItem", "New &Project", "", ""},
    {"FileMenu", "NewFileItem", "&New File", "", "document-new"},
    {"FileMenu", "NewUnitItem", "Create new &Unit file", "", ""},
    {"FileMenu", "NewPCodeItem", "Create new PCode file", "", ""},
    {"FileMenu", "", "-", "", ""},
    {"FileMenu", "ReopenMenu", "&Reopen...", "", "document-open-recent"},
    {"FileMenu", "OpenItem", "&Open...", "", "document-open"},
    {"FileMenu", "OpenMainFileItem", "Open &MainFile", "", ""},
    {"FileMenu", "SaveItem", "&Save File", "Ctrl+S", "document-save"},
    {"FileMenu", "SaveAsItem", "Save File &as...", "", "document-save-as"},
    {"FileMenu", "SaveProjectItem", "Sa&ve Project", "", ""},
    {"FileMenu", "SaveProjectAsItem", "Save Pro&ject as...", "", ""},
    {"FileMenu", "SaveAllProjectsItem", "Save All Projec&ts", "", ""},
    {"FileMenu", "CloseFileItem", "&Close File", "", ""},
    {"FileMenu", "CloseAllItem", "C&lose All", "", ""},
    {"FileMenu", "", "-", "", ""},
    {"FileMenu", "InsertFile1", "Insert& File", "", ""},
    {"FileMenu", "SaveBlockItem", "Save &Block", "", ""},
    {"FileMenu", "", "-", "", ""},
    {"FileMenu", "PrintItem", "&Print...", "", "document-print"},
    {"FileMenu", "", "-", "", ""},
    {"FileMenu", "ExitItem", "E&xit", "Alt+F4", "application-exit"},

    {"", "EditMenu", "&Edit", "", ""},
    {"EditMenu", "UndoItem", "&Undo", "Ctrl+Z", "edit-undo"},
    {"EditMenu", "RedoItem", "&Redo", "Shift+Ctrl+Z", "edit-redo"},
    {"EditMenu", "", "-", "", ""},
    {"EditMenu", "CutItem", "Cu&t", "Ctrl+X", "edit-cut"},
    {"EditMenu", "CopyItem", "&Copy", "Ctrl+C", "edit-copy"},
    {"EditMenu", "PasteItem", "&Paste", "Ctrl+V", "edit-paste"},
    {"EditMenu", "ViewClipboardItem", "view Clipboard", "", ""},
    {"EditMenu", "", "-", "", ""},
    {"EditMenu", "SelectAllItem", "&Select All", "", "edit-select-all"},
    {"EditMenu", "", "-", "", ""},
    {"EditMenu", "ReplaceTabsItem", "replace hard TABs by spaces", "", ""},
    {"EditMenu", "", "-", "", ""},
    {"EditMenu", "NotepadItem", "private Notepad  <ESC>", "", ""},

    {"", "SearchMenu", "&Search", "", ""},
    {"SearchMenu", "FindItem", "&Find...", "Ctrl+F", "edit-find"},
    {"SearchMenu", "Replace", "&Replace...", "Ctrl+R", "edit-find-replace"},
    {"SearchMenu", "Findnext1", "Find &next", "F3", ""},
    {"SearchMenu", "ShowFoundListItem", "show found list", "", ""},
    {"SearchMenu", "FindInFilesItem", "Find in files", "Ctrl+Shift+F", ""},
    {"SearchMenu", "ReplaceInFilesItem", "Replace in files", "Ctrl+Shift+R", ""},
    {"SearchMenu", "", "-", "", ""},
    {"SearchMenu", "Gotoline1", "&Go to line...", "F4", "go-jump"},
    {"SearchMenu", "GoToSymbolItem", "Go to s&ymbol...", "Ctrl+Shift+O", ""},
    {"SearchMenu", "GoToFileItem", "Go to project f&ile...", "Ctrl+Shift+P", ""},
    {"SearchMenu", "", "-", "", ""},
    {"SearchMenu", "ClearMarkersItem", "clear all Markers", "", ""},

    {"", "ProjectMenu", "&Project", "", ""},
    {"ProjectMenu", "LoadProjectItem", "&Load Project", "", ""},
    {"ProjectMenu", "EditProjectItem", "&Edit Project", "", ""},
    {"ProjectMenu", "NewProject2Item", "New Project", "", ""},
    {"ProjectMenu", "AddRemoveUnitsItem", "Add/Remove Units", "", ""},
    {"ProjectMenu", "", "-", "", ""},
    {"ProjectMenu", "UserFunctions1", "Project Functions", "", ""},
    {"ProjectMenu", "ProjectInfoItem", "Project &Informations", "", "dialog-information"},
    {"ProjectMenu", "ConsumptionChartItem", "Flash/RAM consumption chart", "", ""},
    {"ProjectMenu", "ProjectOptionsItem", "Project &options  Paths + {DEFINE}", "", ""},
    {"ProjectMenu", "", "-", "", ""},
    {"ProjectMenu", "UnitInfosMenu", "Unit infos...", "", ""},
    {"ProjectMenu", "", "-", "", ""},
    {"ProjectMenu", "SCCSItem", "&Source Code Control System", "", ""},

    // The build commands of the tool bar; each entry runs its button's command and is enabled
    // exactly when the button is (see kMirrors). The F9 keys act on release, so the shortcuts are
    // shown after a tab rather than bound to the entries.
    {"", "BuildMenu", "&Build", "", ""},
    {"BuildMenu", "MakeItem", "&Make Project\tCtrl+F9", "", ""},
    {"BuildMenu", "OptimizeItem", "Make and &optimize\tCtrl+Shift+F9", "", ""},
    {"BuildMenu", "GoItem", "Make and &fast optimize\tF9", "", ""},
    {"BuildMenu", "CompItem", "&Compile File\tShift+F9", "", ""},
    {"BuildMenu", "SyntaxItem", "S&yntax check", "", ""},
    {"BuildMenu", "", "-", "", ""},
    {"BuildMenu", "AsmItem", "&Assembler", "", ""},
    {"BuildMenu", "OptItem", "O&ptimiser", "", ""},
    {"BuildMenu", "OptFItem", "Fast optimi&ser", "", ""},
    {"BuildMenu", "", "-", "", ""},
    {"BuildMenu", "SimItem", "S&imulator", "", ""},
    {"BuildMenu", "DebugItem", "&Debugger/Emulator", "", ""},
    {"BuildMenu", "RomSimItem", "&Prommer", "", ""},
    {"BuildMenu", "", "-", "", ""},
    {"BuildMenu", "WizzItem", "Application &wizard", "", ""},

    {"", "SystemMenu", "System", "", ""},
    {"SystemMenu", "Systemoptions1", "System &Options", "", "preferences-system"},
    {"SystemMenu", "SystemAdminItem", "System &Admin", "", ""},
    {"SystemMenu", "", "-", "", ""},
    {"SystemMenu", "SystemFunctions1", "System Functions", "", ""},
    {"SystemMenu", "SystemreservedWords1", "System reserved Words", "", ""},
    {"SystemMenu", "SystemConstantsMenu", "System constants", "", ""},

    {"", "IDEMenu", "&IDE", "", ""},
    {"IDEMenu", "GeneralOptsItem", "General options  ...", "", "preferences-desktop"},
    {"IDEMenu", "", "-", "", ""},
    {"IDEMenu", "FuncTimer", "Popup delay", "", ""},
    {"IDEMenu", "", "-", "", ""},
    {"IDEMenu", "MacroItem", "Edit keyboard &macros", "", ""},

    {"", "ToolsMenu", "Tools", "", ""},
    {"ToolsMenu", "QalinkItem", "Serial Terminal", "", "utilities-terminal"},
    {"ToolsMenu", "SerialMonitorItem", "Serial monitor", "", ""},
    {"ToolsMenu", "NetCheckItem", "Network stack checker", "", "network-wired"},
    {"ToolsMenu", "PixChrEditorItem", "CharSet Editor", "", ""},
    {"ToolsMenu", "LcdChrEditorItem", "LCD Char editor", "", ""},
    {"ToolsMenu", "BmpEditorItem", "Bitmap Editor", "", "applications-graphics"},
    {"ToolsMenu", "CurveGenItem", "Curve Generator", "", ""},
    {"ToolsMenu", "FlashLoaderItem", "Flash Loader", "", ""},
    {"ToolsMenu", "HexEditItem", "Intel-HEX Editor", "", ""},
    {"ToolsMenu", "WAVconvertItem", "WAV Converter", "", ""},
    {"ToolsMenu", "ModBUStestItem", "ModBUS Tester", "", ""},
    {"ToolsMenu", "", "-", "", ""},
    {"ToolsMenu", "InfWizardItem", "USB INF builder", "", ""},
    {"ToolsMenu", "USBtesterItem", "USB Tester", "", ""},
    {"ToolsMenu", "USBviewerItem", "USB Viewer", "", ""},
    {"ToolsMenu", "PicEditItem", "EVE/FT800 Picture Editor", "", ""},
    {"ToolsMenu", "PdfPicEditItem", "PDF Picture Editor", "", ""},
    {"ToolsMenu", "DiskFormatItem", "Disk Formatter", "", ""},
    {"ToolsMenu", "", "-", "", ""},
    {"ToolsMenu", "ToolFilelocItem", "Tool File locations...", "", ""},
    {"ToolsMenu", "UserToolItemMenu", "User Tools", "", ""},

    {"", "InfoMenu", "&Info", "", ""},
    {"InfoMenu", "HelpIdeItem", "IDE QUARN Help", "", "help-contents"},
    {"InfoMenu", "HelpSyntax", "Help &Syntax", "", ""},
    {"InfoMenu", "", "-", "", ""},
    {"InfoMenu", "ReleaseNewsItem", "Release News", "", ""},
    {"InfoMenu", "CompilerManualItem", "Compiler Manual", "", ""},
    {"InfoMenu", "DriverManualItem", "Driver Manuals", "", ""},
    {"InfoMenu", "ProfiDriverManualItem", "Profi Driver Manual", "", ""},
    {"InfoMenu", "ReferenceManualItem", "Reference Manual", "", ""},
    {"InfoMenu", "ToolsManualItem", "Tools Manual", "", ""},
    {"InfoMenu", "OptimiserManualItem", "Optimiser Manual", "", ""},
    {"InfoMenu", "ProgrammerManualItem", "Programmer Manual", "", ""},
    {"InfoMenu", "", "-", "", ""},
    {"InfoMenu", "DriverHeadersItem", "Driver Headers", "", ""},
    {"InfoMenu", "DataSheetsItem", "Data Sheets", "", ""},
    {"InfoMenu", "SupportedDevicesItem", "Supported Devices", "", ""},
    {"InfoMenu", "FuncListItem", "Compiler functions", "", ""},
    {"InfoMenu", "", "-", "", ""},
    {"InfoMenu", "InternetUpdateItem", "Internet update", "", ""},
    {"InfoMenu", "InternetForumItem", "Internet Forum ...", "", ""},
    {"InfoMenu", "", "-", "", ""},
    {"InfoMenu", "AboutItem", "&About...", "", "help-about"},
};

// Second shortcuts of the Edit entries, carried by hidden duplicates that run the same command.
struct AliasDef {
    const char* name;
    const char* shortcut;
};
// Each alias becomes a hidden action named after its target plus "Alt", e.g. "UndoItemAlt" bound
// to Alt+Backspace, created in createMainMenu after the main entries exist.
const AliasDef kAliases[] = {{"UndoItem", "Alt+Backspace"}, {"RedoItem", "Shift+Alt+Backspace"},
                             {"CutItem", "Shift+Del"},      {"CopyItem", "Ctrl+Ins"},
                             {"PasteItem", "Shift+Ins"}};

// Menu entries that stand for a tool button: same command, same enabled state.
struct MirrorDef {
    const char* item;
    const char* button;
};
// Twelve pairs; addMenuAction swaps each item's command for the button's name, and createMainMenu
// ties each item's enabled state to the button through EnabledMirror.
const MirrorDef kMirrors[] = {
    {"MakeItem", "MakeBtn"}, {"OptimizeItem", "OptimizeBtn"}, {"GoItem", "GoBtn"},   {"CompItem", "CompBtn"},
    {"SyntaxItem", "SyntaxBtn"}, {"AsmItem", "AsmBtn"},     {"OptItem", "OptBtn"}, {"OptFItem", "OptFBtn"},
    {"SimItem", "SimBtn"},   {"DebugItem", "DebugBtn"},     {"RomSimItem", "RomSimBtn"}, {"WizzItem", "WizzBtn"},
};

// Keeps an action's enabled state equal to a button's, however the button is enabled (its own
// setEnabled or its tool bar's).
class EnabledMirror : public QObject {
public:
    // Parented to the action, so the mirror is deleted together with the action; the first sync
    // copies the button's state as it is at creation.
    EnabledMirror(QAbstractButton* button, QAction* action) : QObject(action), m_button(button), m_action(action)
    {
        button->installEventFilter(this);
        sync();
    }
    // EnabledChange also arrives when the button changes state because a parent such as its tool
    // bar is enabled or disabled, which setEnabled on the button alone would not cover.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange)
            sync();
        // Passes the event on to the default filter, so the button still receives it.
        return QObject::eventFilter(watched, event);
    }

private:
    void sync() { m_action->setEnabled(m_button->isEnabled()); }
    QAbstractButton* m_button;
    QAction* m_action;
};

} // namespace

// With no parent the menu goes straight onto the menu bar as a top level menu; registering it in
// m_menus is what lets later table rows and other subsystems find it by object name.
QMenu* TIdeMainForm::addSubMenu(QMenu* parent, const QString& objectName, const QString& caption)
{
    QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(objectName);
    m_menus.insert(objectName, m);
    return m;
}

// The action is owned by the form, not by the menu, so it exists and is registered under its
// object name even when no menu is given.
QAction* TIdeMainForm::addMenuAction(QMenu* menu, const QString& objectName, const QString& caption,
                                     const QKeySequence& shortcut)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(objectName);
    // An empty sequence, as made from a "" shortcut in the table, leaves the action without a key
    // binding.
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    // The command run is the entry's own object name unless kMirrors pairs it with a button; then
    // it is the button's name, e.g. MakeItem runs "MakeBtn", so menu and button share one
    // registered handler.
    QString command = objectName;
    for (const MirrorDef& mirror : kMirrors)
        if (objectName == QLatin1String(mirror.item))
            command = QLatin1String(mirror.button);
    // The command is captured by value, so each action keeps the name chosen here.
    connect(a, &QAction::triggered, this, [this, command] { runCommand(command); });
    if (menu)
        menu->addAction(a);
    // Registered by object name so createMainMenu, the aliases and other code can look the action
    // up later.
    m_actions.insert(objectName, a);
    return a;
}

// Builds the whole menu bar from kMenu, then wires mirrors, aliases and popup menus; it reads
// m_buttons, so the tool buttons must already be registered or their entries get no enabled
// mirror.
void TIdeMainForm::createMainMenu()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    for (const MenuDef& def : kMenu) {
        const QString name = QLatin1String(def.name);
        const QString caption = QLatin1String(def.caption);
        // A "" parent means top level and gives nullptr; otherwise the parent is looked up among
        // the submenus already created by earlier rows.
        QMenu* parent = *def.parent ? m_menus.value(QLatin1String(def.parent)) : nullptr;
        if (caption == QLatin1String("-")) {
            parent->addSeparator();
            continue;
        }
        // The name alone decides a submenu: "ReopenMenu", "UnitInfosMenu", "SystemConstantsMenu"
        // and "UserToolItemMenu" become empty submenus for other code to fill, not actions.
        if (name.endsWith(QLatin1String("Menu"))) {
            QMenu* m = addSubMenu(parent, name, caption);
            if (*def.icon)
                m->setIcon(ToolIcon(QLatin1String(def.icon), QString(), Qt::gray));
            continue;
        }
        // An empty shortcut string gives an empty QKeySequence, so addMenuAction binds nothing;
        // captions with "\tCtrl+F9" only show the key text after a tab.
        QAction* a = addMenuAction(parent, name, caption, QKeySequence(QLatin1String(def.shortcut)));
        if (*def.icon)
            a->setIcon(QIcon::fromTheme(QLatin1String(def.icon)));
    }
    // A pair whose button or item is not registered is skipped, and that item then keeps its own
    // enabled state.
    for (const MirrorDef& mirror : kMirrors) {
        QAbstractButton* button = m_buttons.value(QLatin1String(mirror.button));
        QAction* item = m_actions.value(QLatin1String(mirror.item));
        if (button && item)
            new EnabledMirror(button, item);
    }
    // "User Tools" is the submenu the user-tool code fills; its conventional name is UserToolItem.
    m_menus.insert(QStringLiteral("UserToolItem"), m_menus.value(QStringLiteral("UserToolItemMenu")));
    // The macro entry starts disabled.
    m_actions.value(QStringLiteral("MacroItem"))->setEnabled(false);
    m_actions.value(QStringLiteral("NewPCodeItem"))->setEnabled(false); // no such files yet
    m_actions.value(QStringLiteral("HelpSyntax"))
        ->setStatusTip(QStringLiteral("Compiler context help -> also middle mousebutton doubleclick"));
    m_actions.value(QStringLiteral("PrintItem"))->setStatusTip(QStringLiteral("Print current file"));

    // Each alias adds a second shortcut without a second visible entry.
    for (const AliasDef& alias : kAliases) {
        const QString target = QLatin1String(alias.name);
        auto* a = new QAction(this);
        a->setObjectName(target + QStringLiteral("Alt"));
        a->setShortcut(QKeySequence(QLatin1String(alias.shortcut)));
        // The shortcut fires anywhere in the active main window, not just while a menu has focus.
        a->setShortcutContext(Qt::WindowShortcut);
        // The alias asks the main entry first, so disabling, for example, UndoItem also silences
        // Alt+Backspace; then it runs the same command by the entry's name.
        connect(a, &QAction::triggered, this, [this, target] {
            if (QAction* t = action(target); t && t->isEnabled())
                runCommand(target);
        });
        // Adding the action to the form itself is what keeps its shortcut live without placing it
        // in a menu.
        addAction(a); // hidden: not in any menu, but its shortcut works in the window
        // Stored under its "…Alt" name, so the main entry's key is left untouched.
        m_actions.insert(a->objectName(), a);
    }

    // Menus of the editor area and the error list; their owners fill them.
    for (const char* name : {"Popup", "EditPopup", "ErrorPopup"}) {
        // Parented to the form and kept out of the menu bar; they are reachable only through
        // m_menus by name.
        auto* m = new QMenu(this);
        m->setObjectName(QLatin1String(name));
        m_menus.insert(QLatin1String(name), m);
    }
}
