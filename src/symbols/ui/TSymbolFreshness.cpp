/*
 * Keeps, for each slot, when its symbols were last read (symbol file time and build number) and
 * shows above the Project tree a label saying how current they are and, when stale, what changed.
 * The controller calls NoteRead, NoteBuilt, NoteCleared and NoteMoved. Reload fetches the
 * project's source file list, and Refresh rebuilds the label through symbolFreshness, adding the
 * open pages with unsaved changes. A timer repeats Refresh every two seconds while the label is
 * visible and the main window is active.
 */
#include "symbols/ui/TSymbolFreshness.h"

#include "host/ui/EditorHost.h"
#include "host/ui/IdeEvents.h"
#include "host/ui/IdeServices.h"
#include "projects/ProjectFile.h"
#include "symbols/ReadSymbols.h"

#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Saving, typing and builds outside the program are seen within this time.
constexpr int kRefreshMs = 2000;

} // namespace

TSymbolFreshness::TSymbolFreshness(host::IdeServices& ide) : QObject(ide.window()), m_ide(ide), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("SymbolFreshness"));
    QTreeWidget* tree = ide.Tree(host::IdeServices::TreeKind::Project, 0);
    auto* sheet = tree ? tree->parentWidget() : nullptr;
    auto* layout = sheet ? qobject_cast<QVBoxLayout*>(sheet->layout()) : nullptr;
    // Without a vertical layout on the Project sheet no label is made, and Refresh returns at
    // once.
    if (layout) {
        m_label = new QLabel(sheet);
        m_label->setObjectName(QStringLiteral("ProjectFreshness"));
        m_label->setWordWrap(true);
        m_label->setContentsMargins(4, 2, 4, 2);
        m_label->setTextFormat(Qt::RichText);
        m_label->hide();
        layout->insertWidget(0, m_label);
    }
    m_timer->setInterval(kRefreshMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // The timer skips the work while the label is hidden or another window is active;
        // switching symbol pages refreshes at once.
        if (m_label && m_label->isVisible() && m_ide.window()->isActiveWindow())
            Refresh();
    });
    m_timer->start();
    connect(&ide.events(), &host::IdeEvents::currentSlotChanged, this, &TSymbolFreshness::Reload);
    if (QTabWidget* symbolPages = ide.SysPageControl())
        connect(symbolPages, &QTabWidget::currentChanged, this, &TSymbolFreshness::Refresh);
}

void TSymbolFreshness::NoteRead()
{
    Reading& reading = m_readings.nearest(m_ide.CurrentSlot());
    const QFileInfo symbols(symbolFileFor(m_ide.CurrentProj().MainFile));
    // Without a symbol file the stored time is null.
    reading.fileTime = symbols.isFile() ? symbols.lastModified() : QDateTime();
    reading.build = projects::ProjectFile(m_ide.CurrentProj().ProjectIni).readBuild();
    reading.done = true;
    Reload();
}

void TSymbolFreshness::NoteBuilt(int build)
{
    // A negative build leaves the stored number as it is but still refreshes the label.
    if (build >= 0)
        m_readings.nearest(m_ide.CurrentSlot()).build = build;
    Refresh();
}

void TSymbolFreshness::NoteCleared(int slot)
{
    Reading& reading = m_readings.nearest(slot);
    reading.fileTime = QDateTime();
    // With done false the next Refresh hides the label; the stored build number is kept.
    reading.done = false;
    Reload();
}

void TSymbolFreshness::NoteMoved(int from, int to)
{
    m_readings.moveSlot(from, to);
}

void TSymbolFreshness::Reload()
{
    tProjRec& proj = m_ide.CurrentProj();
    m_sources.clear();
    // A slot without a project file has no source list to compare against.
    if (!proj.ProjectFile.isEmpty())
        m_sources = projectSourceFiles(proj.ProjectIni);
    Refresh();
}

void TSymbolFreshness::Refresh()
{
    if (!m_label)
        return;
    // The slot is clamped into the record range, so a current slot of -1 reads record 0.
    const int slot = qBound(0, m_ide.CurrentSlot(), m_readings.Count - 1);
    const Reading& reading = m_readings[slot];
    if (m_ide.CurrentProj().ProjectFile.isEmpty() || !reading.done) {
        m_label->hide();
        return;
    }
    FreshnessInput in;
    in.symbolTime = reading.fileTime;
    in.build = reading.build;
    in.now = QDateTime::currentDateTime();
    in.sourceFiles = m_sources;
    if (QTabWidget* pages = m_ide.PageControl(slot)) {
        for (int i = 0; i < pages->count(); ++i) {
            QWidget* page = pages->widget(i);
            // A page may be the editor itself or a widget that contains one.
            auto* editor = qobject_cast<QsciScintilla*>(page);
            if (!editor && page)
                editor = page->findChild<QsciScintilla*>();
            if (editor && editor->isModified())
                in.unsavedFiles << host::EditorHost::EditorFileName(editor);
        }
    }
    const SymbolFreshness f = symbolFreshness(in);
    QString text = f.asOf.toHtmlEscaped();
    // Stale symbols get a red second line with the note and a tooltip; fresh ones show only the
    // "as of" text.
    if (f.stale())
        text += QStringLiteral("<br><span style=\"color:#A00000\">%1 (make to refresh)</span>").arg(f.note().toHtmlEscaped());
    m_label->setText(text);
    m_label->setToolTip(f.stale() ? QStringLiteral("The symbols do not show these changes yet") : QString());
    m_label->show();
}

QLabel* TSymbolFreshness::label() const
{
    return m_label;
}
