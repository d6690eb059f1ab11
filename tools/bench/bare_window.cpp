// The baseline of the benchmark: a bare Qt Widgets window of the same size and title. With --text it
// shows one line of text as well, so that it starts the font system (fontconfig, the font database, the
// first glyphs), which a window without text never does. With --stay it stays open, reporting nothing:
// the idle reference of tools/bench_mounts.sh.
#include <QApplication>
#include <QByteArray>
#include <QLabel>
#include <QWidget>

#include "tools/bench/first_paint_reporter.h"

int main(int argc, char* argv[]) {
    reportPhase("main");
    QApplication app(argc, argv);
    reportPhase("app");
    QWidget window;
    window.setWindowTitle(QStringLiteral("Kalvorne Q-4800 Config Toolkit"));
    window.resize(960, 680);
    const QByteArray option = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (option == "--text")
        (new QLabel(QStringLiteral("Kalvorne Q-4800 Config Toolkit"), &window))->move(20, 20);
    if (option != "--stay")
        new FirstPaintReporter(&window);
    window.show();
    return app.exec();
}
