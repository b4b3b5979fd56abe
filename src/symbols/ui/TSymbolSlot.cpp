/*
 * Keeps one slot's symbol database and its trees in step. ReadSymbols and readInBackground both go
 * through rebuild, which saves what is open in the trees, empties them, lets the database be read
 * or replaced, refills the System and Project trees and opens the saved nodes again. The Unit tree
 * is refilled separately by ShowUnitTree, which keeps the view of one unit for its next showing. A
 * generation counter, raised by every reading and by clearAll, decides whether a finished
 * background reading may still replace the database.
 */
#include "symbols/ui/TSymbolSlot.h"

#include "kit/Paths.h"

#include <QApplication>
#include <QFileInfo>
#include <QThread>
#include <QTreeWidget>

namespace {

// Wait cursor for the lifetime of the object.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Index k of this table is the position of a tree in the constructor's array and in m_trees; PCode
// has no place here, so tree(TreeKind::PCode) yields nullptr.
constexpr TreeKind kKinds[4] = {TreeKind::System, TreeKind::Project, TreeKind::Unit, TreeKind::Local};

} // namespace

TSymbolSlot::TSymbolSlot(std::array<QTreeWidget*, 4> trees, QObject* parent) : QObject(parent)
{
    for (int k = 0; k < 4; ++k) {
        // A missing widget leaves its m_trees entry null, and every loop over m_trees skips such
        // entries.
        if (!trees[size_t(k)])
            continue;
        m_trees[size_t(k)] = std::make_unique<TSymbolTree>(trees[size_t(k)], kKinds[k]);
        // The lambda asks for m_db each time it is called, so a tree still finds the symbols after
        // a background reading has moved a new database into m_db.
        m_trees[size_t(k)]->database = [this] { return m_db.get(); };
    }
}

// The body runs before the QObject base deletes the worker threads parented to this slot.
TSymbolSlot::~TSymbolSlot()
{
    // A worker writes into a database it shares with its result; let it finish first.
    for (QThread* worker : m_workers)
        worker->wait();
}

TSymbolTree* TSymbolSlot::tree(TreeKind kind) const
{
    for (int k = 0; k < 4; ++k) {
        if (kKinds[k] == kind)
            return m_trees[size_t(k)].get();
    }
    return nullptr;
}

void TSymbolSlot::ClearTrees()
{
    for (int k = 0; k < 4; ++k) {
        if (m_trees[size_t(k)])
            m_trees[size_t(k)]->clear(kKinds[k] != TreeKind::Unit);
    }
}

void TSymbolSlot::clearAll()
{
    // The trees go before the database is cleared, because nodes and deferred groups hold pointers
    // to the database's symbols.
    for (auto& t : m_trees) {
        if (t)
            t->clear(false);
    }
    ++m_generation; // a reading still running is dropped
    m_db->clear();
    // Nothing is shown and no Unit view is kept, so the next project's first unit starts folded.
    m_unitShown = m_unitViewOf = -1;
    m_unitView = {};
}

template <typename Read>
void TSymbolSlot::rebuild(Read&& read)
{
    // A reading after every make must not fold up what the user opened in the trees.
    std::array<TSymbolTree::ViewState, 4> views;
    // The Unit tree is left out here; keepUnitView saves its view under the unit's index instead.
    for (int k = 0; k < 4; ++k)
        if (m_trees[size_t(k)] && kKinds[k] != TreeKind::Unit)
            views[size_t(k)] = m_trees[size_t(k)]->viewState();
    keepUnitView();
    // Emptying before read() matters: read() may replace or refill the database that the old nodes
    // point into.
    ClearTrees();
    // After a rebuild the Unit tree stays empty until ShowUnitTree is called again, which then
    // restores the view kept just above.
    m_unitShown = -1;
    read();
    fillTrees();
    for (int k = 0; k < 4; ++k)
        if (m_trees[size_t(k)] && !views[size_t(k)].isEmpty())
            m_trees[size_t(k)]->restoreViewState(views[size_t(k)]);
}

SymbolReadOutcome TSymbolSlot::ReadSymbols(const SymbolReadInput& input, const SymbolReadHooks& hooks)
{
    WaitCursor wait;
    // Makes any background reading still running miss the generation check in its finished
    // handler, so it cannot overwrite this result.
    ++m_generation; // a reading still running is dropped
    SymbolReadOutcome outcome;
    // The leading :: calls the free reader function rather than this member of the same name.
    rebuild([&] { outcome = ::ReadSymbols(*m_db, input, hooks); });
    return outcome;
}

