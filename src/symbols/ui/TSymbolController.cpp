#include "symbols/ui/TSymbolController.h"

#include "build/ui/TBuildController.h"
#include "build/ui/TBuildSubsystem.h"
#include "kit/MoveItem.h"
#include "kit/ui/MessageBox.h"
#include "shell/ui/TIdeMainForm.h"
#include "symbols/ui/TSymbolDrop.h"
#include "symbols/ui/TSymbolFreshness.h"

#include <QTabWidget>

TSymbolController::TSymbolController(TIdeMainForm* form) : QObject(form), m_form(form)
{
    setObjectName(QStringLiteral("SymbolController"));
    new TSymbolDrop(this);
    using Kind = TIdeMainForm::TreeKind;
    for (int slot = 0; slot < 4; ++slot) {
        m_slots[size_t(slot)] = std::make_unique<TSymbolSlot>(
            std::array<QTreeWidget*, 4>{form->Tree(Kind::System, slot), form->Tree(Kind::Project, slot),
                                        form->Tree(Kind::Unit, slot), form->Tree(Kind::Local, slot)});
        m_slots[size_t(slot)]->setJumpHooks(
            [this](const SymbolJump& jump, const tSymbDef& symbol) {
                if (JumpToDeclaration)
                    JumpToDeclaration(jump, symbol);
            },
            [this](const tSymbDef& symbol) { return ShowDeclaration && ShowDeclaration(symbol); },
            {});
        // The Unit tree follows the page shown in the current slot.
        if (QTabWidget* pages = form->PageControl(slot)) {
            connect(pages, &QTabWidget::currentChanged, this, [this, pages] {
                if (pages == m_form->CurrentPageControl())
                    ShowUnitTreeForCurrentPage();
            });
        }
    }
    // Reordered slots take their symbols and trees along.
    m_freshness = new TSymbolFreshness(form);
    connect(form, &TIdeMainForm::slotMoved, this, [this](int from, int to) {
        kit::moveItem(m_slots, from, to);
        m_freshness->NoteMoved(from, to);
    });
    // After a make without errors the symbols are read again, and the Unit page shows the
    // current editor page's unit as a page change would.
    if (build::TBuildSubsystem* build = build::TBuildSubsystem::of(form)) {
        build->ReloadSymbols = [this] {
            ReadSymbols();
            ShowUnitTreeForCurrentPage();
        };
        // The build number is raised after the symbols were read.
        connect(build->Controller(), &build::TBuildController::projectBuilt, m_freshness, &TSymbolFreshness::NoteBuilt);
    }
}

TSymbolController::~TSymbolController() = default;

TSymbolController* TSymbolController::of(QObject* mainWindow)
{
    return mainWindow ? mainWindow->findChild<TSymbolController*>(QString(), Qt::FindDirectChildrenOnly)
                      : nullptr;
}

TSymbolSlot& TSymbolController::CurrentSlotSymbols()
{
    return Slot(m_form->CurrentSlot());
}

bool TSymbolController::ReadSymbols()
{
    tProjRec& proj = m_form->CurrentProj();
    SymbolReadInput input;
    input.projectName = proj.ProjectName;
    input.mainFile = proj.MainFile;
    input.cpuName = proj.ProjectIni.ReadStr(QStringLiteral("MainParams"), QStringLiteral("CPUname"),
                                            proj.CPUName);
    TSymbolSlot& slot = CurrentSlotSymbols();
    const SymbolReadOutcome outcome = slot.ReadSymbols(input, CompletionHooks);
    emit symbolsChanged(m_form->CurrentSlot());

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
            m_form->Beep();
        const QMessageBox::StandardButton button = m.kind == SymbolMessage::Kind::ErrorIgnore ? QMessageBox::Ignore
                                                   : m.kind == SymbolMessage::Kind::ErrorAbort ? QMessageBox::Abort
                                                                                               : QMessageBox::Ok;
        kit::messageBox(m_form, QMessageBox::Critical, m.text, button, kit::dialogBoxOffset());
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
    const int slot = m_form->CurrentSlot();
    QTabWidget* pages = m_form->PageControl(slot);
    const QsciScintilla* editor = pages ? m_form->EditorOfPage(pages->currentIndex()) : nullptr;
    Slot(slot).showUnitForFile(editor ? TIdeMainForm::EditorFileName(editor) : QString());
    m_form->CurrentProj().ShownUnit = Slot(slot).database().shownUnit;
}
