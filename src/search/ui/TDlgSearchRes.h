#pragma once
// "Global search results": a sizeable tool window above the main window listing one line per
// match. Clicking a line asks for a jump to that match; whenever the user is done with the window
// (button released, mouse gone, resized or moved) the focus goes back to the editor.
#include <QDialog>
#include <QTimer>
#include <functional>

class QListWidget;
class TIniEditor;

class TDlgSearchRes : public QDialog {
    Q_OBJECT
public:
    explicit TDlgSearchRes(QWidget* mainWindow);

    QListWidget* List() const { return m_list; }
    void SetLines(const QStringList& lines);

    // Line k was clicked or double-clicked.
    std::function<void(int k)> onJump;
    // Gives the focus back to the active editor.
    std::function<void()> onFocusBack;

    // Placement in the section "SearchForm".
    void ReadPlacement(const TIniEditor& ini);
    void WritePlacement(TIniEditor& ini) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void focusBack();

    QListWidget* m_list = nullptr;
    QTimer m_moveEnded; // a move or resize by the user ends when no further one follows soon
};
