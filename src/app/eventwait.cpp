/*
 * Waits inside a nested QEventLoop that a single-shot precise QTimer quits after ms milliseconds,
 * so queued events keep running.
 */
#include "app/eventwait.h"

#include <QEventLoop>
#include <QTimer>

void waitKeepingEvents(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(ms);
    loop.exec(QEventLoop::AllEvents);
}
