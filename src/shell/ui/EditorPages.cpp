/*
 * Keeps the editor pages in the tab widgets of the main window's slots: it creates pages for new,
 * opened and project files, saves them singly, by Save As or per slot, asks before closing, closes
 * them and reloads files changed on disk when the application becomes active. A page is a
 * TSourceEditor that is either the tab's widget or a child of it, and currentEditor() and
 * slotEditors() call materialize() on pages before handing them out. The open and save dialogs go
 * through the askOpenFiles and askSaveFile function members, which the constructor fills with
 * QFileDialog calls. The main window's Closing flag, raised while a tab is removed, makes
 * currentEditor() return null and PageControlChange() do nothing. m_checking guards against
 * re-entering CheckFilesChanged(), and the highlighted-line fields tie one special line to an
 * editor and a caret position.
 */
#include "shell/ui/EditorPages.h"

#include "editor/FileState.h"
#include "editor/LongLines.h"
#include "host/ui/IdeEvents.h"
#include "kit/AtomicFile.h"
#include "kit/Paths.h"
#include "kit/ui/MessageBox.h"
#include "language/ui/TLanguageController.h"
#include "shell/ui/ColorRef.h"
#include "shell/ui/EditorPageCommands.h"
#include "shell/ui/EditorTabs.h"
#include "shell/ui/TIdeMainForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTabWidget>

namespace {

// Paths are made absolute against the current directory and compared without regard to case, so
// "src/Unit.pas" and "SRC/unit.PAS" count as one file even on a case-sensitive file system.
bool sameFile(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

} // namespace

// Shared by the open and save dialogs; the save dialog preselects the "Source files (*.pas *.inc)"
// entry, which must match an entry here exactly.
const char* const EditorPages::kFileFilter =
    "Text files (*.txt);;Source files (*.pas *.inc);;All files (*);;Output files (*.asm *.lst)";

EditorPages::EditorPages(TIdeMainForm* main, TLanguageController& language)
    : QObject(main), m_main(main), m_language(language)
{
    // Default dialogs; since these are members, anything holding the object can replace them.
    askOpenFiles = [this](const QString& title, const QString& dir, const QString& filter) {
        return QFileDialog::getOpenFileNames(m_main, title, dir, filter);
    };
    askSaveFile = [this](const QString& title, const QString& dir, const QString& filter, const QString& name) {
        QString selected = QStringLiteral("Source files (*.pas *.inc)");
        // With a name, the dialog starts in dir with the bare file name, e.g. dir "/proj" and name
        // "/other/a.pas" give "/proj/a.pas"; without one it starts in dir itself.
        const QString start = name.isEmpty() ? dir : QDir(dir).filePath(QFileInfo(name).fileName());
        return QFileDialog::getSaveFileName(m_main, title, start, filter, &selected);
    };
    m_tabs = new EditorTabs(main, this);
    m_commands = new EditorPageCommands(main, this);
    // Slots can be reordered: a page control finds its slot when it changes.
    for (int slot = 0; slot < Workspace::SlotCount; ++slot) {
        if (QTabWidget* pages = m_main->PageControl(slot))
            connect(pages, &QTabWidget::currentChanged, this, [this, pages](int) {
                if (pages == m_main->CurrentPageControl())
                    PageControlChange(m_main->CurrentSlot());
            });
    }
    // Open requests routed through the main window always go through the existence check.
    main->onOpenFile([this](const QString& path) { return OpenFile(path, false); });
    // Every return to the active state compares the open files with the disk.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            applicationActivated();
    });
}

EditorPages::~EditorPages() = default;

// ---------------------------------------------------------------- editors

TSourceEditor* EditorPages::editorOfPage(QTabWidget* pages, int index) const
{
    // An absent tab widget or an index outside 0..count-1 gives no editor.
    if (!pages || index < 0 || index >= pages->count())
        return nullptr;
    QWidget* page = pages->widget(index);
    // A page that is not itself an editor yields the first editor child found in it, or null.
    if (auto* ed = qobject_cast<TSourceEditor*>(page))
        return ed;
    return page ? page->findChild<TSourceEditor*>() : nullptr;
}

