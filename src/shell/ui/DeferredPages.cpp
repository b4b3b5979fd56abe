// Pages restored with the workspace are read when they are first shown: a workspace of many pages
// opens as fast as one of a single page, and pages never looked at cost no memory for their text.
#include "editor/LongLines.h"
#include "host/ui/IdeEvents.h"
#include "kit/AtomicFile.h"
#include "kit/ui/MessageBox.h"
#include "language/ui/TLanguageController.h"
#include "shell/ui/EditorPages.h"
#include "shell/ui/EditorTabs.h"
#include "shell/ui/TIdeMainForm.h"

#include <QFileInfo>
#include <QTabWidget>
#include <QTimer>

TSourceEditor* EditorPages::AddDeferredPage(const projects::PageState& page, bool restoreView)
{
    QTabWidget* pages = m_main->CurrentPageControl();
    auto* ed = new TSourceEditor(pages);
    ed->hide();
    ed->setFileName(page.file);
    // The tab shows the write protection before the file is read.
    ed->setReadOnly(page.readOnly || projectProtected());
    m_deferred.insert(ed, DeferredPage{page, restoreView});
    connect(ed, &QObject::destroyed, this, [this, ed] {
        m_deferred.remove(ed);
        m_dropping.remove(ed);
    });
    ed->deferLoading([this](TSourceEditor* e) { return loadDeferred(e); });
    attachHandlers(ed);
    pages->addTab(ed, shell::tabCaption(page.file));
    m_tabs->refresh();
    return ed;
}

const projects::PageState* EditorPages::DeferredView(const TSourceEditor* ed) const
{
    const auto it = m_deferred.constFind(ed);
    return it == m_deferred.constEnd() ? nullptr : &it->page;
}

bool EditorPages::loadDeferred(TSourceEditor* ed)
{
    // Pages being closed come to the front one after the other: none of them is read for that.
    if (m_holdDeferred || m_main->Closing())
        return false;
    const DeferredPage deferred = m_deferred.take(ed);
    const projects::PageState& page = deferred.page;
    if (!QFileInfo::exists(ed->FileName())) {
        dropFailedPage(ed, QStringLiteral("File \"") + shell::ShortenPath(ed->FileName(), 25) + QStringLiteral("\" not found"));
        return true;
    }
    kit::removeStaleTemporaries(ed->FileName());
    if (Result r = ed->loadFile(); !r) {
        dropFailedPage(ed, r.message);
        return true;
    }
    configureEditor(ed);
    m_language.AttachHighlighter(ed, ed->FileName());
    emit m_main->events().editorCreated(ed, shell::isPascalFile(ed->FileName()));
    ed->setModified(false);
    ed->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    applyReadOnlyAttribute(ed);
    if ((page.readOnly || projectProtected()) && !ed->isReadOnly())
        SetEditorReadOnly(ed, true);
    if (deferred.restoreView) {
        // The caret first: placing it scrolls to it, the remembered first line then wins.
        ed->setCaret(page.caretY, 1);
        ed->setTopLine(page.topLine);
        for (int i = 0; i < int(page.bookmarks.size()); ++i)
            if (page.bookmarks[size_t(i)].isSet())
                ed->setBookmark(i, page.bookmarks[size_t(i)].y, page.bookmarks[size_t(i)].x);
    }
    markFirstErrorOf(ed, ed->FileName());
    if (ed->hasLongLine())
        m_main->StatusText(QStringLiteral("Panel9"),
                           QStringLiteral(" Lines over %1 characters: no highlighting, no folding")
                               .arg(editor::kLongLineLength));
    m_tabs->refresh();
    return true;
}

void EditorPages::dropFailedPage(TSourceEditor* ed, const QString& why)
{
    // Nothing may be typed into a page that stands for a file it could not read: a save would
    // write over that file. The page goes once the code that showed it has run (it may be the
    // page's own show event).
    ed->setReadOnly(true);
    m_dropping.insert(ed);
    kit::messageBox(m_main, QMessageBox::Critical, why);
    QTimer::singleShot(0, this, [this, ed = QPointer<TSourceEditor>(ed)] {
        if (!ed)
            return;
        for (int slot = 0; slot < Workspace::SlotCount; ++slot) {
            QTabWidget* pages = m_main->PageControl(slot);
            const int index = pages ? pages->indexOf(ed) : -1;
            if (index < 0)
                continue;
            m_main->RemoveEditor(ed);
            pages->removeTab(index);
        }
        ed->hide();
        ed->deleteLater();
        m_tabs->refresh();
        m_main->UpdateCaption();
        m_main->UpdateButtons();
    });
}
