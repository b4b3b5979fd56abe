#pragma once
// "show Hints": while it is off, no window of the program shows a tool tip. Watches every
// object of the application and drops their tool-tip requests; the state is asked for each
// time, so a change takes effect at once.
#include <QObject>

#include <functional>

class HintSwitch : public QObject {
    Q_OBJECT
public:
    explicit HintSwitch(std::function<bool()> hintsOn, QObject* parent = nullptr);
    ~HintSwitch() override;

    // Call after the state changed: a tip on screen goes when hints were switched off.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool()> m_hintsOn;
};
