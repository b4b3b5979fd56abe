#pragma once
// Answers the modal message boxes that come up, in order, and keeps their texts.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace testsupport {

class BoxAnswerer : public QObject {
public:
    BoxAnswerer()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::poll);
        m_timer.start();
    }
    void answer(QMessageBox::StandardButton b) { m_answers << b; }
    QStringList texts;
    // Called with any other modal dialog (the notepad).
    std::function<void(QDialog*)> onDialog;
    // Called with each message box before it is answered.
    std::function<void()> onBox;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            texts << box->text();
            if (onBox)
                onBox();
            const auto b = m_answers.isEmpty() ? QMessageBox::Ok : m_answers.takeFirst();
            if (QAbstractButton* button = box->button(b))
                button->click();
            else
                box->reject();
        } else if (auto* dlg = qobject_cast<QDialog*>(modal); dlg && onDialog) {
            onDialog(dlg);
        }
    }
    QList<QMessageBox::StandardButton> m_answers;
    QTimer m_timer;
};

} // namespace testsupport
