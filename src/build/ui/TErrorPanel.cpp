/*
 * Connects the error panel's widgets to the shared error-list functions build::CheckForErrors,
 * CheckForUnused and GetNextError. context() packs the current slot's list state, the delimiters,
 * the error file name and the options, and the panel itself is the ErrorListHost those functions
 * call back for rows, marks, messages and files. After each check, listChanged redraws the row
 * notes and emits the open-entry count; CheckForErrors also passes the listed entries to m_builds,
 * which tags the rows against the slot's previous build. attach has to run first: until then the
 * box, panel and label are null, and most methods skip their widget steps.
 */
#include "build/ui/TErrorPanel.h"

#include "build/Placeholders.h"
#include "kit/ui/TPickBox.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace build {

// Builds the box by hand rather than through QMessageBox's static helpers, so it can be moved
// before exec. The title is the application name, and exec's int result is turned back into the
// button that was pressed.
QMessageBox::StandardButton ShowBuildMessage(QWidget* mainWindow, QMessageBox::Icon icon, const QString& text,
                                             QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, QApplication::applicationName(), text, buttons, mainWindow);
    // With no main window, the box keeps Qt's default placement.
    if (mainWindow)
        box.move(mainWindow->geometry().topLeft() + QPoint(150, 150));
    return QMessageBox::StandardButton(box.exec());
}

// m_builds is given the same site, so its slot numbers refer to the site's slots.
TErrorPanel::TErrorPanel(TBuildSite* site, QObject* parent) : QObject(parent), m_site(site), m_builds(site) {}

void TErrorPanel::attach(QWidget* errorPanel, TPickBox* errorBox)
{
    m_panel = errorPanel;
    m_box = errorBox;
    // When the window supplies no box, one is made and placed in the panel's layout with zero
    // margins. If the panel has no layout yet, a vertical one is created first.
    if (!m_box) {
        m_box = new TPickBox(errorPanel);
        m_box->setObjectName(QStringLiteral("ErrorBox"));
        if (!errorPanel->layout())
            new QVBoxLayout(errorPanel);
        errorPanel->layout()->setContentsMargins(0, 0, 0, 0);
        errorPanel->layout()->addWidget(m_box);
    }
    // Font, row height, button width and button colour are set on either box, whether it was made
    // here or passed in.
    m_box->setFont(QFont(QStringLiteral("Courier New")));
    m_box->SetRowHeight(17);
    m_box->SetButtonWidth(12);
    m_box->SetButtonTextColor(Qt::red);
    m_box->setToolTip(QStringLiteral("Click to locate error or warning\nRight Click for a popup menu"));
    // A single click and a double click both go to ErrorBoxDblClick, so either one locates the
    // entry.
    connect(m_box, &TPickBox::RowClicked, this, [this] { ErrorBoxDblClick(); });
    connect(m_box, &QListWidget::itemDoubleClicked, this, [this] { ErrorBoxDblClick(); });

    m_popup = new QMenu(m_box);
    m_popup->setObjectName(QStringLiteral("ErrorPopup"));
    m_warnRemove = m_popup->addAction(QStringLiteral("remove Warnings"));
    m_warnRemove->setObjectName(QStringLiteral("WarnRemoveItem"));
    connect(m_warnRemove, &QAction::triggered, this, &TErrorPanel::HideAllWarnings);
    m_box->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_box, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_popup->popup(m_box->viewport()->mapToGlobal(pos)); });
    // The count line is put at the top of the panel only when the layout is a box layout.
    // Otherwise the label is created but never placed.
    m_diffLabel = new QLabel(errorPanel);
    m_diffLabel->setObjectName(QStringLiteral("ErrorDiffLabel"));
    m_diffLabel->setIndent(4);
    m_diffLabel->hide();
    if (auto* lay = qobject_cast<QBoxLayout*>(errorPanel->layout()))
        lay->insertWidget(0, m_diffLabel);
    // The panel starts hidden; ShowErrorPanel opens it and fits its height.
    m_panel->setVisible(false);
    if (auto* splitter = qobject_cast<QSplitter*>(m_panel->parentWidget()))
        connect(splitter, &QSplitter::splitterMoved, this, [this] {
            if (m_panel->isVisible())
                m_site->setErrorPanelHeight(m_panel->height());
        });
}

QString TErrorPanel::errorFileName() const
{
    PlaceholderValues v;
    v.projectFile = m_site->projectFile();
    v.projectDir = m_site->projectDir();
    v.mainFile = m_site->mainFile();
    // Without an editor, the work-file placeholder gets an empty string.
    v.workFile = m_site->haveEditor() ? m_site->currentEditorFile() : QString();
    return ErrorFileName(errorFilePattern(m_site->currentSlot()), v);
}

