/*
 * Drives "Find in files" and "Replace in files" from the two IDE commands registered in the
 * constructor. Both start with askDialog, and chosenFiles then turns the dialog's scope into the
 * list of files, giving open pages their editor text instead of the disk text. A find runs
 * FindInFiles on one QThread at a time; the cancel flag and the report are shared with that thread
 * through shared_ptr, and searchDone hands the report to the results window once the thread has
 * ended. A replace plans all changes first, shows them in TReplacePreviewDlg, and writes only the
 * files still checked, reloading open editors afterwards.
 */
#include "search/ui/TFindInFilesController.h"

#include "kit/ui/MessageBox.h"
#include "projects/ProjectFile.h"
#include "search/FileSearchScope.h"
#include "search/ui/TFindInFilesDlg.h"
#include "search/ui/TFindInFilesResults.h"
#include "search/ui/TReplacePreviewDlg.h"
#include "host/ui/IdeServices.h"

#include <QApplication>
#include <QDir>
#include <QThread>

using namespace search;

// The dialog and the results window take the main window as parent, so Qt destroys them with it;
// this object also hangs on the main window.
TFindInFilesController::TFindInFilesController(host::IdeServices& ide)
    : QObject(ide.window()), m_ide(ide), m_dlg(new TFindInFilesDlg(ide.window())),
      m_results(new TFindInFilesResults(ide.window()))
{
    QWidget* form = ide.window();
    setObjectName(QStringLiteral("FindInFilesController"));
    // The box is parented to the main window captured here; replacing tell swaps out both the "not
    // found" box of a replace and the warning after writing.
    tell = [form](QMessageBox::Icon icon, const QString& text) { kit::messageBox(form, icon, text, QMessageBox::Ok); };
    // The results window only reports clicks and the Cancel button; the controller keeps the
    // thread and the IDE access.
    m_results->onCancel = [this] { Cancel(); };
    m_results->onJump = [this](const QString& file, const FileHit& hit) { jump(file, hit); };
    ide.onCommand(QStringLiteral("FindInFilesItem"), [this] { FindInFilesClick(); });
    ide.onCommand(QStringLiteral("ReplaceInFilesItem"), [this] { ReplaceInFilesClick(); });
}

// A still running search is told to stop and then awaited, so the worker has ended before the
// controller is gone.
TFindInFilesController::~TFindInFilesController()
{
    if (m_thread) {
        m_cancel->store(true);
        m_thread->wait();
    }
}

// Proposal: the selection when it is a single line, otherwise the word at the caret; e.g. a
// selection "a\nb" proposes the caret word instead. Without an editor it stays empty, and Prepare
// then keeps the combo's previous text.
bool TFindInFilesController::askDialog(bool replace)
{
    QString proposal;
    if (TSourceEditor* ed = m_ide.editors().CurrentEditor()) {
        proposal = ed->selectedText();
        if (proposal.isEmpty() || proposal.contains(QLatin1Char('\n')) || proposal.contains(QLatin1Char('\r')))
            proposal = ed->wordAtCaret();
    }
    const tProjRec& proj = m_ide.CurrentProj();
    // Offered folder: the project directory when a project is loaded, else the process's current
    // directory; Prepare uses it only while the folder field is still empty.
    const QString folder = proj.IsLoaded() ? proj.ProjectDir : QDir::currentPath();
    m_dlg->Prepare(replace, proposal, proj.IsLoaded(), QDir::cleanPath(folder));
    // exec blocks until the dialog closes; its accept override has already rejected a broken
    // pattern or a missing folder.
    return m_dlg->exec() == QDialog::Accepted;
}

// Folder scope lists the folder's files by mask; project scope reads the file list from the
// project's ini and main file, ignoring the mask.
QList<SearchFile> TFindInFilesController::chosenFiles() const
{
    QStringList paths;
    if (m_dlg->InFolder()) {
        paths = FolderSearchFiles(m_dlg->Folder(), m_dlg->Mask());
    } else {
        tProjRec& proj = m_ide.CurrentProj();
        projects::ProjectFile project(proj.ProjectIni);
        paths = ProjectSearchFiles(&project, proj.MainFile);
    }
    // open maps each named editor of the current slot to its document bytes decoded as UTF-8;
    // untitled pages are skipped.
    QHash<QString, QString> open;
    // Encodings are keyed by the cleaned, lower-cased path so the lookup below ignores letter
    // case.
    QHash<QString, kit::TextEncoding> encodings;
    for (TSourceEditor* ed : m_ide.editors().slotEditors(m_ide.CurrentSlot()))
            if (!ed->FileName().isEmpty()) {
                open.insert(ed->FileName(), QString::fromUtf8(ed->documentBytes()));
                encodings.insert(QDir::cleanPath(ed->FileName()).toLower(), ed->encoding());
            }
    QList<SearchFile> files = WithOpenTexts(paths, open);
    for (SearchFile& f : files)
        f.encoding = encodings.value(f.path.toLower(), kit::TextEncoding::Utf8);
    return files;
}

// ---- Find ----------------------------------------------------------------------------------

void TFindInFilesController::FindInFilesClick()
{
    // A cancelled dialog starts nothing and leaves an earlier result list as it is.
    if (!askDialog(false))
        return;
    startSearch(chosenFiles(), m_dlg->Query());
}

