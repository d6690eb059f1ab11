#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

// Runs the event loop until `done` holds or `timeoutMs` have passed; true when it holds. Unlike QTest::qWait
// and qWaitFor, which sleep 10 ms between turns of the loop, this never leaves the loop, so that a gap
// between two ticks of a timer is time the UI thread really spent on something.
inline bool runUntil(const std::function<bool()>& done, int timeoutMs) {
    QEventLoop loop;
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (done() || elapsed.hasExpired(timeoutMs))
            loop.quit();
    });
    check.start(1);
    if (!done())
        loop.exec();
    return done();
}

// Runs the event loop for `ms` milliseconds, never leaving it.
inline void runFor(int ms) {
    QElapsedTimer elapsed;
    elapsed.start();
    runUntil([&] { return elapsed.hasExpired(ms); }, ms);
}