ErrorCheckContext TErrorPanel::context()
{
    ErrorCheckContext ctx;
    // The pointer refers into m_slots for the current slot. A fresh context is built for each
    // call, so it must not be kept across MoveSlot.
    ctx.state = &current();
    ctx.host = this;
    ctx.delimiters = m_delimiters;
    ctx.errorFileName = errorFileName();
    ctx.baseDir = m_site->projectDir();
    ctx.switches = m_site->reportSwitches();
    const BuildOptions o = m_site->options();
    ctx.msgBeep = o.msgBeep;
    ctx.errorPopup = o.errorPopup;
    return ctx;
}

// Both per-slot stores move together, so a slot's list state, pattern and previous-build record
// stay with it.
void TErrorPanel::MoveSlot(int from, int to)
{
    m_slots.moveSlot(from, to);
    m_builds.moveSlot(from, to);
}

bool TErrorPanel::CheckForErrors(const QString& displayName, bool locate, bool fileIsStale)
{
    ErrorCheckContext ctx = context();
    ctx.fileIsStale = fileIsStale;
    const bool stop = build::CheckForErrors(ctx, displayName, locate);
    // The order matters. The check fills the list first, the diff then compares what is listed now
    // with the slot's last build, and listChanged runs last so the notes and the count reflect
    // both.
    showDiff(m_builds.afterCheck(m_site->currentSlot(), listedEntries()));
    listChanged();
    return stop;
}

bool TErrorPanel::CheckForUnused(bool locate)
{
    ErrorCheckContext ctx = context();
    const bool listed = build::CheckForUnused(ctx, locate);
    showDiff(std::nullopt); // the report is no build's error list
    listChanged();
    return listed;
}

int TErrorPanel::ErrorCount()
{
    return current().openEntries();
}

// Runs after every change to the list: it redraws the notes first and then emits the open-entry
// count.
void TErrorPanel::listChanged()
{
    decorateRows();
    emit errorCountChanged(ErrorCount());
}

void TErrorPanel::decorateRows()
{
    if (!m_box)
        return;
    const ErrorListState& st = current();
    QStringList notes;
    // There are three bounds: the list's last entry, the fixed array size, and the rows actually
    // in the box. Info rows appended after lastEntry are never touched.
    for (int i = 0; i <= st.lastEntry && i < MaxErrorEntries && i < m_box->count(); ++i) {
        const bool pcu = IsPcuFile(st.list[size_t(i)].FileName); // its row names file and line
        notes << (pcu ? QString() : EntryLocation(st.list[size_t(i)]));
        m_box->SetRowNote(i, notes.last());
        if (st.stale[size_t(i)]) {
            m_box->item(i)->setForeground(Qt::gray);
            m_box->item(i)->setToolTip(QStringLiteral("The file was changed after this list was written"));
        }
    }
    // The note column is as wide as the widest note plus two spaces. For example, notes 80 and 120
    // pixels wide give 120 plus the width of two spaces. When every note is empty, as with only
    // pcu rows, the column is 0.
    const QFontMetrics fm(m_box->font());
    int width = 0;
    for (const QString& n : notes)
        width = std::max(width, fm.horizontalAdvance(n));
    m_box->SetNoteWidth(width > 0 ? width + fm.horizontalAdvance(QStringLiteral("  ")) : 0);
}

QList<DiffEntry> TErrorPanel::listedEntries()
{
    const ErrorListState& st = current();
    QList<DiffEntry> out;
    // Uses the same bounds as decorateRows but without the row count, so the entries compared are
    // the list's and not the box's.
    for (int i = 0; i <= st.lastEntry && i < MaxErrorEntries; ++i)
        out << DiffEntry{st.list[i].FileName, st.messages[i], st.list[i].Line};
    return out;
}

void TErrorPanel::BeginBuildRun()
{
    m_builds.beginRun(m_site->currentSlot());
}

void TErrorPanel::EndBuildRun(bool checked)
{
    // An unchecked run passes no entries, so m_builds gets nothing to compare for that run.
    m_builds.endRun(m_site->currentSlot(), checked ? std::optional(listedEntries()) : std::nullopt);
}