TSourceEditor* EditorPages::currentEditor() const
{
    // During CloseCurrent() no editor counts as current, so handlers run by the tab removal see
    // none.
    if (m_main->Closing())
        return nullptr;
    QTabWidget* pages = m_main->CurrentPageControl();
    TSourceEditor* ed = pages ? editorOfPage(pages, pages->currentIndex()) : nullptr;
    if (ed)
        ed->materialize();
    return ed;
}

// Unlike slotEditors(), pages come back as they are, deferred and dropping ones included; a slot
// without a page control gives an empty list.
QList<TSourceEditor*> EditorPages::slotPages(int slot) const
{
    QList<TSourceEditor*> list;
    QTabWidget* pages = m_main->PageControl(slot);
    for (int i = 0; pages && i < pages->count(); ++i)
        if (TSourceEditor* ed = editorOfPage(pages, i))
            list << ed;
    return list;
}

QList<TSourceEditor*> EditorPages::slotEditors(int slot) const
{
    QList<TSourceEditor*> list = slotPages(slot);
    for (TSourceEditor* ed : list)
        ed->materialize();
    // Pages held unread, and those whose file could no longer be read (on their way out), have no text.
    list.removeIf([this](const TSourceEditor* ed) { return ed->isDeferred() || m_dropping.contains(ed); });
    return list;
}

QString EditorPages::projectDir() const { return m_main->CurrentProj().ProjectDir; }

bool EditorPages::projectProtected() const
{
    // Both the project's ReadOnly flag and the AlwaysProtect option must be set.
    return m_main->CurrentProj().ReadOnly && m_main->Options().Editor.AlwaysProtect;
}

void EditorPages::SetEditorReadOnly(TSourceEditor* ed, bool readOnly)
{
    if (!ed)
        return;
    const EditorOptions& e = m_main->Options().Editor;
    if (auto it = m_deferred.find(ed); it != m_deferred.end()) {
        // Not read yet: the state is noted (the tab shows it) and the colours come with the text.
        it->page.readOnly = readOnly;
        ed->setReadOnly(readOnly);
        m_tabs->refresh();
        return;
    }
    // The state is set before ConfigureEditor() because the main window reads it to choose the
    // colours.
    ed->setReadOnly(readOnly);
    // The main window picks the colours by the read-only state, for the highlighter as well.
    m_main->ConfigureEditor(ed, false);
    // Protected pages get WrProtColor on ReadOnlyColor; writable pages get the normal text and
    // background colours.
    ed->setTextColors(ToQColor(readOnly ? e.WrProtColor : e.TextColor),
                      ToQColor(readOnly ? e.ReadOnlyColor : e.TextBack));
    m_tabs->refresh();
}

void EditorPages::applyReadOnlyAttribute(TSourceEditor* ed)
{
    // The page follows the file's attribute both ways: a writable file also makes a protected page
    // writable again. Only a read-only file beeps.
    const bool readOnly = editor::isReadOnlyFile(ed->FileName());
    if (readOnly)
        m_main->Beep();
    SetEditorReadOnly(ed, readOnly);
}

void EditorPages::setCaption(TSourceEditor* ed, const QString& caption)
{
    // Every slot is searched, as the editor may sit in any of them; a slot without it gives index
    // -1 and is left alone.
    for (int slot = 0; slot < Workspace::SlotCount; ++slot) {
        QTabWidget* pages = m_main->PageControl(slot);
        const int index = pages ? pages->indexOf(ed) : -1;
        if (index >= 0)
            pages->setTabText(index, caption);
    }
}

