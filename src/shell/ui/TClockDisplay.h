#pragma once
// The seven-segment clock at the right end of the tool bar. A double click opens the alarm
// set-up; at the alarm time the clock beeps and tells the user. Made narrow (a small window), it
// leaves out the seconds, which would no longer be readable.
#include <QLCDNumber>
#include <QTime>

class QTimer;

class TClockDisplay : public QLCDNumber {
    Q_OBJECT
public:
    explicit TClockDisplay(QWidget* parent = nullptr);

    bool AlarmOn() const { return m_alarmOn; }
    QTime AlarmTime() const { return m_alarmTime; }
    void SetAlarm(bool on, const QTime& time, const QString& note = QString());
    // Opens the alarm set-up dialog.
    void EditAlarm();
    // Checks the alarm against `now`; true when it went off (the alarm is then cleared).
    bool CheckAlarm(const QTime& now);

signals:
    void alarm(const QString& note);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void tick();
    void showTime(const QTime& now);

    QTimer* m_timer = nullptr;
    bool m_alarmOn = false;
    QTime m_alarmTime;
    QString m_note;
};
