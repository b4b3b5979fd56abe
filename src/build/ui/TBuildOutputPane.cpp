/*
 * Shows in a dock what the tools of a build print: beginRun clears the view, beginStep writes a
 * header, appendOutput cuts stdout and stderr bytes into lines through one splitter each, and
 * endStep flushes both and writes a footer. Lines that OutputLineLink recognises and ResolveFile
 * maps to a path are drawn as links, and the viewport's event filter turns a left click on one
 * into linkActivated. m_closedByUser keeps a new run from reopening a pane the user closed.
 */
#include "build/ui/TBuildOutputPane.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace build {
namespace {

// Where a link line points, kept with its block so that it goes when the block is dropped.
class LinkData : public QTextBlockUserData {
public:
    LinkData(const OutputLink& l, const QString& path) : link(l), fullPath(path) {}
    OutputLink link;
    QString fullPath;
};

} // namespace

TBuildOutputPane::TBuildOutputPane(QWidget* parent)
    : QDockWidget(QStringLiteral("Build output"), parent), m_view(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("BuildOutputDock"));
    m_view->setObjectName(QStringLiteral("BuildOutputView"));
    m_view->setReadOnly(true);
    m_view->setUndoRedoEnabled(false);
    m_view->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Past MaxLines the oldest blocks go from the top, and their link data with them.
    m_view->setMaximumBlockCount(MaxLines);
    m_view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Mouse events arrive at the viewport, not the edit; tracking delivers moves without a button
    // held, for the hand cursor.
    m_view->viewport()->installEventFilter(this);
    m_view->viewport()->setMouseTracking(true);
    setWidget(m_view);
    QAction* toggle = toggleViewAction();
    toggle->setObjectName(QStringLiteral("BuildOutputItem"));
    // The toggle reports the new visibility, so hiding through it counts as closing by the user
    // and showing it again clears that.
    connect(toggle, &QAction::triggered, this, [this](bool on) { m_closedByUser = !on; });
}

QAction* TBuildOutputPane::showAction() const
{
    return toggleViewAction();
}

void TBuildOutputPane::closeEvent(QCloseEvent* event)
{
    m_closedByUser = true;
    QDockWidget::closeEvent(event);
}

void TBuildOutputPane::beginRun()
{
    m_view->clear();
    // The cleared document still holds one empty block; the first line goes into it instead of
    // after a new one.
    m_empty = true;
    // Partial lines left from the previous run are dropped, not shown.
    for (OutputLineSplitter& s : m_splitters)
        s.flush();
    if (!m_closedByUser && isHidden()) {
        show();
        // The first time it comes up, a few lines high: the error panel above matters more.
        auto* window = qobject_cast<QMainWindow*>(parentWidget());
        if (window && !m_sized && !isFloating()) {
            m_sized = true;
            // Nine line spacings of the view's font.
            window->resizeDocks({this}, {m_view->fontMetrics().lineSpacing() * 9}, Qt::Vertical);
        }
    }
}

void TBuildOutputPane::beginStep(const QString& toolName, const QString& program, const QString& args)
{
    // Here partial lines are dropped too; endStep is where a step's unfinished last lines get
    // shown.
    for (OutputLineSplitter& s : m_splitters)
        s.flush();
    m_stepName = toolName;
    appendLines({StepHeader(toolName, program, args)}, Kind::Header);
}

void TBuildOutputPane::appendOutput(const QByteArray& bytes, bool isStdErr)
{
    // Splitter 0 is stdout and 1 is stderr, as in endStep.
    appendLines(m_splitters[isStdErr ? 1 : 0].feed(bytes), isStdErr ? Kind::StdErr : Kind::StdOut);
}

void TBuildOutputPane::endStep(StepEnd end, int exitCode)
{
    appendLines(m_splitters[0].flush(), Kind::StdOut);
    appendLines(m_splitters[1].flush(), Kind::StdErr);
    appendLines({StepFooter(m_stepName, end, exitCode)}, Kind::Footer);
}

void TBuildOutputPane::appendNote(const QString& text)
{
    appendLines({text}, Kind::Footer);
}

void TBuildOutputPane::appendLines(const QStringList& lines, Kind kind)
{
    // An empty chunk leaves the scroll position and m_empty untouched.
    if (lines.isEmpty())
        return;
    QTextCharFormat plain;
    if (kind == Kind::StdErr)
        plain.setForeground(QColor(0xa0, 0x10, 0x10));
    if (kind == Kind::Header || kind == Kind::Footer)
        plain.setFontWeight(QFont::Bold);
    QTextCharFormat linkFormat = plain;
    linkFormat.setForeground(QColor(0x10, 0x40, 0xc0));
    linkFormat.setFontUnderline(true);

    QScrollBar* bar = m_view->verticalScrollBar();
    // Taken before inserting: the view follows new output only if it was scrolled to the bottom.
    const bool atEnd = bar->value() == bar->maximum();
    // One edit block per chunk: the document lays out once, not once per line.
    QTextCursor cursor(m_view->document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    for (const QString& line : lines) {
        if (!m_empty)
            cursor.insertBlock();
        m_empty = false;
        std::optional<OutputLink> link;
        QString path;
        // Headers, footers and notes are never scanned for links.
        if (kind == Kind::StdOut || kind == Kind::StdErr) {
            link = OutputLineLink(line, m_delimiters);
            if (link)
                path = ResolveFile ? ResolveFile(link->file) : QString();
        }
        if (link && !path.isEmpty()) {
            cursor.block().setUserData(new LinkData(*link, path));
            cursor.insertText(line, linkFormat);
        } else {
            cursor.insertText(line, plain);
        }
    }
    cursor.endEditBlock();
    if (atEnd)
        bar->setValue(bar->maximum());
}

std::optional<OutputLink> TBuildOutputPane::linkOfBlock(int blockNumber) const
{
    const QTextBlock block = m_view->document()->findBlockByNumber(blockNumber);
    if (const auto* data = dynamic_cast<LinkData*>(block.userData())) {
        OutputLink l = data->link;
        // The click hands on the resolved path, not the file as printed.
        l.file = data->fullPath;
        return l;
    }
    return std::nullopt;
}

bool TBuildOutputPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport()
        && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove)) {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint pos = me->position().toPoint();
        const QTextBlock block = m_view->cursorForPosition(pos).block();
        // Below the last line the nearest block is the last one; that is no click on it.
        const QRect line = m_view->cursorRect(QTextCursor(block)); // one line per block: no wrapping
        const bool onBlock = pos.y() >= line.top() && pos.y() <= line.bottom();
        const std::optional<OutputLink> link = onBlock ? linkOfBlock(block.blockNumber()) : std::nullopt;
        if (event->type() == QEvent::MouseMove) {
            m_view->viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::IBeamCursor);
        } else if (link && me->button() == Qt::LeftButton && !m_view->textCursor().hasSelection()) {
            emit linkActivated(link->file, link->line, link->column);
            // Consumed, so the view does not also act on the release.
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

} // namespace build