// The previous highlight is cleared first; a negative line only clears. With no current editor the
// line number is still stored but no editor carries it.
void EditorPages::setHighlightedLine(int line)
{
    if (m_highlightedEditor)
        m_highlightedEditor->setSpecialLine(-1);
    m_highlightedEditor = nullptr;
    m_highlightedLine = line;
    if (line < 0)
        return;
    if (TSourceEditor* ed = currentEditor()) {
        ed->setSpecialLine(line);
        m_highlightedEditor = ed;
        // The caret position at the moment of highlighting is what OnStatusChange compares against
        // to drop the highlight.
        m_highlightCaret = QPoint(ed->caretColumn(), ed->caretLine());
    }
}

// ---------------------------------------------------------------- creating and opening

void EditorPages::configureEditor(TSourceEditor* ed)
{
    // Font, colours, tab width, right edge, backups and error colours come from the options.
    const EditorOptions& e = m_main->Options().Editor;
    // A new page always starts with the normal colours; SetEditorReadOnly() switches them later
    // for protected pages.
    m_main->ConfigureEditor(ed, true);
    ed->setTextColors(ToQColor(e.TextColor), ToQColor(e.TextBack));
    ed->setBookmarkOffset(8);
    ed->setEditPopup(m_main->menu(QStringLiteral("EditPopup")));
    ed->setSmartTabs(e.SmartTabs);
    const QAbstractButton* hor = m_main->toolButton(QStringLiteral("SelHorBtn"));
    // Column selection is used only when the SelHorBtn button exists and is unchecked; a missing
    // button means normal selection.
    ed->setSelectionMode(!hor || hor->isChecked() ? TSourceEditor::SelectionMode::Normal
                                                  : TSourceEditor::SelectionMode::Column);
}

void EditorPages::attachHandlers(TSourceEditor* ed)
{
    connect(ed, &QsciScintilla::modificationChanged, this, [this] { m_tabs->refresh(); });
    connect(ed, &TSourceEditor::OnStatusChange, this, [this](TSourceEditor* sender) {
        // Status changes of pages other than the current one do not touch the buttons or the
        // highlight.
        if (sender != currentEditor())
            return;
        m_main->UpdateButtons();
        // The highlighted line lasts until the caret leaves the place it was shown at.
        if (m_highlightedLine >= 0 && QPoint(sender->caretColumn(), sender->caretLine()) != m_highlightCaret)
            setHighlightedLine(-1);
    });
    connect(ed, &TSourceEditor::OnProcessCommand, this, [this](TSourceEditor*, int command, QChar ch, bool* handled) {
        // PrevPage and NextPage cycle through the tabs of the current slot, and Escape opens the
        // notepad; setting handled keeps the editor from acting on the command itself.
        if (command == editor::ecPrevPage || command == editor::ecNextPage) {
            ActivateNeighbourPage(command == editor::ecPrevPage ? -1 : 1);
            *handled = true;
        } else if (command == editor::ecChar && ch == QChar(27)) {
            m_commands->ShowNotepad();
            *handled = true;
        }
    });
}

// The editor is built hidden in the current slot's page control; doNotLoad is for pages whose file
// is not read, such as new unnamed ones.
TSourceEditor* EditorPages::CreateEditorPage(const QString& fileName, bool doNotLoad, int firstLine)
{
    QTabWidget* pages = m_main->CurrentPageControl();
    auto* ed = new TSourceEditor(pages);
    ed->hide();
    ed->setFileName(fileName);
    if (!doNotLoad) {
        kit::removeStaleTemporaries(fileName);
        // A file that could not be read gets no page: an empty page bound to it would write
        // over it with the next save.
        if (Result r = ed->loadFile(); !r) {
            delete ed;
            kit::messageBox(m_main, QMessageBox::Critical, r.message);
            return nullptr;
        }
    }
    // Window updates stay off while the page is configured and added, so the half-set-up page is
    // not drawn.
    m_main->setUpdatesEnabled(false);
    configureEditor(ed);
    const bool pascal = shell::isPascalFile(fileName);
    m_language.AttachHighlighter(ed, fileName);
    emit m_main->events().editorCreated(ed, pascal);
    // After the highlighter and the editorCreated listeners have run, the loaded text counts as
    // unchanged and the undo history is emptied, so Undo cannot remove the file's content.
    ed->setModified(false);
    ed->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    const int index = pages->addTab(ed, shell::tabCaption(fileName));
    pages->setCurrentIndex(index);
    attachHandlers(ed);
    // Only pages read from disk take the file's attribute and the project's protection; a page not
    // loaded stays writable.
    if (!doNotLoad) {
        applyReadOnlyAttribute(ed);
        // Every page of a write-protected project is protected, however it was opened.
        if (projectProtected() && !ed->isReadOnly())
            SetEditorReadOnly(ed, true);
    }
    ed->setTopLine(firstLine);
    ed->setCaret(firstLine, 1);
    ed->show();
    m_main->setUpdatesEnabled(true);
    m_main->SetCurrentEditor(ed);
    m_main->UpdateCaption();
    m_tabs->refresh();
    // Long lines are reported in the status panel with the length limit.
    if (ed->hasLongLine())
        m_main->StatusText(QStringLiteral("Panel9"),
                           QStringLiteral(" Lines over %1 characters: no highlighting, no folding")
                               .arg(editor::kLongLineLength));
    return ed;
}