void TFindInFilesController::startSearch(const QList<SearchFile>& files, const FileQuery& query)
{
    // Only one worker exists at a time: a running one is cancelled, awaited, and its partial
    // report shown before m_report is replaced.
    if (m_thread) {
        m_cancel->store(true);
        m_thread->wait();
        searchDone();
    }
    // Each search gets a new flag and report; the worker holds its own copies of these pointers,
    // so they stay alive even after the members are replaced.
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_report = std::make_shared<FindReport>();
    m_results->Started(query.text, int(files.size()));
    m_results->show();
    m_results->raise();

    const auto cancel = m_cancel;
    const auto report = m_report;
    // QPointer turns null if the results window is deleted, which the queued progress calls check
    // before touching it.
    QPointer<TFindInFilesResults> window = m_results;
    // The worker writes *report once, at the very end; the GUI thread reads it only after the
    // thread has finished.
    m_thread = QThread::create([files, query, cancel, report, window] {
        *report = FindInFiles(
            files, query,
            [window](int done, int total) {
                // With window as context object the functor runs in the window's thread, not the
                // worker's; the check runs again at delivery time.
                QMetaObject::invokeMethod(window, [window, done, total] {
                    if (window)
                        window->Progress(done, total);
                }, Qt::QueuedConnection);
            },
            cancel.get());
    });
    // finished is emitted by the worker thread; with this as receiver the slot is queued and runs
    // in the GUI thread.
    connect(m_thread, &QThread::finished, this, &TFindInFilesController::searchDone);
    m_thread->start();
}

// Only raises the flag; the worker stops at its next check, and searchDone then shows a report
// marked as cancelled.
void TFindInFilesController::Cancel()
{
    if (m_cancel)
        m_cancel->store(true);
}

void TFindInFilesController::searchDone()
{
    // Does nothing when no worker is recorded.
    if (!m_thread)
        return;
    // wait makes sure the worker has finished writing the report before it is read; deleteLater
    // instead of delete because this may run from the thread's own finished signal.
    m_thread->wait();
    m_thread->deleteLater();
    m_thread = nullptr;
    m_results->Finished(*m_report);
}

void TFindInFilesController::jump(const QString& file, const FileHit& hit)
{
    // A file that cannot be opened makes the click do nothing.
    if (!m_ide.editors().OpenFile(file))
        return;
    // Pending events of opening the page are handled first, so CurrentEditor is asked afterwards.
    QApplication::processEvents();
    TSourceEditor* ed = m_ide.editors().CurrentEditor();
    if (!ed)
        return;
    ed->setSelection(hit.line - 1, hit.column - 1, hit.line - 1, hit.column - 1 + hit.length);
    ed->ensureLineVisible(hit.line - 1);
    // The results window is a tool window that had the focus; activating the main window lets the
    // editor take it.
    m_ide.window()->activateWindow();
    ed->setFocus();
}

// ---- Replace -------------------------------------------------------------------------------

void TFindInFilesController::ReplaceInFilesClick()
{
    if (!askDialog(true))
        return;
    const FileQuery query = m_dlg->Query();
    QStringList failures;
    // Only files that would change are returned; files that could not be read go to failures.
    const QList<FileChange> changes = PlanReplacement(chosenFiles(), query, m_dlg->Replacement(), &failures);
    if (changes.isEmpty()) {
        // E.g. "Search string 'foo' not found", then the unreadable files separated by \r.
        QString text = QStringLiteral("Search string '") + query.text + QStringLiteral("' not found");
        if (!failures.isEmpty())
            text += QStringLiteral("\r\nNot readable: ") + failures.join(QStringLiteral("\r"));
        tell(QMessageBox::Information, text);
        return;
    }
    // Modal preview; Chosen holds only the files left checked.
    TReplacePreviewDlg preview(changes, m_ide.window());
    if (preview.exec() != QDialog::Accepted)
        return;
    writeChanges(preview.Chosen());
}

void TFindInFilesController::writeChanges(const QList<FileChange>& changes)
{
    // The files are read again now: what changed since the preview is not written.
    QHash<QString, SearchFile> now;
    // Files are keyed by the path as chosenFiles returns it; the lookup below must match that
    // form.
    for (const SearchFile& f : chosenFiles())
        now.insert(f.path, f);
    const EditorOptions& options = m_ide.Options().Editor;
    QStringList failed;
    int written = 0;
    for (int i = 0; i < changes.size(); ++i) {
        // A file no longer in the scope is passed with only its path.
        const SearchFile current = now.value(changes[i].file, SearchFile{changes[i].file, std::nullopt});
        // Each file is written on its own: a failure is noted and the rest are still tried;
        // backups follow the editor options.
        if (Result r = WriteChange(changes[i], current, options.BackUp, options.BackUpExt); !r) {
            failed << r.message;
            continue;
        }
        ++written;
        // Every open page of the current slot showing the file, compared case-insensitively on the
        // cleaned path, reloads it and takes the new file stamp.
        for (TSourceEditor* ed : m_ide.editors().slotEditors(m_ide.CurrentSlot()))
                if (QDir::cleanPath(ed->FileName()).compare(changes[i].file, Qt::CaseInsensitive) == 0) {
                    if (Result r = ed->loadFile(); !r)
                        failed << r.message;
                    ed->storeFileStamp();
                }
    }
    if (!failed.isEmpty())
        tell(QMessageBox::Warning, QStringLiteral("%1 of %2 files written. Not written:\r").arg(written).arg(changes.size())
                                       + failed.join(QStringLiteral("\r")));
}
