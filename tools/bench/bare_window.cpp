// The baseline of the benchmark: a bare Qt Widgets window of the same size and title.
#include <QApplication>
#include <QWidget>

#include "tools/bench/first_paint_reporter.h"

int main(int argc, char* argv[]) {
    std::printf("main_ns=%lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                           std::chrono::steady_clock::now().time_since_epoch())
                                           .count()));
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Kalvorne Q-4800 Config Toolkit"));
    window.resize(960, 680);
    new FirstPaintReporter(&window);
    window.show();
    return app.exec();
}