bool EditorPages::OpenFile(const QString& path, bool skipExistenceCheck)
{
    // The extension is compared in upper case, so ".pcu" is refused as well.
    if (shell::upperExtension(path) == QLatin1String(".PCU"))
        return false; // compiled units are never opened
    QTabWidget* pages = m_main->CurrentPageControl();
    bool found = false;
    // Only the current slot is searched: a file open in another slot gets a second page here.
    for (int i = 0; i < pages->count(); ++i) {
        if (TSourceEditor* ed = editorOfPage(pages, i); ed && sameFile(ed->FileName(), path)) {
            pages->setCurrentIndex(i);
            found = true;
            break;
        }
    }
    if (!found) {
        QString file = path;
        if (!skipExistenceCheck) {
            // The case-insensitive check may return the file's name as spelled on disk in file,
            // and that spelling is what the page is bound to.
            if (!kit::existsIgnoringCase(path, &file)) {
                kit::messageBox(m_main, QMessageBox::Information,
                                QStringLiteral("File \"") + shell::ShortenPath(path, 25) + QStringLiteral("\" not found"));
                return false;
            }
        }
        // The page keeps an absolute path, so later changes of the current directory (the dialogs
        // set it) do not move it.
        file = QFileInfo(file).absoluteFilePath();
        TSourceEditor* ed = CreateEditorPage(file, false, 1);
        if (!ed)
            return false;
        markFirstErrorOf(ed, file);
    }
    // Whether the page was found or created, the current editor is announced again and takes the
    // focus.
    TSourceEditor* current = currentEditor();
    m_main->SetCurrentEditor(current);
    // The page the user asked for takes the keys at once.
    if (current)
        current->setFocus(Qt::OtherFocusReason);
    emit m_main->events().currentEditorChanged(current);
    return true;
}

// Without an errorEntries callback nothing is marked.
void EditorPages::markFirstErrorOf(TSourceEditor* ed, const QString& path)
{
    if (!errorEntries)
        return;
    const QList<ErrorEntry> entries = errorEntries();
    // Only the first kMarkCount entries are looked at, and an entry's index is its mark number:
    // with entries 0 and 1 in other files and entry 2 in this one, mark 2 is set and the caret
    // goes to it.
    for (int i = 0; i < entries.size() && i < TSourceEditor::kMarkCount; ++i) {
        const ErrorEntry& e = entries[i];
        if (e.fileName.isEmpty() || !sameFile(e.fileName, path))
            continue;
        ed->setCaret(e.line, e.column);
        ed->setErrorMark(i, e.column, e.warning, e.line);
        if (QWidget* panel = m_main->ErrorPanel())
            panel->setVisible(true);
        return; // only the file's first entry
    }
}

void EditorPages::NewFile()
{
    // The page takes the next unnamed name from m_unnamed and reads nothing.
    CreateEditorPage(m_unnamed.take(), true, 1);
    m_main->UpdateButtons();
}

