/*
 * Connects the main window's project-information commands to their dialogs and keeps the memory
 * ledger up to date after each build. The three dialogs are created once, parented to the main
 * window, and reused on every call. Flash figures always come from the symbol database of the
 * current slot. m_compressor is shared by all unit reads, and ShowUnitInfo reapplies the control
 * file's password before each one. The "Unit infos..." submenu is rebuilt each time the project
 * menu opens, and each entry carries the caption that ShowUnitInfo maps back to a "Units" key.
 */
#include "info/ui/TInfoController.h"

#include "commands/CommandIds.h"
#include "docs/DeviceFiles.h"
#include "host/ui/EditorHost.h"
#include "host/ui/IdeEvents.h"
#include "host/ui/IdeServices.h"
#include "info/BuildLedger.h"
#include "info/InfoLists.h"
#include "info/ProjectInfoView.h"
#include "info/UnitInfo.h"
#include "info/ui/TInfoDlg.h"
#include "info/ui/TLedgerPanel.h"
#include "info/ui/TUnitInfoDlg.h"
#include "kit/TExecExe.h"
#include "kit/ui/MessageBox.h"
#include "kit/ui/TListDialog.h"
#include "projects/ProjectFile.h"
#include "projects/ProjectPaths.h"
#include "symbols/ui/TSymbolController.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QFontDatabase>
#include <QListWidget>
#include <QMenu>

// Read from the "Tools" section of the main settings file by StartChart.
const char* const TInfoController::kChartKey = "ChartTool";
// Appended to ProgramDir() when the setting is empty or names no existing file.
const char* const TInfoController::kChartDefault = "tools/pchart";

// The dialogs have the main window as parent, so Qt deletes them with it; this controller is
// parented to the same window.
TInfoController::TInfoController(host::IdeServices& ide, TSymbolController& symbols)
    : QObject(ide.window()), m_ide(ide), m_symbols(symbols), m_infoDlg(new TInfoDlg(ide.window())), m_listDlg(new TListDialog(ide.window())),
      m_unitDlg(new TUnitInfoDlg(ide.window()))
{
    setObjectName(QStringLiteral("InfoController"));
    // The function and variable lists are shown in a fixed-width font.
    m_listDlg->list()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The main window's decompressor: into the buffer, failures reported by the caller.
    m_compressor.unComptoBuff = true;
    m_compressor.WindowOnError = false;
    m_compressor.DeleteSource = false;

    // The toolbar button and the menu item open the same dialog.
    ide.onCommand(QLatin1String(commands::InfoBtn), [this] { ShowProjectInfo(); });
    ide.onCommand(QLatin1String(commands::ProjectInfoItem), [this] { ShowProjectInfo(); });
    ide.onCommand(QLatin1String(commands::ConsumptionChartItem), [this] { StartChart(); });
    connect(m_infoDlg, &TInfoDlg::functionsRequested, this, &TInfoController::ShowFunctions);
    connect(m_infoDlg, &TInfoDlg::variablesRequested, this, &TInfoController::ShowVariables);
    // The menu may be absent, and then the unit submenu is never filled; refilling on aboutToShow
    // keeps it in step with the project's "Units" section.
    if (QMenu* project = ide.menu(QLatin1String(commands::ProjectMenu)))
        connect(project, &QMenu::aboutToShow, this, &TInfoController::FillUnitInfoMenu);
    connect(&ide.events(), &host::IdeEvents::projectBuilt, this, &TInfoController::RecordBuild);
    // A budget edited in the ledger panel is written to the project file at once; a failed write
    // shows the ini's LastError over the info dialog.
    connect(m_infoDlg->ledgerPanel(), &TLedgerPanel::budgetChanged, this, [this](int percent) {
        if (!info::writeFlashBudget(m_ide.ProjectIni(), percent))
            kit::messageBox(m_infoDlg, QMessageBox::Critical, m_ide.ProjectIni().LastError(), QMessageBox::Ok,
                            kit::dialogBoxOffset());
    });
}

