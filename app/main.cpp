#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include <QApplication>
#include <QByteArray>

#include "ui/bridge/worker_bridge_client.h"
#include "ui/device/mount_watcher.h"
#include "ui/native_dialogs.h"
#include "ui/shell/application_icon.h"
#include "ui/shell/font_warm_up.h"
#include "ui/shell/main_window.h"
#include "ui/shell/program_info.h"
#include "ui/translation.h"

namespace {

constexpr char kProductName[] = "Kalvorne Q-4800 Config Toolkit";

[[noreturn]] void fail(const QByteArray& why) {
    std::fprintf(stderr, "error while running %s: %s\n", kProductName, why.constData());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

// The program keeps no log: Qt's own chatter is dropped, and a fatal Qt error (no display, no platform
// plugin) becomes the one start-up failure message.
void onQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    static QByteArray lastWarning;
    if (type != QtFatalMsg) {
        if (type == QtWarningMsg || type == QtCriticalMsg)
            lastWarning = message.toUtf8();
        return;
    }
    QByteArray why = message.simplified().toUtf8();
    if (!lastWarning.isEmpty())
        why = lastWarning.simplified() + " (" + why + ")";
    fail(why);
}

} // namespace

int main(int argc, char* argv[]) {
    // --version and --help are answered before anything needs a display.
    if (const auto answer = kc::ui::answerCommandLine(std::vector<std::string>(argv + 1, argv + argc))) {
        std::fputs(answer->out.c_str(), stdout);
        std::fputs(answer->err.c_str(), stderr);
        return answer->exitCode;
    }
    qInstallMessageHandler(onQtMessage);
    // Qt's own arguments (-style, -stylesheet, -platformpluginpath, …) are not offered, so nothing from
    // outside the executable changes its look or loads into it.
    static int qtArgc = 1;
    try {
        const kc::ui::FontWarmUp fonts;
        QApplication::setApplicationName(QString::fromLatin1(kProductName));
        QApplication::setApplicationVersion(kc::ui::programVersion());
        QApplication::setOrganizationDomain(QStringLiteral("kalvorne.com"));
        QApplication::setDesktopFileName(QStringLiteral("com.kalvorne.Q4800ConfigToolkit"));
        QApplication app(qtArgc, argv);
        // Before the first text is looked up: the window words its texts once, as it is built.
        kc::ui::installTranslations(app);
        QApplication::setWindowIcon(kc::ui::applicationIcon());

        kc::ui::QtNativeDialogs dialogs;
        auto bridge = kc::ui::makeBackendBridgeClient();
        kc::ui::MainWindow window(*bridge, dialogs);
        window.watchMounts(kc::ui::makeMountWatcher());
        dialogs.setWindow(&window);
        window.placeOnScreen();
        window.show();
        window.raise();
        window.activateWindow();
        return app.exec() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        fail(error.what());
    } catch (...) {
        fail("unknown failure");
    }
}
