#pragma once
// The editor tabs of the four slots: drawn by hand (the active tab bold in navy, a read-only
// page's tab in maroon), dragged onto another tab to reorder, activated by a right press so the
// tab popup acts on them, and giving the focus to the editor when the mouse is released. A page
// with unsaved changes shows "*" before its name; each tab has a close button.
#include <QObject>

class QTabBar;
class QTabWidget;
class EditorPages;
class TIdeMainForm;

class EditorTabs : public QObject {
    Q_OBJECT
public:
    EditorTabs(TIdeMainForm* main, EditorPages* pages);

    // Repaints the tabs (after a page became read-only or writable, modified or saved).
    void refresh();
    // The caption the tab of page `index` shows.
    QString ShownCaption(QTabWidget* control, int index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintTabs(QTabBar* bar);
    QTabWidget* pageControlOf(QTabBar* bar) const;

    TIdeMainForm* m_main;
    EditorPages* m_pages;
    QTabBar* m_dragBar = nullptr;
    int m_dragFrom = -1;
};