void TInfoController::ShowProjectInfo()
{
    // Without an open editor, the only response is a beep.
    if (!m_ide.editors().HaveEditor()) {
        m_ide.Beep();
        return;
    }
    const tProjRec& proj = m_ide.CurrentProj();
    info::FlashFigures flash;
    flash = info::flashFiguresOf(m_symbols.Database(m_ide.CurrentSlot()));
    // Unusable figures end the call before anything is read from the project file.
    if (!flash.usable()) {
        kit::messageBox(m_ide.window(), QMessageBox::Critical, QStringLiteral("Error in project"), QMessageBox::Cancel);
        return;
    }
    const projects::ProjectFile project(m_ide.ProjectIni());
    info::ProjectHistory history;
    history.projectName = proj.ProjectName;
    history.cpuName = proj.CPUName;
    history.build = project.readBuild();
    history.firstAccess = project.readAccessTimes().firstAccess;
    history.lastCompile = project.lastCompile();
    const info::ProjectReport report
        = info::ProjectReport::read(projects::withExtension(proj.MainFile, QStringLiteral(".rept")));
    m_infoDlg->setView(info::buildInfoView(history, flash, report));
    const std::optional<docs::DeviceInfo> device = currentDevice();
    // Without a device description, the CPU name is shown and the three sizes read "?".
    if (device)
        m_infoDlg->setDevice(device->name, docs::sizeText(device->flash), docs::sizeText(device->ram),
                             docs::sizeText(device->eeprom));
    else
        m_infoDlg->setDevice(proj.CPUName + QStringLiteral(" (no device description)"), QStringLiteral("?"),
                             QStringLiteral("?"), QStringLiteral("?"));
    // Filled before exec(), because exec() is modal and only returns when the dialog closes.
    showLedger();
    m_infoDlg->exec();
}

void TInfoController::showLedger()
{
    const ValueResult<info::Ledger> ledger = info::readLedger(info::ledgerPathFor(m_ide.CurrentProj().ProjectFile));
    // A ledger that cannot be read shows no rows and a skip count of 0, and its message becomes
    // the panel's tooltip.
    m_infoDlg->ledgerPanel()->setLedger(ledger ? ledger->rows : QList<info::LedgerRow>(),
                                        info::readFlashBudget(m_ide.ProjectIni(), unsetBudget()),
                                        ledger ? ledger->skipped : 0);
    // A successful read clears the tooltip, so a message from an earlier failed read does not
    // linger.
    m_infoDlg->ledgerPanel()->setToolTip(ledger ? QString() : kit::displayText(ledger.message));
}

void TInfoController::RecordBuild(int build)
{
    const tProjRec& proj = m_ide.CurrentProj();
    // A negative build number or a project without a file records nothing.
    if (build < 0 || proj.ProjectFile.isEmpty())
        return;
    // The symbols were read again just before the build number was raised.
    info::FlashFigures flash;
    flash = info::flashFiguresOf(m_symbols.Database(m_ide.CurrentSlot()));
    const info::LedgerUpdate update
        = info::recordBuild(m_ide.ProjectIni(), proj.MainFile, build, QDateTime::currentDateTime(), flash, unsetBudget());
    // A ledger that cannot be written must not stand between the user and the next build.
    if (!update.written) {
        // Reported only in status panel "Panel9", with newlines turned into spaces to fit a
        // single-line panel; no box interrupts the user.
        m_ide.StatusText(QStringLiteral("Panel9"),
                           QStringLiteral(" Memory ledger not written: ") + kit::displayText(update.written.message).replace(u'\n', u' '));
    }
    if (update.crossedBudget) {
        // crossedBudget is taken to mean the row has a flash percentage, which is dereferenced
        // here.
        const QString text = info::budgetWarning(*update.row.percent(info::Memory::Flash), update.budget);
        m_ide.StatusText(QStringLiteral("Panel9"), QLatin1Char(' ') + text);
        m_ide.Beep();
        kit::messageBox(m_ide.window(), QMessageBox::Warning, text);
    }
}

std::optional<docs::DeviceInfo> TInfoController::currentDevice() const
{
    // The compiler's device descriptions are read again on each call; ShowProjectInfo reaches this
    // twice, once directly and once through unsetBudget in showLedger.
    return docs::findDevice(docs::readCompilerDevices(m_ide.ControlIni(), m_ide.ProgramDir()), m_ide.CurrentProj().CPUName);
}

// With no device description the fallback budget is 0 rather than kWholeFlash.
int TInfoController::unsetBudget() const { return currentDevice() ? info::kWholeFlash : 0; }

void TInfoController::showList(const QString& caption, const QStringList& lines)
{
    m_listDlg->setWindowTitle(caption);
    // The same caption serves as window title and print title.
    m_listDlg->setPrintTitle(caption);
    m_listDlg->setLines(lines);
    m_listDlg->exec();
}

