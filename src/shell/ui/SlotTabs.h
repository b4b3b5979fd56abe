#pragma once
// The tabs of the four project slots: the active one in bold, a write-protected project's in
// maroon; dragged to another place they take the whole slot along (TIdeMainForm::MoveSlot); a
// right press on another tab makes that slot current without the slot switch, so the tab's
// popup acts on it.
#include <QObject>
#include <functional>

class QTabBar;
class TIdeMainForm;

class SlotTabs : public QObject {
    Q_OBJECT
public:
    SlotTabs(TIdeMainForm* main, QObject* parent);

    // Recolours the captions (after a project was opened, closed or protected).
    void refresh();
    // Makes a slot current without running the slot switch (set by the owner).
    std::function<void(int slot)> SelectQuietly;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TIdeMainForm* m_main;
    QTabBar* m_bar;
};
