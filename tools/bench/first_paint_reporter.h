#pragma once

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

// Prints the steady clock (CLOCK_MONOTONIC, so comparable with the parent's) as <phase>_ns: "main" is the
// first thing a child program does, "app" follows the QApplication.
inline void reportPhase(const char* phase) {
    std::printf("%s_ns=%lld\n", phase,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                           std::chrono::steady_clock::now().time_since_epoch())
                                           .count()));
}

// Shared by the benchmark's child programs: prints the steady clock (CLOCK_MONOTONIC, so comparable
// with the parent's) once the window's first frame has been painted, then, after a short settling time
// in which the window's own start-up work runs, the peak resident memory, and quits.
class FirstPaintReporter final : public QObject {
public:
    explicit FirstPaintReporter(QWidget* window, int settleMs = 400) : QObject(window), settleMs_(settleMs) {
        window->installEventFilter(this);
    }

    static long peakKb() {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0)
                return std::stol(line.substr(6));
        return -1;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint && watched == parent()) {
            done_ = true;
            // The first paint of the window paints its children in the same pass; report right after it.
            QTimer::singleShot(0, this, [this] {
                const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count();
                std::printf("first_paint_ns=%lld\n", static_cast<long long>(ns));
                QTimer::singleShot(settleMs_, this, [] {
                    std::printf("peak_kb=%ld\n", peakKb());
                    std::fflush(stdout);
                    QCoreApplication::quit();
                });
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int settleMs_;
    bool done_ = false;
};
