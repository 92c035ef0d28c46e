#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace rw::test {

// Acts on the next modal window of type T as soon as it is open: tests of
// commands that run dialogs with exec() script them this way.
template <typename T>
void whenModal(std::function<void(T *)> action, int timeoutMs = 5000)
{
    auto *timer = new QTimer(qApp);
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, action, waited, timeoutMs] {
        *waited += 10;
        if (T *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(w);
        } else if (*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

} // namespace rw::test
