/*
 * The main window, which holds the workspace of project slots, each slot's page control and trees,
 * a registry of named commands and hooks that the subsystems fill in, and an application-wide key
 * filter. The constructor builds the layout, the menus and the shell's commands before the
 * subsystems, which register through the services. UpdateButtons gathers the current editor's
 * state into a ButtonInput, lets each registered hook amend it, applies ComputeButtonStates to the
 * buttons and actions, and then refreshes the status panels. Once m_closed is set, focus changes
 * and UpdateButtons do nothing.
 */
#include "shell/ui/TIdeMainForm.h"
#include "shell/ui/ProgramIcon.h"

#include "host/ui/IdeEvents.h"
#include "kit/Paths.h"
#include "kit/ui/MessageBox.h"
#include "shell/ui/EditorPages.h"
#include "shell/ui/MainFormServices.h"
#include "shell/ui/TClockDisplay.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <Qsci/qsciscintilla.h>

TIdeMainForm::TIdeMainForm(QWidget* parent) : QMainWindow(parent)
{
    m_events = new host::IdeEvents(this);
    m_services = std::make_unique<MainFormServices>(*this);
    setWindowTitle(QStringLiteral("Nordax QUARN []"));
    setWindowIcon(ProgramIcon());
    QApplication::setWindowIcon(windowIcon()); // the dialogs carry the mark too
    resize(1214, 757);
    createLayout();
    createMainMenu();

    m_autoSaveTimer = new QTimer(this);
    m_autoSaveTimer->setObjectName(QStringLiteral("TimerAutoSave"));
    // The auto-save timer is created and connected here but not started.
    connect(m_autoSaveTimer, &QTimer::timeout, this, &TIdeMainForm::onAutoSave);

    // The key hook sees every key of every window of the program.
    qApp->installEventFilter(this);
    // Any window becoming active refreshes the buttons.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Only a move between two windows, or to or from no widget at all, refreshes the buttons;
        // focus moving inside one window does not.
        if (!m_closed && (!old || !now || old->window() != now->window()))
            UpdateButtons();
    });
    connect(m_projPageControl, &QTabWidget::currentChanged, this, [this](int index) {
        // A change that already matches the current slot is ignored, and SetCurrentSlot leaves the
        // tab index alone when it is equal, so the two do not call each other in a loop.
        if (index >= 0 && index != CurrentSlot())
            SetCurrentSlot(index);
    });
    connect(m_clock, &TClockDisplay::alarm, this, [this](const QString& note) {
        kit::messageBox(this, QMessageBox::Information,
                        note.isEmpty() ? QStringLiteral("Alarm!") : QStringLiteral("Alarm!\r") + note);
    });

    createShellCommands();
    // Has to come after createShellCommands, because createSubsystems keeps the docs pointer that
    // the shell's commands set.
    createSubsystems();
}

