#include "shell/ui/ToolBarFit.h"

#include <QEvent>
#include <QLayout>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace shell {
namespace {
// What a widget looked like at the preferred icon size.
const char kBaseFont[] = "toolBarFitBaseFont";
const char kBaseWidth[] = "toolBarFitBaseWidth";
} // namespace

ToolBarFit::ToolBarFit(QToolBar* bar, int preferredIcon, int leastIcon)
    : QObject(bar), m_bar(bar), m_preferred(preferredIcon), m_least(leastIcon)
{
    m_bar->setIconSize(QSize(m_preferred, m_preferred));
    m_bar->installEventFilter(this);
}

void ToolBarFit::fit()
{
    // Changing sizes lays the bar out again; only a new width asks for a new fit.
    if (m_fitting || !m_bar->isVisible() || m_bar->width() == m_fittedWidth)
        return;
    m_fitting = true;
    m_fittedWidth = m_bar->width();
    // The largest size whose buttons fit; sizes are tried from the preferred one down.
    int size = m_preferred;
    m_bar->setIconSize(QSize(size, size));
    scaleWidgets(size);
    while (size > m_least && m_bar->sizeHint().width() > m_bar->width()) {
        size = qMax(m_least, size - 2);
        m_bar->setIconSize(QSize(size, size));
        scaleWidgets(size);
    }
    m_fitting = false;
}

bool ToolBarFit::overflowing() const
{
    const auto* more = m_bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
    return more && more->isVisible();
}

void ToolBarFit::scaleWidgets(int iconSize)
{
    const double factor = double(iconSize) / m_preferred;
    // Below the preferred size the space around the icons goes first.
    const QString tight = iconSize < m_preferred ? QStringLiteral("QToolButton { padding: 0px; margin: 0px; }") : QString();
    if (m_bar->styleSheet() != tight) {
        m_bar->setStyleSheet(tight);
        m_bar->layout()->setSpacing(iconSize < m_preferred ? 0 : -1);
    }
    for (QWidget* w : m_bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* button = qobject_cast<QToolButton*>(w);
        if (button && button->toolButtonStyle() != Qt::ToolButtonTextOnly) {
            // The style's least button is far wider than a small icon: below the preferred size a
            // button is its icon and a thin frame.
            if (iconSize < m_preferred) {
                button->setFixedSize(iconSize + 2, iconSize + 4);
            } else {
                button->setMinimumSize(0, 0);
                button->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            }
        } else if (button) {
            if (!w->property(kBaseFont).isValid())
                w->setProperty(kBaseFont, QFontInfo(w->font()).pixelSize());
            QFont f = w->font();
            f.setPixelSize(qMax(7, qRound(w->property(kBaseFont).toInt() * factor)));
            w->setFont(f);
        } else if (!button && w->minimumWidth() > 0 && w->minimumWidth() == w->maximumWidth()) {
            if (!w->property(kBaseWidth).isValid())
                w->setProperty(kBaseWidth, w->minimumWidth());
            w->setFixedWidth(qMax(w->property(LeastWidthProperty).toInt(), qRound(w->property(kBaseWidth).toInt() * factor)));
        }
    }
}

bool ToolBarFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_bar)
        return false;
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        fit();
    } else if (event->type() == QEvent::LayoutRequest && !m_fitting && overflowing()
               && !(m_bar->width() == m_fittedWidth && m_bar->iconSize().width() == m_least)) {
        // The buttons grew after the fit (a style sheet or font applied later): fit again.
        QTimer::singleShot(0, this, [this] {
            m_fittedWidth = -1;
            fit();
        });
    }
    return false;
}

} // namespace shell