void EditorPages::OpenFilesDialog()
{
    const QStringList files = askOpenFiles(QStringLiteral("Open File"), projectDir(), QLatin1String(kFileFilter));
    for (const QString& f : files) {
        // Pages that already existed are protected here too, as CreateEditorPage() protects only
        // pages it creates.
        if (OpenFile(f, false) && projectProtected())
            SetEditorReadOnly(currentEditor(), true);
    }
    m_main->UpdateCaption();
    m_main->UpdateButtons();
    // Afterwards the process's current directory is the project directory, when there is one.
    if (!projectDir().isEmpty())
        QDir::setCurrent(QDir::cleanPath(projectDir()));
}

void EditorPages::OpenProjectUnit(const QString& key, bool include)
{
    const QString section = include ? QStringLiteral("Includes") : QStringLiteral("Units");
    // The key is looked up in the Includes or Units section of the project file; an empty value
    // counts as not found.
    const QString value = m_main->ProjectIni().ReadStr(section, key, QString());
    if (value.isEmpty()) {
        kit::messageBox(m_main, QMessageBox::Critical,
                        (include ? QStringLiteral("Include ") : QStringLiteral("Unit ")) + key + QStringLiteral("\rnot found!"),
                        QMessageBox::Abort);
        return;
    }
    QString path = kit::normalizeSeparators(value);
    if (!kit::isAbsoluteStoredPath(path))
        path = projectDir() + path;
    if (OpenFile(path, false) && projectProtected())
        SetEditorReadOnly(currentEditor(), true);
}

void EditorPages::OpenMainFile(const std::function<void(const QString& mainFile)>& madeNew)
{
    const QString mainFile = m_main->CurrentProj().MainFile;
    if (mainFile.isEmpty())
        return;
    // For a missing main file the wizard runs when one is offered; otherwise the template is
    // copied in its place.
    if (!QFileInfo::exists(mainFile)) {
        if (hasApplicationWizard && hasApplicationWizard() && runApplicationWizard) {
            runApplicationWizard();
        } else {
            const QString tmpl = mainFileTemplate ? mainFileTemplate() : QString();
            if (tmpl.isEmpty()) {
                // With no template, a page bound to the path is made without reading it, and
                // madeNew is not called.
                CreateEditorPage(mainFile, true, 1);
                return;
            }
            QFile src(tmpl);
            // Failing to open the template and failing to write the copy give the same message.
            const bool copied = src.open(QIODevice::ReadOnly) && kit::writeFileAtomically(mainFile, src.readAll()).ok;
            if (!copied) {
                m_main->Beep();
                kit::messageBox(m_main, QMessageBox::Critical,
                                QStringLiteral("Template file not found!\r\r") + shell::ShortenPath(tmpl, 26),
                                QMessageBox::Ignore);
            }
        }
        // madeNew runs only if a file now exists, whichever way it came.
        if (madeNew && QFileInfo::exists(mainFile))
            madeNew(mainFile);
        if (!CreateEditorPage(mainFile, false, 1))
            return; // told why; no page stands for a file that could not be read
    }
    // The page just created is found again by OpenFile(), which makes it current and gives it the
    // focus.
    OpenFile(mainFile, true);
}

// ---------------------------------------------------------------- saving and closing

void EditorPages::showReadOnlyBox(const QString& fileName)
{
    m_main->Beep();
    kit::messageBox(m_main, QMessageBox::Critical,
                    QStringLiteral("Destination of File ") + fileName + QStringLiteral("\r\nis read-only !\r\ncan not save File"),
                    QMessageBox::Abort);
}

bool EditorPages::saveEditor(TSourceEditor* ed)
{
    // A failed save shows the message and returns false; a successful one is followed by a silent
    // disk check of all pages.
    if (Result r = ed->saveFile(); !r) {
        // The file on disk and the text in the editor are both unchanged.
        kit::messageBox(m_main, QMessageBox::Critical, r.message);
        return false;
    }
    CheckFilesChanged(true);
    return true;
}

