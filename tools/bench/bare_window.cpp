// The baseline of the benchmark: a bare Qt Widgets window of the same size and title.
#include <QApplication>
#include <QWidget>

#include "tools/bench/first_paint_reporter.h"

int main(int argc, char* argv[]) {
    reportMainStarted();
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Kalvorne Q-4800 Config Toolkit"));
    window.resize(960, 680);
    new FirstPaintReporter(&window);
    window.show();
    return app.exec();
}
