#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

// Runs action on the next modal window of type T once it is shown, so a test
// can answer a dialog that the code under test runs with exec().
template <typename T> void WhenModalShown(std::function<void(T*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(window);
        }
    });
    timer->start();
}
