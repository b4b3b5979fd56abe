#pragma once
// Context-help mode of the "?" tool button: the next click names what help is wanted. A click
// into an editor puts the caret there and asks for help on the word under it ("Help &Syntax");
// a click on another control shows its description (its What's-this text, else its long hint);
// a control without one opens the IDE help. A right click, Escape or the button again leave the
// mode without help. The mode ends after every request.
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QPoint;
class QWidget;
namespace host {
class IdeServices;
}

namespace docs {

class TContextHelpMode : public QObject {
    Q_OBJECT
public:
    explicit TContextHelpMode(host::IdeServices& ide);
    ~TContextHelpMode() override;

    void Start();
    void Stop();
    bool Active() const { return m_active; }

    // What the mode does with a left click on `target` at `globalPos` (after leaving the mode).
    void HelpAt(QWidget* target, const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    host::IdeServices& m_ide;
    QPointer<QAbstractButton> m_button; // the "?" button, shown pressed while the mode lasts
    bool m_active = false;
};

// The description a control offers: its What's-this text, else its long hint, else its tooltip,
// taken from the control or the nearest of its parents that has one (within its window).
QString describedBy(const QWidget* widget);

} // namespace docs
