/*
 * A seven-segment display that redraws the wall-clock time from a one-second timer and carries a
 * one-shot alarm. Each tick shows the time and asks CheckAlarm whether hour and minute match the
 * stored alarm; a match clears the alarm, beeps and emits alarm with the note. SetAlarm, also
 * reached through the double-click dialog, sets the alarm state and keeps the tooltip in step with
 * it. Resizing switches between eight and five digits, and showTime picks its format from that
 * count.
 */
#include "shell/ui/TClockDisplay.h"

#include "shell/ui/ToolBarFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTimeEdit>
#include <QTimer>

TClockDisplay::TClockDisplay(QWidget* parent) : QLCDNumber(8, parent)
{
    setObjectName(QStringLiteral("ClockDisplay"));
    setSegmentStyle(QLCDNumber::Flat);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setToolTip(QStringLiteral("Double click sets the alarm"));
    setFixedWidth(110);
    setProperty(shell::LeastWidthProperty, 48);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(20, 30, 20));
    pal.setColor(QPalette::WindowText, QColor(80, 255, 120));
    pal.setColor(QPalette::Light, QColor(80, 255, 120));
    pal.setColor(QPalette::Dark, QColor(40, 120, 60));
    setPalette(pal);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &TClockDisplay::tick);
    m_timer->start(1000);
    // Shows the time at once rather than leaving the display blank until the first timeout.
    tick();
}

void TClockDisplay::SetAlarm(bool on, const QTime& time, const QString& note)
{
    // An invalid time turns the alarm off even when on is true; the time and the note are stored
    // as given either way.
    m_alarmOn = on && time.isValid();
    m_alarmTime = time;
    m_note = note;
    setToolTip(m_alarmOn ? QStringLiteral("Alarm at %1").arg(time.toString(QStringLiteral("HH:mm")))
                         : QStringLiteral("Double click sets the alarm"));
}

bool TClockDisplay::CheckAlarm(const QTime& now)
{
    // Only hour and minute are compared, so a one-second tick could match up to 60 times in the
    // alarm's minute; clearing m_alarmOn on the first match makes it go off once.
    if (!m_alarmOn || now.hour() != m_alarmTime.hour() || now.minute() != m_alarmTime.minute())
        return false;
    m_alarmOn = false;
    setToolTip(QStringLiteral("Double click sets the alarm"));
    return true;
}

void TClockDisplay::tick()
{
    const QTime now = QTime::currentTime();
    showTime(now);
    if (CheckAlarm(now)) {
        QApplication::beep();
        emit alarm(m_note);
    }
}

void TClockDisplay::showTime(const QTime& now)
{
    // Eight digits give "HH:mm:ss", for example "14:05:09"; five give "14:05".
    display(now.toString(digitCount() == 8 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm")));
}

void TClockDisplay::resizeEvent(QResizeEvent* event)
{
    QLCDNumber::resizeEvent(event);
    // Eight digits need about 10 pixels each to be drawn at all.
    const int digits = width() >= 80 ? 8 : 5;
    // The text is redrawn only when the count changes, so the new format appears at once instead
    // of at the next tick; for example, a 110-pixel clock shrunk to 60 pixels drops to five
    // digits.
    if (digits != digitCount()) {
        setDigitCount(digits);
        showTime(QTime::currentTime());
    }
}

void TClockDisplay::mouseDoubleClickEvent(QMouseEvent*)
{
    EditAlarm();
}

void TClockDisplay::EditAlarm()
{
    QDialog dlg(window());
    dlg.setObjectName(QStringLiteral("AlarmDlg"));
    dlg.setWindowTitle(QStringLiteral("Alarm clock"));
    auto* form = new QFormLayout(&dlg);
    auto* enabled = new QCheckBox(QStringLiteral("Alarm on"), &dlg);
    enabled->setObjectName(QStringLiteral("AlarmOn"));
    enabled->setChecked(m_alarmOn);
    auto* time = new QTimeEdit(&dlg);
    time->setObjectName(QStringLiteral("AlarmTime"));
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    // With no valid alarm time stored, the dialog proposes the current time plus 15 minutes.
    time->setTime(m_alarmTime.isValid() ? m_alarmTime : QTime::currentTime().addSecs(15 * 60));
    auto* note = new QLineEdit(m_note, &dlg);
    note->setObjectName(QStringLiteral("AlarmNote"));
    form->addRow(enabled);
    form->addRow(QStringLiteral("Time"), time);
    form->addRow(QStringLiteral("Note"), note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    // Cancel changes nothing; OK applies all three fields through SetAlarm, so an unchecked box
    // turns the alarm off.
    if (dlg.exec() == QDialog::Accepted)
        SetAlarm(enabled->isChecked(), time->time(), note->text());
}
