/*
 * A non-modal tool window lists global search results, one line per item, and reports a clicked
 * row through onJump. It hands focus back through onFocusBack after clicks, when the pointer
 * leaves, and once a move or resize has settled. Its placement is read from and written to the
 * settings section "SearchForm".
 */
#include "search/ui/TDlgSearchRes.h"

#include "kit/TIniEditor.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QString kSection = QStringLiteral("SearchForm");
}

TDlgSearchRes::TDlgSearchRes(QWidget* mainWindow) : QDialog(mainWindow, Qt::Tool)
{
    setObjectName(QStringLiteral("DlgSearchRes"));
    setWindowTitle(QStringLiteral("Global search results"));
    setModal(false);
    resize(652, 162);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ResultList"));
    m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_list->setUniformItemSizes(true);
    m_list->setStyleSheet(QStringLiteral("QListWidget::item { height: 16px; }"));
    m_list->viewport()->installEventFilter(this);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_list);

    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (onJump)
            onJump(m_list->row(item));
    });
    // A double click reports the row as well, through its own signal.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (onJump)
            onJump(m_list->row(item));
    });

    // Each move or resize restarts this 300 ms timer, so focus goes back once the window has
    // stayed still that long.
    m_moveEnded.setSingleShot(true);
    m_moveEnded.setInterval(300);
    connect(&m_moveEnded, &QTimer::timeout, this, [this] {
        if (isVisible())
            focusBack();
    });
}

void TDlgSearchRes::SetLines(const QStringList& lines)
{
    m_list->clear();
    m_list->addItems(lines);
}

void TDlgSearchRes::focusBack()
{
    if (onFocusBack)
        onFocusBack();
}

bool TDlgSearchRes::eventFilter(QObject* watched, QEvent* event)
{
    // Watching the viewport catches the releases the list itself takes, which the dialog's own
    // mouseReleaseEvent would not see.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, [this] { focusBack(); }); // after the click has been handled
    return QDialog::eventFilter(watched, event);
}

void TDlgSearchRes::mouseReleaseEvent(QMouseEvent* e)
{
    QDialog::mouseReleaseEvent(e);
    focusBack();
}

void TDlgSearchRes::leaveEvent(QEvent* e)
{
    QDialog::leaveEvent(e);
    // The visibility check keeps a hidden window from pulling focus back.
    if (isVisible())
        focusBack();
}

void TDlgSearchRes::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (isVisible())
        m_moveEnded.start();
}

void TDlgSearchRes::moveEvent(QMoveEvent* e)
{
    QDialog::moveEvent(e);
    if (isVisible())
        m_moveEnded.start();
}

void TDlgSearchRes::ReadPlacement(const TIniEditor& ini)
{
    QRect r(ini.ReadInt(kSection, QStringLiteral("PosX"), 700), ini.ReadInt(kSection, QStringLiteral("PosY"), 480),
            ini.ReadInt(kSection, QStringLiteral("sizeX"), 650), ini.ReadInt(kSection, QStringLiteral("sizeY"), 160));
    // A stored size below 120 by 60 is raised to it.
    r.setSize(r.size().expandedTo(QSize(120, 60)));
    // A place on a screen that is no longer there would hide the window for good.
    if (QScreen* screen = QGuiApplication::primaryScreen(); screen && !QGuiApplication::screenAt(r.center())) {
        const QRect avail = screen->availableGeometry();
        // The window goes to the bottom-right of the primary screen's available area, or to its
        // top-left when larger than that area.
        r.moveTopLeft(avail.topLeft() + QPoint(qMax(0, avail.width() - r.width()), qMax(0, avail.height() - r.height())));
    }
    move(r.topLeft());
    resize(r.size());
}

void TDlgSearchRes::WritePlacement(TIniEditor& ini) const
{
    // These are the values ReadPlacement gives back to move and resize.
    ini.WriteInt(kSection, QStringLiteral("PosX"), pos().x());
    ini.WriteInt(kSection, QStringLiteral("PosY"), pos().y());
    ini.WriteInt(kSection, QStringLiteral("sizeX"), width());
    ini.WriteInt(kSection, QStringLiteral("sizeY"), height());
}
