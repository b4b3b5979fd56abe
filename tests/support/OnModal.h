#pragma once
// Runs `act` on the next modal dialog of type T once it is shown (the caller then opens it).
#include <QApplication>
#include <QTimer>
#include <functional>

namespace testsupport {

template <typename T>
void onModal(std::function<void(T*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

} // namespace testsupport