void TErrorPanel::showDiff(const std::optional<TBuildDiff::Shown>& shown)
{
    // The summary is kept even without a label, so DiffSummaryText still works. It is empty when
    // nothing was compared.
    m_summary = shown ? DiffSummary(shown->diff) : QString();
    if (m_diffLabel) {
        m_diffLabel->setText(m_summary);
        m_diffLabel->setVisible(shown.has_value());
    }
    if (!m_box)
        return;
    // Tags need the panel to be open; otherwise the tag column collapses to zero width.
    if (!shown || !m_panel || !m_panel->isVisible()) {
        m_box->SetTagWidth(0);
        return;
    }
    const QString still = QStringLiteral("still open");
    // The tag column fits the longest tag, "still open", plus 16 pixels.
    m_box->SetTagWidth(QFontMetrics(m_box->font()).horizontalAdvance(still) + 16);
    // Rows pair with diff.current by index, and the loop stops at whichever of the two is shorter.
    for (int i = 0; i < shown->diff.current.size() && i < m_box->count(); ++i) {
        const bool isNew = shown->diff.current[i] == EntryStatus::New;
        m_box->SetRowTag(i, isNew ? QStringLiteral("new") : still,
                         isNew ? QColor(0xc0, 0x50, 0x00) : QColor(0x50, 0x60, 0x80));
    }
    // Fixed entries are appended after the current rows as info rows, which ErrorBoxDblClick
    // ignores.
    for (const DiffEntry& e : shown->fixed) {
        m_box->AddInfoRow(e.message);
        m_box->SetRowTag(m_box->count() - 1, QStringLiteral("fixed"), QColor(0x30, 0x90, 0x30));
    }
}

void TErrorPanel::GetNextError(int position)
{
    ErrorCheckContext ctx = context();
    build::GetNextError(ctx, position);
}

void TErrorPanel::ErrorBoxDblClick()
{
    // Does nothing with no box, no selection, or an info row. Otherwise the clicked row becomes
    // the list's current entry before GetNextError locates it.
    const int row = m_box ? m_box->currentRow() : -1;
    if (row < 0 || m_box->IsInfoRow(row))
        return;
    current().current = row;
    GetNextError(row);
}

void TErrorPanel::ShowErrorPanel()
{
    if (!m_panel)
        return;
    // Fits only on the change from hidden to shown, so a panel that is already open keeps its
    // size.
    const bool opening = m_panel->isHidden();
    m_panel->setVisible(true);
    if (opening)
        fitPanel();
}

int TErrorPanel::fourRowsHeight() const
{
    const int label = m_diffLabel ? m_diffLabel->sizeHint().height() : 0;
    // Four rows plus the frame at top and bottom: with row height 17 and frame 1 that is 4*17 + 2
    // = 70 pixels. The label, the spacing and the layout margins are added on top.
    const int rows = m_box ? 4 * m_box->RowHeight() + 2 * m_box->frameWidth() : 0;
    const QMargins margins = m_panel->layout() ? m_panel->layout()->contentsMargins() : QMargins();
    const int spacing = m_panel->layout() ? std::max(0, m_panel->layout()->spacing()) : 0;
    return label + spacing + rows + margins.top() + margins.bottom();
}

void TErrorPanel::fitPanel()
{
    auto* splitter = qobject_cast<QSplitter*>(m_panel->parentWidget());
    if (!splitter)
        return;
    const int index = splitter->indexOf(m_panel);
    QList<int> sizes = splitter->sizes();
    // The panel needs a widget before it to give up the room. If the panel is the first widget or
    // is not found, nothing is resized.
    if (index < 1 || index >= sizes.size())
        return;
    // Just shown, the panel may still count 0 pixels: share out what the splitter has.
    int visible = 0, others = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        if (splitter->widget(i)->isHidden())
            continue;
        ++visible;
        if (i != index && i != index - 1)
            others += sizes[i];
    }
    const int extent = splitter->orientation() == Qt::Vertical ? splitter->height() : splitter->width();
    // total is the room shared by the panel and the widget before it: the splitter's extent, minus
    // the handles between visible widgets, minus the sizes of the other visible widgets.
    const int total = extent - splitter->handleWidth() * (visible - 1) - others;
    const int wanted = std::max(m_site->errorPanelHeight(), fourRowsHeight());
    const int height = std::min(wanted, std::max(0, total - 50)); // the editors keep 50 pixels
    // For example, a 600-pixel splitter with two visible widgets and a 5-pixel handle gives a
    // total of 595. A stored height of 150 beats four rows' 90, so the panel gets 150 and the
    // widget before it 445. With a total of 120, the panel gets only 70.
    sizes[index - 1] = total - height;
    sizes[index] = height;
    splitter->setSizes(sizes);
}

void TErrorPanel::HideErrorPanel()
{
    if (m_panel)
        m_panel->setVisible(false);
    // Hiding also empties the rows, so a reopened panel shows only what the next check lists.
    if (m_box)
        m_box->clear();
    if (m_diffLabel)
        m_diffLabel->hide();
}

void TErrorPanel::OnClearErrormark(const QString& editorFile, int markNumber)
{
    // A negative result means no entry was cleared, so the rows and the count stay as they are.
    if (ErrorMarkCleared(current(), editorFile) < 0)
        return;
    if (m_box && markNumber < m_box->count())
        m_box->SetRowText(markNumber, QStringLiteral(">> removed <<"));
    emit errorCountChanged(ErrorCount());
}