void TInfoController::ShowFunctions()
{
    // Functions come from the main file, variables from the project file; either failure shows its
    // message over the info dialog.
    const auto lines = info::projectFunctions(m_ide.CurrentProj().MainFile);
    if (!lines) {
        kit::messageBox(m_infoDlg, QMessageBox::Critical, lines.message, QMessageBox::Ok, kit::dialogBoxOffset());
        return;
    }
    showList(info::kFunctionsCaption, *lines);
}

void TInfoController::ShowVariables()
{
    const auto lines = info::projectMemory(m_ide.CurrentProj().ProjectFile);
    if (!lines) {
        kit::messageBox(m_infoDlg, QMessageBox::Critical, lines.message, QMessageBox::Ok, kit::dialogBoxOffset());
        return;
    }
    showList(info::kMemoryCaption, *lines);
}

void TInfoController::StartChart()
{
    const tProjRec& proj = m_ide.CurrentProj();
    // Without an existing project file, nothing happens and no message is shown.
    if (proj.ProjectFile.isEmpty() || !QFileInfo(proj.ProjectFile).isFile())
        return;
    QString program = m_ide.MainIni().ReadStr(QStringLiteral("Tools"), QLatin1String(kChartKey), QString());
    // An unset or missing configured tool falls back to the default; only a missing default is
    // reported.
    if (program.isEmpty() || !QFileInfo(program).isFile()) {
        program = m_ide.ProgramDir() + QLatin1String(kChartDefault);
        if (!QFileInfo(program).isFile()) {
            kit::messageBox(m_ide.window(), QMessageBox::Critical, QStringLiteral("File\r") + program + QStringLiteral("\rnot found!"),
                            QMessageBox::Abort);
            return;
        }
    }
    // The project file goes over as one argument, never through a shell.
    TExecExe exec;
    exec.Program = program;
    exec.Arguments = {proj.ProjectFile};
    exec.WorkDir = proj.ProjectDir;
    exec.WaitExe = false;
    if (!exec.Execute())
        kit::messageBox(m_ide.window(), QMessageBox::Critical,
                        QStringLiteral("Execution of\r") + QFileInfo(program).fileName() + QStringLiteral("\rfailed"));
}

void TInfoController::FillUnitInfoMenu()
{
    QMenu* menu = m_ide.menu(QLatin1String(commands::UnitInfosMenu));
    if (!menu)
        return;
    // Cleared first, even when no project is loaded, so units from an earlier opening do not
    // remain.
    menu->clear();
    const tProjRec& proj = m_ide.CurrentProj();
    if (!proj.IsLoaded() || proj.ProjectFile.isEmpty())
        return;
    for (const info::UnitMenuEntry& unit : info::unitMenuEntries(m_ide.ProjectIni(), proj.ProjectDir)) {
        QString text = unit.caption;
        // The shown text doubles each "&" so Qt displays it instead of taking it as an
        // accelerator; the data and the lambda keep the undoubled caption.
        QAction* a = menu->addAction(text.replace('&', QLatin1String("&&")));
        a->setData(unit.caption);
        const QString caption = unit.caption;
        connect(a, &QAction::triggered, this, [this, caption] { ShowUnitInfo(caption); });
    }
}

void TInfoController::ShowUnitInfo(const QString& caption)
{
    const tProjRec& proj = m_ide.CurrentProj();
    // Applied before every read, so the current control-file settings are always used.
    info::applyUnitPassword(m_compressor, m_ide.ControlIni());
    const info::UnitInfo unit = info::readUnitInfo(m_ide.ProjectIni(), proj.ProjectDir,
                                                   info::unitKeyOfCaption(caption), m_compressor);
    // Missing and invalid units are critical errors, while a unit without information lines only
    // gets an information box; neither opens the unit dialog.
    switch (unit.outcome) {
    case info::UnitInfo::FileNotFound:
    case info::UnitInfo::InvalidUnit:
        kit::messageBox(m_ide.window(), QMessageBox::Critical, unit.message, QMessageBox::Cancel);
        return;
    case info::UnitInfo::NoInfos:
        kit::messageBox(m_ide.window(), QMessageBox::Information, unit.message, QMessageBox::Cancel);
        return;
    case info::UnitInfo::Shown:
        break;
    }
    // The dialog is reused, so lines from the previous unit are cleared first.
    m_unitDlg->Clear();
    m_unitDlg->setWindowTitle(unit.caption);
    for (const QString& line : unit.lines)
        m_unitDlg->AddLine(line);
    m_unitDlg->exec();
}
