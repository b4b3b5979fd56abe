/*
 * Hosts the System Administration notebook and runs each page's show and close hooks in tab order.
 * addPage records the hooks with the page widget. orderedHooks sorts a copy by each page's current
 * tab index, so the hooks follow the visible order wherever the pages were inserted. showEvent
 * calls onShow front to back; done calls onClose back to front, once per closing, guarded by
 * m_closing. The two Edit methods fill the mask dialog and copy its results back only on OK.
 */
#include "language/ui/TSysAdmin.h"

#include "build/ControlPage.h"
#include "kit/TIniEditor.h"
#include "language/LanguageRegister.h"
#include "language/ui/SyntaxPage.h"
#include "language/ui/TMaskDlg.h"

#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

TSysAdmin::TSysAdmin(TIniEditor* settings, const QString& programDir, QWidget* parent)
    : QDialog(parent), m_settings(settings)
{
    setWindowTitle(QStringLiteral("System Administration"));
    resize(760, 560);
    auto* layout = new QVBoxLayout(this);
    NoteBook = new QTabWidget(this);
    NoteBook->setObjectName(QStringLiteral("NoteBook"));
    layout->addWidget(NoteBook);

    m_syntax = new SyntaxPage(settings, programDir, this);
    connect(m_syntax, &SyntaxPage::exitRequested, this, &QDialog::reject);
    // The Syntax page goes at the end; its close hook offers to save the language.
    addPage(m_syntax, QStringLiteral("Syntax"), -1, [this] { m_syntax->PageShown(); },
            [this] { m_syntax->OfferSave(); });
}

int TSysAdmin::addPage(QWidget* page, const QString& caption, int index, std::function<void()> onShow,
                       std::function<void()> onClose)
{
    m_hooks.push_back({page, std::move(onShow), std::move(onClose)});
    return NoteBook->insertTab(index, page, caption);
}

std::vector<TSysAdmin::PageHooks> TSysAdmin::orderedHooks() const
{
    std::vector<PageHooks> hooks = m_hooks;
    // The sort uses the tab positions at the time of the call, not the order in which the pages
    // were added.
    std::sort(hooks.begin(), hooks.end(), [this](const PageHooks& a, const PageHooks& b) {
        return NoteBook->indexOf(a.page) < NoteBook->indexOf(b.page);
    });
    return hooks;
}

void TSysAdmin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example restoring a minimised
    // window, so the start hooks run only on a real opening.
    if (event->spontaneous())
        return;
    // Reset so that the next close runs the close hooks again.
    m_closing = false;
    for (const PageHooks& h : orderedHooks()) {
        if (h.onShow)
            h.onShow();
    }
}

void TSysAdmin::done(int result)
{
    // If a close hook closes the dialog itself, the nested done skips the hooks and only finishes
    // the dialog.
    if (!m_closing) {
        m_closing = true;
        const std::vector<PageHooks> hooks = orderedHooks();
        for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
            if (it->onClose)
                it->onClose();
        }
    }
    QDialog::done(result);
}

int TSysAdmin::execOnFirstPage()
{
    // Forces the first tab even if another tab was current when the dialog was last closed.
    NoteBook->setCurrentIndex(0);
    return exec();
}

bool TSysAdmin::EditLanguage(MaskDlgData& data)
{
    // The language list is read from the settings anew on each call.
    data.languages = language::registeredLanguages(*m_settings);
    TMaskDlg dlg(this);
    return dlg.Execute(data);
}

bool TSysAdmin::EditControlLanguage(build::ControlPageData& data)
{
    build::CommentDelimiters& c = data.comments;
    MaskDlgData mask;
    mask.language = data.rows.value(build::RowLanguage);
    mask.fileMasks = data.fileMasks;
    mask.delimiters = {c.Del1L, c.Del1R, c.Del2L, c.Del2R};
    if (!EditLanguage(mask))
        return false;
    if (data.rows.size() > build::RowLanguage)
        data.rows[build::RowLanguage] = mask.language;
    data.fileMasks = mask.fileMasks;
    c.Del1L = mask.delimiters[0];
    c.Del1R = mask.delimiters[1];
    c.Del2L = mask.delimiters[2];
    c.Del2R = mask.delimiters[3];
    return true;
}
