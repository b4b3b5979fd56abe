#include "symbols/ui/TSymbolController.h"

#include "host/ui/EditorHost.h"
#include "host/ui/IdeEvents.h"
#include "host/ui/IdeServices.h"
#include "kit/MoveItem.h"
#include "kit/ui/MessageBox.h"
#include "symbols/ui/TSymbolDrop.h"
#include "symbols/ui/TSymbolFreshness.h"

#include <QTabWidget>

TSymbolController::TSymbolController(host::IdeServices& ide) : QObject(ide.window()), m_ide(ide)
{
    setObjectName(QStringLiteral("SymbolController"));
    new TSymbolDrop(this);
    using Kind = host::IdeServices::TreeKind;
    for (int slot = 0; slot < 4; ++slot) {
        m_slots[size_t(slot)] = std::make_unique<TSymbolSlot>(
            std::array<QTreeWidget*, 4>{ide.Tree(Kind::System, slot), ide.Tree(Kind::Project, slot),
                                        ide.Tree(Kind::Unit, slot), ide.Tree(Kind::Local, slot)});
        m_slots[size_t(slot)]->setJumpHooks(
            [this](const SymbolJump& jump, const tSymbDef& symbol) {
                if (JumpToDeclaration)
                    JumpToDeclaration(jump, symbol);
            },
            [this](const tSymbDef& symbol) { return ShowDeclaration && ShowDeclaration(symbol); },
            {});
        // The Unit tree follows the page shown in the current slot.
        if (QTabWidget* pages = ide.PageControl(slot)) {
            connect(pages, &QTabWidget::currentChanged, this, [this, pages] {
                if (pages == m_ide.CurrentPageControl())
                    ShowUnitTreeForCurrentPage();
            });
        }
    }
    // Reordered slots take their symbols and trees along.
    m_freshness = new TSymbolFreshness(ide);
    connect(&ide.events(), &host::IdeEvents::slotMoved, this, [this](int from, int to) {
        kit::moveItem(m_slots, from, to);
        m_freshness->NoteMoved(from, to);
    });
    // After a make without errors the symbols are read again, and the Unit page shows the
    // current editor page's unit as a page change would.
    connect(&ide.events(), &host::IdeEvents::symbolsToReload, this, [this] {
        ReadSymbols();
        ShowUnitTreeForCurrentPage();
    });
    // The build number is raised after the symbols were read.
    connect(&ide.events(), &host::IdeEvents::projectBuilt, m_freshness, &TSymbolFreshness::NoteBuilt);
}

TSymbolController::~TSymbolController() = default;

TSymbolController* TSymbolController::of(QObject* mainWindow)
{
    return mainWindow ? mainWindow->findChild<TSymbolController*>(QString(), Qt::FindDirectChildrenOnly)
                      : nullptr;
}

TSymbolSlot& TSymbolController::CurrentSlotSymbols()
{
    return Slot(m_ide.CurrentSlot());
}

bool TSymbolController::ReadSymbols()
{
    tProjRec& proj = m_ide.CurrentProj();
    SymbolReadInput input;
    input.projectName = proj.ProjectName;
    input.mainFile = proj.MainFile;
    input.cpuName = proj.ProjectIni.ReadStr(QStringLiteral("MainParams"), QStringLiteral("CPUname"),
                                            proj.CPUName);
    TSymbolSlot& slot = CurrentSlotSymbols();
    const SymbolReadOutcome outcome = slot.ReadSymbols(input, CompletionHooks);
    emit symbolsChanged(m_ide.CurrentSlot());

    // The figures other parts read from the slot record (project information, function list).
    const SymbolDatabase& db = slot.database();
    proj.ProjectFunctions = db.projectFunctions;
    proj.RomSize = qint32(db.romSize);
    proj.CodeSize = qint32(db.codeSize);
    proj.RomPresent = db.romPresent;
    proj.RomConstAddr = qint32(db.romConstAddress);
    proj.ShownUnit = db.shownUnit;
    proj.FileCount = db.fileCount();
    m_freshness->NoteRead();

    for (const SymbolMessage& m : outcome.messages) {
        if (m.beep)
            m_ide.Beep();
        const QMessageBox::StandardButton button = m.kind == SymbolMessage::Kind::ErrorIgnore ? QMessageBox::Ignore
                                                   : m.kind == SymbolMessage::Kind::ErrorAbort ? QMessageBox::Abort
                                                                                               : QMessageBox::Ok;
        kit::messageBox(m_ide.window(), QMessageBox::Critical, m.text, button, kit::dialogBoxOffset());
    }
    return outcome.found;
}

void TSymbolController::ClearSlot(int slot)
{
    Slot(slot).clearAll();
    m_freshness->NoteCleared(slot);
    emit symbolsChanged(slot);
}

void TSymbolController::ShowUnitTreeForCurrentPage()
{
    const int slot = m_ide.CurrentSlot();
    QTabWidget* pages = m_ide.PageControl(slot);
    const QsciScintilla* editor = pages ? m_ide.editors().EditorOfPage(pages->currentIndex()) : nullptr;
    Slot(slot).showUnitForFile(editor ? host::EditorHost::EditorFileName(editor) : QString());
    m_ide.CurrentProj().ShownUnit = Slot(slot).database().shownUnit;
}
