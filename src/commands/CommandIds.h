/*
 * Declares one char-array constant per control name, each holding exactly its own identifier's
 * spelling, plus the kAll table that gathers them all in declaration order, tool buttons first.
 * The constants are inline constexpr, so every translation unit that includes the header shares a
 * single definition of each array, and the strings are usable at compile time. Adding a name means
 * declaring it and also appending it to kAll, which is the set the existing check walks over.
 */
#pragma once
// The object names of the main window's menu entries, submenus and tool buttons that subsystems
// register commands under or look up: one spelling for them all (a misspelt name would be a
// control that silently does nothing; tst_command_ids checks that the shell creates each one).
namespace commands {

// Tool buttons.
inline constexpr char ProjBtn[] = "ProjBtn";
// Like every constant here, the value is the identifier spelled exactly. Qt compares object names
// as exact strings, so case and digits must match the name the shell sets.
inline constexpr char SaveBtn[] = "SaveBtn";
// This button name has no Btn suffix, unlike its neighbours. SaveBlockItem further down is a
// separate name for the menu entry.
inline constexpr char SaveBlock[] = "SaveBlock";
inline constexpr char PrintBtn[] = "PrintBtn";
inline constexpr char WizzBtn[] = "WizzBtn";
inline constexpr char AddUnitBtn[] = "AddUnitBtn";
// This name ends in lower-case "btn", while the menu entry is SCCSItem. Copy the spelling as it
// is; do not normalise it.
inline constexpr char SCCSbtn[] = "SCCSbtn";
inline constexpr char CutBtn[] = "CutBtn";
inline constexpr char SelHorBtn[] = "SelHorBtn";
inline constexpr char FindBtn[] = "FindBtn";
inline constexpr char ReplaceBtn[] = "ReplaceBtn";
inline constexpr char UndoBtn[] = "UndoBtn";
inline constexpr char FormatBtn[] = "FormatBtn";
inline constexpr char JumpBackBtn[] = "JumpBackBtn";
inline constexpr char JumpToBtn[] = "JumpToBtn";
inline constexpr char PreviewBtn[] = "PreviewBtn";
inline constexpr char PageSetupBtn[] = "PageSetupBtn";
inline constexpr char InfoBtn[] = "InfoBtn";
// In this one name the prefix comes first: BtnContexthelp, not ContexthelpBtn.
inline constexpr char BtnContexthelp[] = "BtnContexthelp";
inline constexpr char SyntaxBtn[] = "SyntaxBtn";
inline constexpr char MakeBtn[] = "MakeBtn";
inline constexpr char OptimizeBtn[] = "OptimizeBtn";
inline constexpr char GoBtn[] = "GoBtn";
inline constexpr char CompBtn[] = "CompBtn";
inline constexpr char SimBtn[] = "SimBtn";
inline constexpr char DebugBtn[] = "DebugBtn";
inline constexpr char AsmBtn[] = "AsmBtn";
inline constexpr char RomSimBtn[] = "RomSimBtn";
inline constexpr char OptBtn[] = "OptBtn";
// OptBtn and OptFBtn are two different names that differ only by the F.
inline constexpr char OptFBtn[] = "OptFBtn";
// From here to the end of the buttons, each name has a menu-entry twin with Item in place of Btn,
// starting at QalinkItem. Renaming one of a pair leaves the other unchanged.
inline constexpr char QalinkBtn[] = "QalinkBtn";
inline constexpr char SerialMonitorBtn[] = "SerialMonitorBtn";
inline constexpr char NetCheckBtn[] = "NetCheckBtn";
inline constexpr char PixChrEditorBtn[] = "PixChrEditorBtn";
inline constexpr char LcdChrEditorBtn[] = "LcdChrEditorBtn";
inline constexpr char BmpEditorBtn[] = "BmpEditorBtn";
inline constexpr char CurveGenBtn[] = "CurveGenBtn";
inline constexpr char FlashLoaderBtn[] = "FlashLoaderBtn";
inline constexpr char HexEditBtn[] = "HexEditBtn";
inline constexpr char WAVconvertBtn[] = "WAVconvertBtn";
// Last of the tool buttons; in kAll the menu names follow directly after it.
inline constexpr char ModBUStestBtn[] = "ModBUStestBtn";

// Menu entries and submenus.
inline constexpr char NewProjectItem[] = "NewProjectItem";
inline constexpr char NewUnitItem[] = "NewUnitItem";
inline constexpr char SaveProjectAsItem[] = "SaveProjectAsItem";
inline constexpr char InsertFile1[] = "InsertFile1";
inline constexpr char SaveBlockItem[] = "SaveBlockItem";
inline constexpr char PrintItem[] = "PrintItem";
inline constexpr char SearchMenu[] = "SearchMenu";
inline constexpr char FindItem[] = "FindItem";
// This menu entry's name is the bare word Replace, with no Item suffix, and it is a different
// string from ReplaceBtn.
inline constexpr char Replace[] = "Replace";
// Findnext1 and Gotoline1 keep their trailing digit and lower-case second word, and the strings
// carry these exactly.
inline constexpr char Findnext1[] = "Findnext1";
inline constexpr char ShowFoundListItem[] = "ShowFoundListItem";
inline constexpr char Gotoline1[] = "Gotoline1";
inline constexpr char GoToSymbolItem[] = "GoToSymbolItem";
inline constexpr char ProjectMenu[] = "ProjectMenu";
inline constexpr char LoadProjectItem[] = "LoadProjectItem";
inline constexpr char EditProjectItem[] = "EditProjectItem";
// A separate name from NewProjectItem. Both are declared and listed, so each one is checked on its
// own.
inline constexpr char NewProject2Item[] = "NewProject2Item";
inline constexpr char AddRemoveUnitsItem[] = "AddRemoveUnitsItem";
inline constexpr char UserFunctions1[] = "UserFunctions1";
inline constexpr char ProjectInfoItem[] = "ProjectInfoItem";
inline constexpr char ConsumptionChartItem[] = "ConsumptionChartItem";
inline constexpr char ProjectOptionsItem[] = "ProjectOptionsItem";
inline constexpr char UnitInfosMenu[] = "UnitInfosMenu";
inline constexpr char SCCSItem[] = "SCCSItem";
inline constexpr char SystemAdminItem[] = "SystemAdminItem";
inline constexpr char SystemFunctions1[] = "SystemFunctions1";
// The mixed case, with a lower-case "reserved" and a capital W, is part of the string.
inline constexpr char SystemreservedWords1[] = "SystemreservedWords1";
inline constexpr char IDEMenu[] = "IDEMenu";
inline constexpr char MacroItem[] = "MacroItem";
inline constexpr char QalinkItem[] = "QalinkItem";
inline constexpr char SerialMonitorItem[] = "SerialMonitorItem";
inline constexpr char NetCheckItem[] = "NetCheckItem";
inline constexpr char PixChrEditorItem[] = "PixChrEditorItem";
inline constexpr char LcdChrEditorItem[] = "LcdChrEditorItem";
inline constexpr char BmpEditorItem[] = "BmpEditorItem";
inline constexpr char CurveGenItem[] = "CurveGenItem";
inline constexpr char FlashLoaderItem[] = "FlashLoaderItem";
inline constexpr char HexEditItem[] = "HexEditItem";
inline constexpr char WAVconvertItem[] = "WAVconvertItem";
inline constexpr char ModBUStestItem[] = "ModBUStestItem";
// The entries from here to ToolFilelocItem have no matching tool-button name above.
inline constexpr char InfWizardItem[] = "InfWizardItem";
inline constexpr char USBtesterItem[] = "USBtesterItem";
inline constexpr char USBviewerItem[] = "USBviewerItem";
inline constexpr char PicEditItem[] = "PicEditItem";
inline constexpr char PdfPicEditItem[] = "PdfPicEditItem";
inline constexpr char DiskFormatItem[] = "DiskFormatItem";
inline constexpr char ToolFilelocItem[] = "ToolFilelocItem";
// The help, manual and internet entries from here on have no button counterpart either.
inline constexpr char HelpIdeItem[] = "HelpIdeItem";
inline constexpr char HelpSyntax[] = "HelpSyntax";
inline constexpr char ReleaseNewsItem[] = "ReleaseNewsItem";
inline constexpr char CompilerManualItem[] = "CompilerManualItem";
inline constexpr char DriverManualItem[] = "DriverManualItem";
inline constexpr char ProfiDriverManualItem[] = "ProfiDriverManualItem";
inline constexpr char ReferenceManualItem[] = "ReferenceManualItem";
inline constexpr char ToolsManualItem[] = "ToolsManualItem";
inline constexpr char OptimiserManualItem[] = "OptimiserManualItem";
inline constexpr char ProgrammerManualItem[] = "ProgrammerManualItem";
inline constexpr char DriverHeadersItem[] = "DriverHeadersItem";
inline constexpr char DataSheetsItem[] = "DataSheetsItem";
inline constexpr char SupportedDevicesItem[] = "SupportedDevicesItem";
inline constexpr char FuncListItem[] = "FuncListItem";
inline constexpr char InternetUpdateItem[] = "InternetUpdateItem";
inline constexpr char InternetForumItem[] = "InternetForumItem";
// EditPopup ends both this list and kAll. Any name added after it must also be appended to kAll.
inline constexpr char EditPopup[] = "EditPopup";

// Every name above.
inline constexpr const char* kAll[] = {
    ProjBtn, SaveBtn, SaveBlock, PrintBtn, WizzBtn, AddUnitBtn, SCCSbtn, CutBtn, SelHorBtn, FindBtn,
    ReplaceBtn, UndoBtn, FormatBtn, JumpBackBtn, JumpToBtn, PreviewBtn, PageSetupBtn, InfoBtn, BtnContexthelp,
    SyntaxBtn, MakeBtn, OptimizeBtn, GoBtn, CompBtn, SimBtn, DebugBtn, AsmBtn, RomSimBtn, OptBtn, OptFBtn,
    QalinkBtn, SerialMonitorBtn, NetCheckBtn, PixChrEditorBtn, LcdChrEditorBtn, BmpEditorBtn, CurveGenBtn, FlashLoaderBtn,
    HexEditBtn, WAVconvertBtn, ModBUStestBtn, NewProjectItem, NewUnitItem, SaveProjectAsItem, InsertFile1,
    SaveBlockItem, PrintItem, SearchMenu, FindItem, Replace, Findnext1, ShowFoundListItem, Gotoline1,
    GoToSymbolItem, ProjectMenu, LoadProjectItem, EditProjectItem, NewProject2Item, AddRemoveUnitsItem,
    UserFunctions1, ProjectInfoItem, ConsumptionChartItem, ProjectOptionsItem, UnitInfosMenu, SCCSItem,
    SystemAdminItem, SystemFunctions1, SystemreservedWords1, IDEMenu, MacroItem, QalinkItem, SerialMonitorItem, NetCheckItem,
    PixChrEditorItem, LcdChrEditorItem, BmpEditorItem, CurveGenItem, FlashLoaderItem, HexEditItem,
    WAVconvertItem, ModBUStestItem, InfWizardItem, USBtesterItem, USBviewerItem, PicEditItem, PdfPicEditItem,
    DiskFormatItem, ToolFilelocItem, HelpIdeItem, HelpSyntax, ReleaseNewsItem, CompilerManualItem,
    DriverManualItem, ProfiDriverManualItem, ReferenceManualItem, ToolsManualItem, OptimiserManualItem,
    ProgrammerManualItem, DriverHeadersItem, DataSheetsItem, SupportedDevicesItem, FuncListItem,
    InternetUpdateItem, InternetForumItem, EditPopup,
};

} // namespace commands
