// Project slots across runs: the history of recent projects, the "&Reopen..." menu and the
// restore of the last workspace.
#include "shell/ui/TIdeMainForm.h"

#include "host/ui/IdeEvents.h"

#include "shell/WorkspaceHistory.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

void TIdeMainForm::onOpenProject(std::function<void(const QString&, const QString&, bool)> open)
{
    m_openProject = std::move(open);
}

void TIdeMainForm::TouchHistory(const QString& projectKey)
{
    m_workspace.TouchHistory(projectKey);
    RebuildReopenMenu();
}

void TIdeMainForm::RebuildReopenMenu()
{
    QMenu* menu = m_menus.value(QStringLiteral("ReopenMenu"));
    menu->clear();
    for (const WorkspaceHistory::ReopenItem& item : WorkspaceHistory::MenuItems(m_workspace.HistoryList)) {
        QAction* a = menu->addAction(item.caption);
        a->setData(item.tag);
        if (item.tag < 0) {
            // Samples are told apart by colour in the menu.
            QFont f = a->font();
            f.setItalic(true);
            a->setFont(f);
        }
        const QString caption = item.caption;
        const int tag = item.tag;
        connect(a, &QAction::triggered, this, [this, caption, tag] { reopenProject(caption, tag); });
    }
    menu->setEnabled(!menu->isEmpty());
}

void TIdeMainForm::reopenProject(const QString& caption, int tag)
{
    if (!CloseCurrentSlot() || !m_openProject)
        return;
    QString name = caption;
    name.remove(name.indexOf(QLatin1Char('&')), name.contains(QLatin1Char('&')) ? 1 : 0);
    if (tag >= 0)
        m_openProject(QString(QChar('A' + tag)), name, false);
    else
        m_openProject(QStringLiteral("A"), name, true);
}

bool TIdeMainForm::CloseCurrentSlot()
{
    if (!CurrentProj().IsLoaded())
        return !m_closeSlot || m_closeSlot(); // its loose pages may still ask to be saved
    WorkspaceHistory::Write(m_mainIni, m_workspace.HistoryList);
    return !m_closeSlot || m_closeSlot();
}

void TIdeMainForm::SetSlotCaption(int slot, const QString& projectName)
{
    if (slot >= 0 && slot < Workspace::SlotCount)
        m_projPageControl->setTabText(slot, projectName.isEmpty() ? QStringLiteral("  ---") : projectName);
}

QList<WorkspaceHistory::SavedProject> TIdeMainForm::RestoreWorkspace()
{
    const QList<WorkspaceHistory::SavedProject> saved = WorkspaceHistory::ReadLastWorkspace(m_mainIni);
    if (!m_openProject)
        return saved;
    // From the last to the first, so the projects land in slots 0.. in their saved order.
    for (int k = int(saved.size()) - 1; k >= 0; --k) {
        SetCurrentSlot(k);
        if (!saved[k].name.isEmpty())
            m_openProject(saved[k].group, saved[k].name, saved[k].sample);
    }
    return saved;
}

void TIdeMainForm::MoveSlot(int from, int to)
{
    const int n = Workspace::SlotCount;
    if (from < 0 || from >= n || to < 0 || to >= n || from == to || m_movingSlot)
        return;
    // The current slot stays with its record.
    const int cur = CurrentSlot();
    const int newCurrent = cur == from                   ? to
                           : from < cur && cur <= to     ? cur - 1
                           : to <= cur && cur < from     ? cur + 1
                                                         : cur;
    m_slotWidgets.moveSlot(from, to);
    m_workspace.MoveSlot(from, to);
    m_workspace.SetCurrentSlot(newCurrent);
    if (m_projPageControl->indexOf(m_slotWidgets[to].sheet) != to) {
        // Moved by code: the tab follows the data (its tabMoved must not move the data again).
        m_movingSlot = true;
        m_projPageControl->tabBar()->moveTab(from, to);
        m_movingSlot = false;
    }
    ShowSlotTrees(CurrentSlot());
    emit m_events->slotMoved(from, to);
}
