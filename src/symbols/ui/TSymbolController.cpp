/*
 * Owns one TSymbolSlot per project slot, each built over that slot's System, Project, Unit and
 * Local trees, and turns the slots' double-click hooks into signals. ReadSymbols reads the current
 * slot's symbol file either directly or, for large files, through readInBackground; both paths end
 * in finishReading, which copies the database figures into the slot's project record, notes the
 * reading in TSymbolFreshness and shows the reader's messages. Progress bars are shown while the
 * current slot reads, and are checked again on slot changes, moves and when a reading ends.
 */
#include "symbols/ui/TSymbolController.h"

#include "host/ui/EditorHost.h"
#include "host/ui/IdeEvents.h"
#include "host/ui/IdeServices.h"
#include "kit/ui/MessageBox.h"
#include "symbols/ui/TSymbolDrop.h"
#include "symbols/ui/TSymbolFreshness.h"

#include <QFileInfo>
#include <QProgressBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TSymbolController::TSymbolController(host::IdeServices& ide) : QObject(ide.window()), m_ide(ide)
{
    setObjectName(QStringLiteral("SymbolController"));
    // TSymbolDrop installs itself as an application-wide event filter and, parented to the
    // controller, lives as long as it does.
    new TSymbolDrop(this);
    using Kind = host::IdeServices::TreeKind;
    for (int slot = 0; slot < m_slots.Count; ++slot) {
        m_slots[slot] = std::make_unique<TSymbolSlot>(
            std::array<QTreeWidget*, 4>{ide.Tree(Kind::System, slot), ide.Tree(Kind::Project, slot),
                                        ide.Tree(Kind::Unit, slot), ide.Tree(Kind::Local, slot)});
        m_slots[slot]->setJumpHooks(
            [this](const SymbolJump& jump, const tSymbDef&) { emit declarationJumpWanted(jump); },
            [this](const tSymbDef& symbol) {
                emit declarationWanted(symbol);
                return true; // whoever lists it beeps when there is nothing to list
            },
            {});
        // The Unit tree follows the page shown in the current slot.
        if (QTabWidget* pages = ide.PageControl(slot)) {
            connect(pages, &QTabWidget::currentChanged, this, [this, pages] {
                // Every slot's page control emits this signal; only the current slot's rebuilds
                // the Unit tree.
                if (pages == m_ide.CurrentPageControl())
                    ShowUnitTreeForCurrentPage();
            });
        }
    }
    // Reordered slots take their symbols and trees along.
    m_freshness = new TSymbolFreshness(ide);
    // A progress bar on top of each page of trees, whichever one the user looks at.
    for (const Kind kind : {Kind::Project, Kind::System, Kind::Unit}) {
        // Bars go on the sheet holding the slot-0 tree of each kind; a sheet without a QVBoxLayout
        // gets none, so m_progress can hold fewer than three bars.
        QTreeWidget* tree = ide.Tree(kind, 0);
        QWidget* sheet = tree ? tree->parentWidget() : nullptr;
        auto* layout = sheet ? qobject_cast<QVBoxLayout*>(sheet->layout()) : nullptr;
        if (!layout)
            continue;
        auto* bar = new QProgressBar(sheet);
        bar->setObjectName(QStringLiteral("SymbolReadProgress"));
        // A 0..0 range makes QProgressBar show a busy indicator instead of a percentage.
        bar->setRange(0, 0); // the reader cannot tell how far it is; it runs, that is all
        bar->setFormat(QStringLiteral("reading symbols"));
        bar->setTextVisible(true);
        bar->setMaximumHeight(bar->fontMetrics().height() + 6);
        bar->hide();
        // The freshness label was inserted at index 0 before this, so the bar ends up above the
        // label, and both above the tree.
        layout->insertWidget(0, bar);
        m_progress.append(bar);
    }
    connect(&ide.events(), &host::IdeEvents::currentSlotChanged, this, &TSymbolController::showProgress);
    connect(&ide.events(), &host::IdeEvents::slotMoved, this, [this](int from, int to) {
        // Both per-slot stores move together, so each slot's symbols stay paired with its reading
        // record.
        m_slots.moveSlot(from, to);
        m_freshness->NoteMoved(from, to);
        showProgress();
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

TSymbolSlot& TSymbolController::CurrentSlotSymbols()
{
    return Slot(m_ide.CurrentSlot());
}

bool TSymbolController::ReadSymbols()
{
    const int slotIndex = m_ide.CurrentSlot();
    tProjRec& proj = m_ide.CurrentProj();
    SymbolReadInput input;
    input.projectName = proj.ProjectName;
    input.mainFile = proj.MainFile;
    input.cpuName = proj.ProjectIni.ReadStr(QStringLiteral("MainParams"), QStringLiteral("CPUname"),
                                            proj.CPUName);
    TSymbolSlot& slot = CurrentSlotSymbols();
    const QFileInfo file(symbolFileFor(input.mainFile));
    // With the default limit of 4 << 20 = 4,194,304 bytes, a 5,000,000-byte symbol file is read in
    // the background and a 3,000,000-byte one directly; a missing file or an empty main file name
    // always takes the direct path.
    if (!input.mainFile.isEmpty() && file.isFile() && file.size() >= BackgroundReadBytes) {
        // The callback holds the slot object rather than its index, and the loop below finds the
        // index the slot has when the reading ends.
        TSymbolSlot* reading = &slot;
        slot.readInBackground(input, [this, reading](const TSymbolSlot::BackgroundReading& done) {
            emit systemCompletionReset();
            for (const RoutineHeader& r : done.routineCompletions)
                emit routineCompletionRead(r.name, r.header);
            // The slot may have moved while it was read.
            for (int k = 0; k < m_slots.Count; ++k) {
                if (m_slots[k].get() != reading)
                    continue;
                finishReading(k, done.outcome);
                if (k == m_ide.CurrentSlot())
                    ShowUnitTreeForCurrentPage(); // as the page change after a reading does
            }
        });
        showProgress();
        // True is returned before the file is read; the reading's found flag is not passed to the
        // caller on this path.
        return true;
    }
    // Here the hooks go to the reader, whereas the background path emits the collected routine
    // headers once the reading is done.
    SymbolReadHooks completion;
    completion.rebuildSystemCompletion = [this] { emit systemCompletionReset(); };
    completion.addRoutineCompletion = [this](const QString& name, const QString& header) {
        emit routineCompletionRead(name, header);
    };
    const SymbolReadOutcome outcome = slot.ReadSymbols(input, completion);
    // slotIndex was taken before reading, so the outcome is filed under the slot that was read.
    finishReading(slotIndex, outcome);
    return outcome.found;
}

void TSymbolController::finishReading(int slotIndex, const SymbolReadOutcome& outcome)
{
    // showProgress looks only at the current slot, so a reading that ends in another slot leaves
    // the bars as they are.
    showProgress();
    emit symbolsChanged(slotIndex);

    // The figures other parts read from the slot record (project information, function list).
    tProjRec& proj = m_ide.workspace().Slot(slotIndex);
    const SymbolDatabase& db = Slot(slotIndex).database();
    proj.ProjectFunctions = db.projectFunctions;
    proj.RomSize = qint32(db.romSize);
    proj.CodeSize = qint32(db.codeSize);
    proj.RomPresent = db.romPresent;
    proj.RomConstAddr = qint32(db.romConstAddress);
    proj.ShownUnit = db.shownUnit;
    proj.FileCount = db.fileCount();
    const bool current = slotIndex == m_ide.CurrentSlot();
    // NoteRead works on the current slot and project, so it is called only when the reading
    // belongs to them.
    if (current)
        m_freshness->NoteRead();

    for (const SymbolMessage& m : outcome.messages) {
        if (m.beep)
            m_ide.Beep();
        // ErrorIgnore shows an Ignore button, ErrorAbort an Abort button and every other kind Ok;
        // the button pressed is not examined.
        const QMessageBox::StandardButton button = m.kind == SymbolMessage::Kind::ErrorIgnore ? QMessageBox::Ignore
                                                   : m.kind == SymbolMessage::Kind::ErrorAbort ? QMessageBox::Abort
                                                                                               : QMessageBox::Ok;
        kit::messageBox(m_ide.window(), QMessageBox::Critical, m.text, button, kit::dialogBoxOffset());
    }
}

void TSymbolController::showProgress()
{
    // Every bar shows the same state, visible exactly while the current slot is reading.
    for (QProgressBar* bar : m_progress)
        bar->setVisible(CurrentSlotSymbols().isReading());
}

void TSymbolController::ClearSlot(int slot)
{
    Slot(slot).clearAll();
    // Clearing the freshness record hides the label until the next reading.
    m_freshness->NoteCleared(slot);
    showProgress();
    emit symbolsChanged(slot);
}

void TSymbolController::ShowUnitTreeForCurrentPage()
{
    const int slot = m_ide.CurrentSlot();
    QTabWidget* pages = m_ide.PageControl(slot);
    // Without a page control, the Unit tree is shown for an empty file name.
    const QsciScintilla* editor = pages ? m_ide.editors().EditorOfPage(pages->currentIndex()) : nullptr;
    Slot(slot).showUnitForFile(editor ? host::EditorHost::EditorFileName(editor) : QString());
    // The unit just chosen is copied into the project record, as finishReading does after a
    // reading.
    m_ide.CurrentProj().ShownUnit = Slot(slot).database().shownUnit;
}