// flag names one bool member of ReportSwitches. The flipped set is stored on the site before
// anything acts on it.
void TErrorPanel::toggle(bool ReportSwitches::*flag)
{
    ReportSwitches s = m_site->reportSwitches();
    s.*flag = !(s.*flag);
    m_site->setReportSwitches(s);
    // When switched on, the report runs. When switched off, hideAfterToggle decides whether the
    // other switches still need the report.
    if (s.*flag)
        CheckForUnused(true);
    else
        hideAfterToggle();
}

void TErrorPanel::ToggleUnusedVars() { toggle(&ReportSwitches::UnusedVars); }
void TErrorPanel::ToggleUnusedProcs() { toggle(&ReportSwitches::UnusedProcs); }
void TErrorPanel::ToggleWarnings() { toggle(&ReportSwitches::Warnings); }

void TErrorPanel::ShowAllWarnings()
{
    // Rows are cleared only while the panel is open. All three switches go on before the report
    // runs.
    if (m_panel && m_panel->isVisible() && m_box)
        m_box->clear();
    m_site->setReportSwitches(ReportSwitches{true, true, true});
    CheckForUnused(true);
}

void TErrorPanel::HideAllWarnings()
{
    // The switches go off even when nothing is shown, so the next build lists no report.
    m_site->setReportSwitches(ReportSwitches{});
    if (!m_panel || !m_panel->isVisible())
        return;
    HideErrorPanel();
    CheckForErrors(QString(), true);
}

void TErrorPanel::hideAfterToggle()
{
    // If another switch is still on, the report runs again with the remaining switches.
    if (m_site->reportSwitches().any()) {
        CheckForUnused(true);
        return;
    }
    // If all switches are off and the panel is open, the panel closes and the error list is read
    // again in its place.
    if (!m_panel || !m_panel->isVisible())
        return;
    HideErrorPanel();
    CheckForErrors(QString(), true);
}

bool TErrorPanel::HandleEditorKey(int key, Qt::KeyboardModifiers mods)
{
    // Takes the key only when Ctrl alone is held among Ctrl, Alt and Shift, so Ctrl+Shift+U or
    // Ctrl+Alt+U is not taken. Other modifier bits are not checked.
    if ((mods & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) != Qt::ControlModifier)
        return false;
    if (current().listFilled)
        return false;
    switch (key) {
    case Qt::Key_U: ToggleUnusedVars(); return true;
    case Qt::Key_P: ToggleUnusedProcs(); return true;
    case Qt::Key_W: ToggleWarnings(); return true;
    case Qt::Key_H: HideAllWarnings(); return true;
    default: return false;
    }
}

// ErrorListHost

void TErrorPanel::clearMarks() { m_site->clearAllErrorMarks(); }
void TErrorPanel::reloadChangedFiles() { m_site->reloadChangedFiles(); }
void TErrorPanel::openFile(const QString& fullPath) { m_site->openFile(fullPath); }
bool TErrorPanel::hasEditor() const { return m_site->haveEditor(); }
QString TErrorPanel::currentEditorFile() const { return m_site->currentEditorFile(); }

void TErrorPanel::markEntry(int number, int line, int column, bool warning, bool locate)
{
    m_site->setErrorMark(number, line, column, warning, locate);
}

void TErrorPanel::goToEntry(int number, const QString& fileName)
{
    m_site->openFile(fileName);
    m_site->goToErrorMark(number);
    // Selects the row only when it exists, so a number past the box's rows leaves the selection
    // unchanged.
    if (m_box && number < m_box->count())
        m_box->setCurrentRow(number);
}

void TErrorPanel::clearRows()
{
    if (m_box)
        m_box->clear();
}

void TErrorPanel::addRow(const QString& text)
{
    if (m_box)
        m_box->AddRow(text, QString::number(m_box->count()));
}

void TErrorPanel::entriesListed()
{
    m_site->refreshCaption();
    // Refreshes the caption first, then brings the main window forward if there is one.
    if (QWidget* w = m_site->mainWindow())
        w->activateWindow();
}

void TErrorPanel::information(const QString& text)
{
    ShowBuildMessage(m_site->mainWindow(), QMessageBox::Information, text, QMessageBox::Ok);
}

void TErrorPanel::error(const QString& text)
{
    ShowBuildMessage(m_site->mainWindow(), QMessageBox::Critical, text, QMessageBox::Ok);
}

bool TErrorPanel::askAbort(const QString& text)
{
    // Any answer other than Ignore counts as abort.
    return ShowBuildMessage(m_site->mainWindow(), QMessageBox::Warning, text, QMessageBox::Abort | QMessageBox::Ignore)
        != QMessageBox::Ignore;
}

void TErrorPanel::errorSound()
{
    QApplication::beep();
}

} // namespace build
