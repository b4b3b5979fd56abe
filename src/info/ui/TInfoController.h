#pragma once
// Project information in the main window: the "Show information" button and "Project
// &Informations" (TInfoDlg with its two lists), "Flash/RAM consumption chart", and the
// "Unit infos..." submenu with its window. Owns the program's unit decompressor.
#include "docs/DeviceFiles.h"
#include "kit/TFileCompressor.h"

#include <QObject>

class QMenu;
namespace host {
class IdeServices;
}
class TInfoDlg;
class TSymbolController;
class TListDialog;
class TUnitInfoDlg;

class TInfoController : public QObject {
    Q_OBJECT
public:
    // The flash figures come from the symbols of the current slot of `symbols`.
    TInfoController(host::IdeServices& ide, TSymbolController& symbols);


    void ShowProjectInfo();
    void ShowFunctions();
    void ShowVariables();
    void StartChart();
    // After a make without errors (the build number is raised): one row for the memory ledger,
    // and the warning when flash use went above the project's budget.
    void RecordBuild(int build);
    // Rebuilds "Unit infos..." from the project's "Units" section.
    void FillUnitInfoMenu();
    void ShowUnitInfo(const QString& caption);

    TInfoDlg* InfoDlg() const { return m_infoDlg; }
    TListDialog* ListDlg() const { return m_listDlg; }
    TUnitInfoDlg* UnitInfoDlg() const { return m_unitDlg; }
    TFileCompressor& FileCompressor() { return m_compressor; }

    // The settings key (section "Tools" of the settings file) naming the chart program, and the
    // program looked for in the program folder when it is not set.
    static const char* const kChartKey;
    static const char* const kChartDefault;

private:
    void showLedger();
    // The description of the current project's device, when the compiler has one.
    std::optional<docs::DeviceInfo> currentDevice() const;
    // The flash budget of a project that has not set one: all of its device's flash.
    int unsetBudget() const;
    void showList(const QString& caption, const QStringList& lines);

    host::IdeServices& m_ide;
    TSymbolController& m_symbols;
    TInfoDlg* m_infoDlg;
    TListDialog* m_listDlg;
    TUnitInfoDlg* m_unitDlg;
    TFileCompressor m_compressor;
};