void TSymbolSlot::readInBackground(const SymbolReadInput& input, std::function<void(const BackgroundReading&)> done)
{
    struct Work {
        std::unique_ptr<SymbolDatabase> db = std::make_unique<SymbolDatabase>();
        BackgroundReading reading;
    };
    auto work = std::make_shared<Work>();
    // The slot keeps the same number in m_readingGeneration so that isReading() is true only while
    // this is the newest reading.
    const quint64 generation = m_readingGeneration = ++m_generation;
    // workerStarts is copied when the thread is created, so changing it later does not affect a
    // worker already made.
    QThread* worker = QThread::create([work, input, starts = workerStarts] {
        if (starts)
            starts();
        // The completion entries belong to the user-interface thread: kept, offered when done.
        SymbolReadHooks hooks;
        hooks.addRoutineCompletion = [&work](const QString& name, const QString& header) {
            work->reading.routineCompletions.push_back({name, header});
        };
        // The reader fills a database of its own, so the slot's current database and trees stay
        // usable while the worker runs.
        work->reading.outcome = ::ReadSymbols(*work->db, input, hooks);
    });
    worker->setParent(this);
    m_workers.append(worker);
    // With this as context the handler runs on the slot's thread; it removes the worker from
    // m_workers whether or not its result is used.
    connect(worker, &QThread::finished, this, [this, worker, work, generation, done] {
        m_workers.removeOne(worker);
        worker->deleteLater();
        if (generation != m_generation)
            return; // replaced by a later reading, or the project was closed
        m_readingGeneration = 0;
        // The slot's old database is freed here, after rebuild has already emptied the trees that
        // pointed into it.
        rebuild([&] { m_db = std::move(work->db); });
        if (done)
            done(work->reading);
    });
    worker->start(QThread::LowPriority);
}

void TSymbolSlot::keepUnitView()
{
    TSymbolTree* t = tree(TreeKind::Unit);
    // Only a shown unit (index above 0) has a view worth keeping; after a rebuild or an empty tree
    // m_unitShown is -1 and the earlier kept view survives.
    if (!t || m_unitShown <= 0)
        return;
    m_unitView = t->viewState();
    m_unitViewOf = m_unitShown;
}

void TSymbolSlot::fillTrees()
{
    if (TSymbolTree* t = tree(TreeKind::System))
        t->fill(m_db->systemTreeSymbols);
    if (TSymbolTree* t = tree(TreeKind::Project))
        t->fill(m_db->projectTreeSymbols);
}

void TSymbolSlot::ShowUnitTree(int unitIndex)
{
    TSymbolTree* t = tree(TreeKind::Unit);
    if (!t)
        return;
    // Saves the outgoing unit's view first. Example: unit 3 shown, then a non-".PAS" page (tree
    // emptied, view of 3 kept), then unit 3 again: the view of 3 is restored.
    keepUnitView();
    t->clear(false);
    m_unitShown = -1;
    if (unitIndex <= 0)
        return;
    // Groups are created only now, so an index of 0 or less leaves a tree with no nodes at all.
    t->clear(true);
    t->fill(unitTreeSymbols(*m_db, unitIndex));
    m_unitShown = unitIndex;
    if (unitIndex == m_unitViewOf)
        t->restoreViewState(m_unitView);
}

int TSymbolSlot::unitIndexForPath(const QString& path) const
{
    const QString wanted = kit::normalizeSeparators(path);
    const QString folder = QFileInfo(m_db->mainFile).absolutePath() + QLatin1Char('/');
    // Files are numbered from 1; only entries whose kind is 1 are compared.
    for (int i = 1; i <= m_db->fileCount(); ++i) {
        const tFileDesc& f = m_db->file(i);
        if (f.kind != 1)
            continue;
        const QString name = kit::normalizeSeparators(f.fileName);
        // A bare name (the compiler's usual form) matches the page's file name wherever the
        // unit lies; a name with folders matches the whole path.
        const bool bare = !name.contains(QLatin1Char('/'));
        // A relative name with folders is taken as relative to the main file's folder, e.g.
        // "lib/Motor.pas" beside a main file in "/p" becomes "/p/lib/Motor.pas".
        const QString mine = bare ? name
                                  : QFileInfo(kit::isAbsoluteStoredPath(name) ? name : folder + name)
                                        .absoluteFilePath();
        const QString theirs = bare ? QFileInfo(wanted).fileName() : QFileInfo(wanted).absoluteFilePath();
        // Case is ignored, so a stored "MOTOR.PAS" matches a page "motor.pas"; the first matching
        // entry wins.
        if (mine.compare(theirs, Qt::CaseInsensitive) == 0)
            return f.unitIndex;
    }
    return -1;
}

void TSymbolSlot::showUnitForFile(const QString& path)
{
    WaitCursor wait;
    int unit = -1;
    // The suffix is compared in upper case, so ".pas", ".Pas" and ".PAS" all qualify.
    if (QFileInfo(path).suffix().toUpper() == QLatin1String("PAS"))
        unit = unitIndexForPath(path);
    // The database's shownUnit is changed only for a found unit; otherwise it keeps its earlier
    // value while the tree is emptied.
    if (unit > 0)
        m_db->shownUnit = unit;
    ShowUnitTree(unit);
}

void TSymbolSlot::setJumpHooks(std::function<void(const SymbolJump&, const tSymbDef&)> jumpTo,
                               std::function<bool(const tSymbDef&)> showDeclaration,
                               std::function<void()> beep)
{
    for (auto& t : m_trees) {
        if (!t)
            continue;
        t->jumpTo = jumpTo;
        t->showDeclaration = showDeclaration;
        t->beep = beep;
    }
}
