#pragma once
// Keeps every button of a tool bar in view: when the bar is narrower than its buttons at their
// preferred icon size (a small window, or a scale factor of 2 on a narrow screen), the icons are
// drawn smaller, down to a least size, rather than pushing buttons and the clock at the end into
// the bar's overflow menu. Text buttons and widgets of a fixed width (the clock) shrink with the
// icons. A wider bar brings the preferred size back.
#include <QObject>

class QToolBar;

namespace shell {

// A widget of a fixed width may name the least width it is still readable at (an int property).
inline constexpr char LeastWidthProperty[] = "toolBarFitLeastWidth";

class ToolBarFit : public QObject {
    Q_OBJECT
public:
    ToolBarFit(QToolBar* bar, int preferredIcon, int leastIcon);

    // Picks the icon size for the bar's present width.
    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scaleWidgets(int iconSize);
    // The bar's "»" button shows: some buttons did not fit.
    bool overflowing() const;

    QToolBar* m_bar;
    int m_preferred;
    int m_least;
    bool m_fitting = false;
    int m_fittedWidth = -1;
};

} // namespace shell