bool EditorPages::SaveCurrent()
{
    TSourceEditor* ed = currentEditor();
    if (!ed)
        return false;
    // Order of cases: unnamed goes to Save As, protected and unchanged only explains, a read-only
    // file on disk warns and goes to Save As, unchanged text with an unchanged stamp writes
    // nothing, anything else is saved.
    if (shell::isUnnamedFile(ed->FileName()))
        return SaveCurrentAs();
    if (ed->isReadOnly() && !ed->isModified()) {
        // Nothing can have changed on a write-protected page; say why Ctrl+S does nothing.
        m_main->Beep();
        kit::messageBox(m_main, QMessageBox::Information,
                        QStringLiteral("The page ") + QFileInfo(ed->FileName()).fileName()
                            + QStringLiteral(" is write-protected, nothing is saved.\r")
                            + (m_main->CurrentProj().Demo
                                   ? QStringLiteral("It belongs to a demonstration project: \"Save Project as\" "
                                                    "makes a copy you can edit.")
                                   : QStringLiteral("Uncheck \"File read only\" in the page's popup menu to edit it.")));
        return false;
    }
    if (editor::isReadOnlyFile(ed->FileName())) {
        showReadOnlyBox(ed->FileName());
        return SaveCurrentAs();
    }
    // Nothing to save: rewriting the same text would push the older backups out for nothing.
    if (!ed->isModified() && editor::FileStamp::of(ed->FileName()) == ed->fileStamp())
        return true;
    const bool ok = saveEditor(ed);
    m_main->UpdateButtons();
    return ok;
}

bool EditorPages::SaveCurrentAs()
{
    TSourceEditor* ed = currentEditor();
    if (!ed)
        return false;
    const QString oldName = ed->FileName();
    const bool unnamed = shell::isUnnamedFile(oldName);
    // The unnamed number is taken from the old name before the dialog, as the page's name changes
    // after saving.
    const int number = shell::unnamedNumber(oldName);
    const QString path = askSaveFile(QStringLiteral("Save ") + oldName + QStringLiteral(" As"), projectDir(),
                                     QLatin1String(kFileFilter), unnamed ? QString() : oldName);
    auto toProjectDir = [this] {
        if (!projectDir().isEmpty())
            QDir::setCurrent(QDir::cleanPath(projectDir()));
    };
    if (path.isEmpty()) {
        toProjectDir();
        return false;
    }
    if (editor::isReadOnlyFile(path)) {
        showReadOnlyBox(path);
        return false;
    }
    // A failed write leaves the page's name, caption and modified flag as they were.
    if (Result r = ed->saveToFile(path); !r) {
        kit::messageBox(m_main, QMessageBox::Critical, r.message);
        toProjectDir();
        return false;
    }
    setCaption(ed, shell::tabCaptionAfterSaveAs(path, projectDir()));
    ed->setModified(false);
    ed->setFileName(path);
    ed->storeFileStamp();
    // The unnamed number is given back only when the page leaves unnamed naming, so it can be used
    // again.
    if (unnamed && !shell::isUnnamedFile(path))
        m_unnamed.release(number);
    m_main->SetCurrentEditor(ed);
    m_main->UpdateCaption();
    m_main->UpdateButtons();
    CheckFilesChanged(true);
    toProjectDir();
    return true;
}

QStringList EditorPages::SaveEditorFiles(bool confirm, bool saveAsWhenReadOnly)
{
    return saveSlotFiles(m_main->CurrentSlot(), confirm, saveAsWhenReadOnly);
}