TIdeMainForm::~TIdeMainForm()
{
    // Set first, so that focus changes and UpdateButtons during the teardown return at once.
    m_closed = true;
    qApp->removeEventFilter(this);
    // Children (editors, page controls) die after this class's members; cut every connection
    // from them to this window first, so none of their last signals reaches a dead member.
    qApp->disconnect(this);
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void TIdeMainForm::createSubsystems()
{
    // Subsystems::create returns a new struct whose docs pointer is null; the pointer is saved
    // here and put back after the assignment so it is kept.
    docs::TDocsSubsystem* docs = m_subsystems.docs; // built with the shell's commands
    m_subsystems = Subsystems::create(*this);
    m_subsystems.docs = docs;
}

void TIdeMainForm::AdoptPages(EditorPages* pages)
{
    m_pages = pages;
    // The services get the same pages object as this window.
    m_services->setEditorPages(pages);
}

host::IdeServices& TIdeMainForm::services() { return *m_services; }

// ---- Commands and hooks ---------------------------------------------------------------------

QAction* TIdeMainForm::action(const QString& objectName) const { return m_actions.value(objectName); }
QAbstractButton* TIdeMainForm::toolButton(const QString& objectName) const { return m_buttons.value(objectName); }
QMenu* TIdeMainForm::menu(const QString& objectName) const { return m_menus.value(objectName); }

void TIdeMainForm::onCommand(const QString& name, std::function<void()> handler)
{
    // A name registered again replaces its earlier handler.
    m_commands.insert(name, std::move(handler));
}

bool TIdeMainForm::hasCommand(const QString& name) const { return m_commands.contains(name); }

bool TIdeMainForm::runCommand(const QString& name)
{
    const auto it = m_commands.constFind(name);
    // Unknown names and empty handlers both return false, so the caller can tell that nothing ran.
    if (it == m_commands.constEnd() || !*it)
        return false;
    // Copy: the handler may replace itself.
    const std::function<void()> handler = *it;
    handler();
    return true;
}

void TIdeMainForm::onStartup(StartupStep step, std::function<void()> hook)
{
    // Hooks are kept in registration order, and runStartup calls those of one step in that order.
    m_startupHooks.emplace_back(step, std::move(hook));
}

void TIdeMainForm::onWriteSettings(SettingsStage stage, std::function<void(TIniEditor&)> hook)
{
    m_settingsHooks.emplace_back(stage, std::move(hook));
}

// The close-slot and open-file handlers are single, each new one replacing the old, while button
// hooks add up in onUpdateButtons.
void TIdeMainForm::onCloseSlot(std::function<bool()> hook) { m_closeSlot = std::move(hook); }

void TIdeMainForm::onOpenFile(std::function<bool(const QString&)> open) { m_openFile = std::move(open); }

void TIdeMainForm::onUpdateButtons(std::function<void(ButtonInput&)> hook) { m_buttonHooks.push_back(std::move(hook)); }

void TIdeMainForm::runStartup(StartupStep step)
{
    for (const auto& [s, hook] : m_startupHooks)
        if (s == step && hook)
            hook();
}

// ---- Slots and their widgets ----------------------------------------------------------------

void TIdeMainForm::SetCurrentSlot(int slot)
{
    // A slot outside 0 to SlotCount-1 is ignored.
    if (slot < 0 || slot >= Workspace::SlotCount)
        return;
    m_workspace.SetCurrentSlot(slot);
    ShowSlotTrees(slot);
    if (m_projPageControl->currentIndex() != slot)
        m_projPageControl->setCurrentIndex(slot);
    // The old slot's editor is dropped before HaveEditor picks the editor of the new slot's
    // current page.
    m_currentEditor = nullptr;
    HaveEditor();
    UpdateCaption();
    UpdateButtons();
    // Emitted last, once the trees, the tab, the editor, the caption and the buttons all show the
    // new slot.
    emit m_events->currentSlotChanged(slot);
}

QTabWidget* TIdeMainForm::PageControl(int slot) const
{
    // Returns null for a slot outside 0 to SlotCount-1, as Tree and ProjectSheet do.
    return slot >= 0 && slot < Workspace::SlotCount ? m_slotWidgets[slot].pages : nullptr;
}

QWidget* TIdeMainForm::ProjectSheet(int slot) const
{
    return slot >= 0 && slot < Workspace::SlotCount ? m_slotWidgets[slot].sheet : nullptr;
}

QTreeWidget* TIdeMainForm::Tree(TreeKind kind, int slot) const
{
    if (slot < 0 || slot >= Workspace::SlotCount)
        return nullptr;
    // Each slot's trees are indexed by TreeKind's integer value.
    return m_slotWidgets[slot].trees[static_cast<int>(kind)];
}

void TIdeMainForm::ShowSlotTrees(int slot)
{
    // Only the given slot's trees stay visible; those of every other slot are hidden.
    for (int s = 0; s < Workspace::SlotCount; ++s)
        for (QTreeWidget* tree : m_slotWidgets[s].trees)
            tree->setVisible(s == slot);
}

// ---- Editors --------------------------------------------------------------------------------

QsciScintilla* TIdeMainForm::EditorOfPage(int index) const
{
    QTabWidget* pages = CurrentPageControl();
    if (!pages || index < 0 || index >= pages->count())
        return nullptr;
    QWidget* page = pages->widget(index);
    auto* editor = qobject_cast<QsciScintilla*>(page);
    // A page that is not an editor itself is searched for a child editor, and the first one found
    // is used.
    if (!editor && page)
        editor = page->findChild<QsciScintilla*>();
    // Whoever asks for a page's editor may want its text: a page not read yet is read now.
    if (auto* source = qobject_cast<TSourceEditor*>(editor))
        source->materialize();
    return editor;
}

bool TIdeMainForm::HaveEditor()
{
    QTabWidget* pages = CurrentPageControl();
    // With no pages, or while m_closing is set, no editor is chosen and m_currentEditor is left as
    // it was.
    if (!pages || pages->count() == 0 || m_closing)
        return false;
    SetCurrentEditor(EditorOfPage(pages->currentIndex()));
    return m_currentEditor != nullptr;
}

void TIdeMainForm::SetCurrentEditor(QsciScintilla* editor)
{
    m_currentEditor = editor;
    const QString file = EditorFileName(editor);
    const QString suffix = QFileInfo(file).suffix();
    // For example "main.pas" gives ".PAS", and a name without a suffix gives an empty string.
    m_currentExt = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix.toUpper();
}

void TIdeMainForm::RemoveEditor(QsciScintilla* editor)
{
    // Only the current editor is cleared; removing any other editor changes nothing here.
    if (m_currentEditor == editor)
        SetCurrentEditor(nullptr);
}

// ---- Panels, status, caption ----------------------------------------------------------------

void TIdeMainForm::SetErrorBox(QListWidget* box)
{
    // A null box, or the box already in place, is ignored.
    if (!box || box == m_errorBox)
        return;
    box->setObjectName(QStringLiteral("ErrorBox"));
    // The new box takes the old one's place in the error panel's layout; the old one is deleted
    // once control returns to the event loop.
    m_errorPanel->layout()->replaceWidget(m_errorBox, box);
    m_errorBox->deleteLater();
    m_errorBox = box;
}

QString TIdeMainForm::ProgramDir() const { return kit::programDir(); }

void TIdeMainForm::StatusText(const QString& panel, const QString& text)
{
    // The label draws its new text with the window's next paint. Painting it at once would paint
    // everything else that is due with it (the editor too), on every caret move and tab change.
    if (QLabel* label = m_panels.value(panel))
        label->setText(text);
}

void TIdeMainForm::SetErrorCount(int count)
{
    m_errorCount = count;
    // The count is kept for UpdateStatusLine, which passes it on in the editor status.
    StatusText(QStringLiteral("ErrorCount"), QStringLiteral("Errors: %1").arg(count));
}

QString TIdeMainForm::StatusTextOf(const QString& panel) const
{
    QLabel* label = m_panels.value(panel);
    // An unknown panel name gives an empty string.
    return label ? label->text() : QString();
}

void TIdeMainForm::Beep()
{
    // Beeps only when the MsgBeep option is on.
    if (m_options.Diverse.MsgBeep)
        QApplication::beep();
}

void TIdeMainForm::UpdateCaption()
{
    const QString name = CurrentProj().ProjectName;
    QTabWidget* pages = CurrentPageControl();
    QString caption = QStringLiteral("Nordax QUARN [") + name + QLatin1Char(']');
    if (pages && pages->count() > 0)
        caption += QStringLiteral("-[") + pages->tabText(pages->currentIndex()).trimmed() + QLatin1Char(']');
    setWindowTitle(caption);
}

// ---- Enabling rules and status line ----------------------------------------------------------

void TIdeMainForm::UpdateButtons()
{
    // After the window has closed, nothing is updated.
    if (m_closed)
        return;
    ButtonInput in;
    QTabWidget* pages = CurrentPageControl();
    in.pageCount = pages ? pages->count() : 0;
    // HaveEditor also refreshes m_currentEditor and m_currentExt, which the lines below read.
    in.haveEditor = HaveEditor();
    if (in.haveEditor) {
        QsciScintilla* ed = m_currentEditor;
        in.canUndo = !ed->isReadOnly() && ed->isUndoAvailable();
        in.hasSelection = ed->hasSelectedText();
        // The column selection is read through CurrentEditor(), which is checked for null on its
        // own, apart from m_currentEditor.
        in.columnSelection = CurrentEditor() && CurrentEditor()->selectionMode() == TSourceEditor::SelectionMode::Column;
        in.currentExt = m_currentExt;
    }
    // The hooks run in registration order, and each may change the input before the enabling rules
    // see it.
    for (const auto& hook : m_buttonHooks)
        hook(in);
    applyEnabling(ComputeButtonStates(in));
    UpdateStatusLine();
}

void TIdeMainForm::applyEnabling(const ButtonOutput& out)
{
    // A name may match a button, an action, both or neither, and every match gets the same state.
    for (auto it = out.enabled.constBegin(); it != out.enabled.constEnd(); ++it) {
        if (QAbstractButton* b = m_buttons.value(it.key()))
            b->setEnabled(it.value());
        if (QAction* a = m_actions.value(it.key()))
            a->setEnabled(it.value());
    }
    // The two selection-mode buttons are set as opposites, and only while there is a current
    // editor.
    if (m_currentEditor) {
        m_buttons.value(QStringLiteral("SelVertBtn"))->setChecked(out.selVertDown);
        m_buttons.value(QStringLiteral("SelHorBtn"))->setChecked(!out.selVertDown);
    }
}

void TIdeMainForm::UpdateStatusLine()
{
    StatusTexts texts;
    if (m_currentEditor && !m_closing && CurrentPageControl()->count() > 0) {
        QsciScintilla* ed = m_currentEditor;
        EditorStatus s;
        auto* page = qobject_cast<TSourceEditor*>(ed);
        int line = 0, col = 0;
        if (page)
            page->caretLineIndex(&line, &col);
        else
            ed->getCursorPosition(&line, &col);
        s.caretLine = line + 1;
        s.caretColumn = col + 1;
        s.modified = ed->isModified();
        s.lineCount = ed->lines();
        s.firstVisibleLine = ed->firstVisibleLine() + 1;
        s.charCount = page ? page->characterCount() : ed->text().size();
        s.overwrite = ed->overwriteMode();
        s.errorCount = m_errorCount;
        s.currentExt = m_currentExt;
        texts = ComputeStatusTexts(&s);
    } else {
        // Without an editor, or while closing, the texts are computed from a null status.
        texts = ComputeStatusTexts(nullptr);
    }
    StatusText(QStringLiteral("Panel2"), texts.panel2);
    StatusText(QStringLiteral("Panel3"), texts.panel3);
    StatusText(QStringLiteral("Panel4"), texts.panel4);
    StatusText(QStringLiteral("Panel5"), texts.panel5);
    StatusText(QStringLiteral("Panel6"), texts.panel6);
    StatusText(QStringLiteral("Panel7"), texts.panel7);
    // The ErrorCount panel is overwritten only by a non-empty text, so otherwise the text
    // SetErrorCount wrote stays.
    if (!texts.errorCount.isEmpty())
        StatusText(QStringLiteral("ErrorCount"), texts.errorCount);
}

// ---- Keys -----------------------------------------------------------------------------------

bool TIdeMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // A key event that is not accepted travels up to the parents, passing this filter again;
    // only its first delivery counts.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWidgetType()) {
        auto* ke = static_cast<QKeyEvent*>(event);
        QWidget* w = static_cast<QWidget*>(watched);
        // The same event reaching an ancestor of the widget that first saw it goes straight on, so
        // the key hook is not fed twice for one key.
        if (event == m_lastKeyEvent && m_lastKeyTarget && w != m_lastKeyTarget && w->isAncestorOf(m_lastKeyTarget))
            return QMainWindow::eventFilter(watched, event);
        m_lastKeyEvent = event;
        m_lastKeyTarget = w;
        if (event->type() == QEvent::KeyPress) {
            // Every press reaches the key hook, auto-repeats included with their flag.
            m_keyHook.KeyDown(ke->key(), ke->isAutoRepeat());
            // F9 acts on release only.
            if (ke->key() == Qt::Key_F9)
                return true;
        } else {
            const TKeyHook::Action act = m_keyHook.KeyUp(ke->key(), ke->isAutoRepeat());
            if (!act.command.isEmpty())
                runCommand(act.command == QLatin1String("Beautify") ? QStringLiteral("FormatBtn") : act.command);
            if (act.handled)
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Close ----------------------------------------------------------------------------------

void TIdeMainForm::closeEvent(QCloseEvent* event)
{
    // Once m_closed is set, later close events are accepted without asking again.
    if (!m_closed && !CloseAllProjects()) {
        event->ignore(); // a page whose text could not be saved stays open
        return;
    }
    m_closed = true;
    event->accept();
}