QStringList EditorPages::saveSlotFiles(int slot, bool confirm, bool saveAsWhenReadOnly)
{
    // Names of pages left unsaved are returned; a page the user declines in the confirm box is not
    // counted as failed.
    QStringList failed;
    QTabWidget* pages = m_main->PageControl(slot);
    if (!pages)
        return failed;
    // Save As works on the current page, so only the current slot's files can take that way.
    const bool canSaveAs = saveAsWhenReadOnly && slot == m_main->CurrentSlot();
    // The page shown before the loop is shown again afterwards, as Save As needs to switch pages.
    const int original = pages->currentIndex();
    for (int i = 0; i < pages->count(); ++i) {
        TSourceEditor* ed = editorOfPage(pages, i);
        if (!ed || !ed->isModified())
            continue;
        const QString name = ed->FileName();
        if (confirm
            && kit::messageBox(m_main, QMessageBox::Question, QStringLiteral("Confirm save editor file:\r\n") + name,
                               QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            continue;
        // An unnamed file has no place on disk yet: only an interactive save may ask for one.
        const bool unnamed = shell::isUnnamedFile(name);
        const bool readOnly = !unnamed && editor::isReadOnlyFile(name);
        if (readOnly)
            showReadOnlyBox(name);
        if (unnamed || readOnly) {
            // A Save As that was cancelled or failed leaves the text unsaved: the caller must know.
            pages->setCurrentIndex(i);
            if (!canSaveAs || !SaveCurrentAs())
                failed << name;
            continue;
        }
        if (!saveEditor(ed)) // a failure is reported and the next file is saved
            failed << name;
    }
    if (original >= 0 && original < pages->count())
        pages->setCurrentIndex(original);
    m_main->UpdateButtons();
    return failed;
}

bool EditorPages::ConfirmUnsavedPages(int slot)
{
    QTabWidget* pages = m_main->PageControl(slot);
    // Each modified page is shown before its question. No skips it, Yes saves it, and Cancel or
    // closing the box stops at once with false; pages saved before that stay saved.
    for (int i = 0; pages && i < pages->count(); ++i) {
        TSourceEditor* ed = editorOfPage(pages, i);
        if (!ed || !ed->isModified())
            continue;
        pages->setCurrentIndex(i);
        m_main->SetCurrentEditor(ed);
        const auto answer = kit::messageBox(m_main, QMessageBox::Question,
                                            QStringLiteral("Save changes to ") + ed->FileName()
                                                + QStringLiteral(" before closing?"),
                                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::No)
            continue;
        if (answer != QMessageBox::Yes)
            return false;
        const QString name = ed->FileName();
        // Unnamed files and read-only files on disk need a new name, so they go through Save As.
        const bool saved = shell::isUnnamedFile(name) || editor::isReadOnlyFile(name) ? SaveCurrentAs() : saveEditor(ed);
        if (!saved)
            return false;
    }
    return true;
}

bool EditorPages::CloseCurrent()
{
    TSourceEditor* ed = currentEditor();
    if (!ed)
        return false;
    const QString name = ed->FileName();
    // Only Yes and No are offered: No closes the page and drops its changes.
    if (ed->isModified()
        && kit::messageBox(m_main, QMessageBox::Question, QStringLiteral("Confirm save editor file:\r\n") + name,
                           QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        const bool unnamed = shell::isUnnamedFile(name);
        if (unnamed || editor::isReadOnlyFile(name)) {
            if (!unnamed)
                showReadOnlyBox(name);
            SaveCurrentAs();
            // SaveCurrentAs() clears the modified flag on success, so a flag still set means the
            // page was not saved.
            if (ed->isModified())
                return false; // the Save As dialog was cancelled: the page stays
        } else if (!saveEditor(ed)) {
            return false; // the text is not on disk: the page stays
        }
    }
    QTabWidget* pages = m_main->CurrentPageControl();
    // The stored pointer is cleared so setHighlightedLine() never touches the deleted editor.
    if (m_highlightedEditor == ed)
        m_highlightedEditor = nullptr;
    // With Closing raised, the tab change fired by removeTab() is ignored by PageControlChange();
    // its work is done by hand afterwards.
    m_main->SetClosing(true);
    m_main->RemoveEditor(ed);
    pages->removeTab(pages->indexOf(ed));
    ed->hide();
    ed->deleteLater(); // the close may come from the editor's own popup menu
    m_main->SetClosing(false);
    TSourceEditor* next = currentEditor();
    m_main->SetCurrentEditor(next);
    emit m_main->events().currentEditorChanged(next);
    m_main->UpdateCaption();
    if (next)
        next->setFocus();
    m_tabs->refresh();
    m_main->UpdateButtons();
    return true;
}

// ---------------------------------------------------------------- page changes

void EditorPages::PageControlChange(int slot)
{
    // Only changes in the current slot count, and none while a page is being closed.
    if (slot != m_main->CurrentSlot() || m_main->Closing())
        return;
    setHighlightedLine(-1);
    TSourceEditor* ed = currentEditor();
    m_main->SetCurrentEditor(ed);
    m_main->UpdateCaption();
    emit m_main->events().currentEditorChanged(ed);
    m_tabs->refresh();
    m_main->UpdateButtons();
}

void EditorPages::ActivateNeighbourPage(int step)
{
    QTabWidget* pages = m_main->CurrentPageControl();
    if (!pages || pages->count() == 0)
        return;
    const int n = pages->count();
    // Adding n keeps the left side non-negative, because % of a negative number is negative in
    // C++: with 3 pages at index 0 and step -1, (0 - 1 + 3) % 3 = 2, the last page.
    pages->setCurrentIndex((pages->currentIndex() + step + n) % n);
    if (TSourceEditor* ed = currentEditor())
        ed->setFocus();
}

// ---------------------------------------------------------------- files changed on disk

void EditorPages::applicationActivated()
{
    // No check during startup.
    if (m_main->Starting())
        return;
    CheckFilesChanged(false);
}

// A minimized window comes back maximized; processEvents() lets it show before any question box.
void EditorPages::restoreMainWindow()
{
    if (m_main->isMinimized())
        m_main->showMaximized();
    else if (!m_main->isVisible())
        m_main->showNormal();
    QApplication::processEvents();
}

void EditorPages::CheckFilesChanged(bool silent)
{
    // A check already in progress, or a running tool, makes this call do nothing.
    if (m_checking || m_main->ToolRunning())
        return;
    m_checking = true; // the question box itself activates the application again
    for (int slot = 0; slot < Workspace::SlotCount; ++slot) {
        for (TSourceEditor* ed : slotPages(slot)) {
            // A page not read yet reads the file as it is when it is shown.
            if (ed->isDeferred() || shell::isUnnamedFile(ed->FileName()))
                continue;
            const editor::FileStamp disk = editor::FileStamp::of(ed->FileName());
            // A file that is gone is not offered for reload: the text in the editor is all there is.
            if (!disk.exists() || disk == ed->fileStamp())
                continue;
            // In silent mode an unchanged page is reloaded without asking; a modified one is left
            // with its old stamp, so the next non-silent check asks about it.
            if (silent && ed->isModified())
                continue; // never drop typed text without asking; the next activation asks
            restoreMainWindow();
            if (!silent
                && kit::messageBox(m_main, QMessageBox::Question,
                                   QStringLiteral("File Date/Time\r") + ed->FileName() + QStringLiteral("\r has changed! Reload File?"),
                                   QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes) {
                // After Cancel the disk stamp is stored, so the same change is not asked about
                // again.
                ed->setFileStamp(disk);
                continue;
            }
            // The view and caret are put back after reloading, so the user stays where they were.
            const int top = ed->topLine();
            const int line = ed->caretLine();
            const int column = ed->caretColumn();
            if (Result r = ed->loadFile(); !r) {
                kit::messageBox(m_main, QMessageBox::Critical, r.message);
                // A failed reload also stores the stamp, so it is not retried until the file
                // changes again.
                ed->setFileStamp(disk);
                continue;
            }
            ed->setTopLine(top);
            ed->setCaret(line, column);
            // The file's attribute may have changed along with its content.
            applyReadOnlyAttribute(ed);
        }
    }
    m_main->UpdateCaption();
    m_checking = false;
}
