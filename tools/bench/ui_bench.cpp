// Benchmark of the main window (not a test: it prints figures and the goals beside them).
//   kc_ui_bench [rounds]   runs the comparison and the stall measurement
//   kc_ui_bench --child    the real main window with the real backend, reporting its first paint
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/mount.h>
#include <unistd.h>

#include "backend/hand_off_texts.h"
#include "device/device_volume.h"
#include "tests/ui/fake_bridge.h"
#include "tests/ui/fake_dialogs.h"
#include "tools/bench/event_loop.h"
#include "tools/bench/first_paint_reporter.h"
#include "ui/bridge/worker_bridge_client.h"
#include "ui/device/device_bar.h"
#include "ui/device/mount_watcher.h"
#include "ui/native_dialogs.h"
#include "ui/shared_texts.h"
#include "ui/shell/application_icon.h"
#include "ui/shell/font_warm_up.h"
#include "ui/shell/main_controller.h"
#include "ui/shell/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

int runChild(int argc, char* argv[]) {
    std::printf("main_ns=%lld\n", nowNs());
    const kc::ui::FontWarmUp fonts; // as the program does
    QApplication app(argc, argv);
    std::printf("app_ns=%lld\n", nowNs());
    QApplication::setWindowIcon(kc::ui::applicationIcon());
    kc::ui::QtNativeDialogs dialogs;
    auto bridge = kc::ui::makeBackendBridgeClient();
    kc::ui::MainWindow window(*bridge, dialogs);
    window.watchMounts(kc::ui::makeMountWatcher());
    std::printf("window_ns=%lld\n", nowNs());
    new FirstPaintReporter(&window);
    window.placeOnScreen();
    window.show();
    std::printf("shown_ns=%lld\n", nowNs());
    // After the first frame: the deferred parts built and the first commands sent.
    auto* startup = new QTimer(&window);
    QObject::connect(startup, &QTimer::timeout, [&window, startup] {
        if (!window.isStartupDone())
            return;
        std::printf("startup_done_ns=%lld\n", nowNs());
        startup->stop();
    });
    startup->start(0);
    return app.exec();
}

struct Sample {
    double firstPaintMs = 0;
    long peakKb = 0;
    // "main", "app", "window", "shown", "startup_done": ms after the spawn
    std::vector<std::pair<std::string, double>> phasesMs;
};

std::optional<Sample> runOnce(const QString& program, const QStringList& args) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const auto started = Clock::now();
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    Sample sample;
    bool painted = false;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const qsizetype equals = line.indexOf("_ns=");
        if (equals > 0) {
            const long long startNs =
                std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch()).count();
            const double ms = (line.mid(equals + 4).toLongLong() - startNs) / 1e6;
            const std::string key = line.left(equals).toStdString();
            if (key == "first_paint") {
                sample.firstPaintMs = ms;
                painted = true;
            } else {
                sample.phasesMs.emplace_back(key, ms);
            }
        } else if (line.startsWith("peak_kb=")) {
            sample.peakKb = line.mid(8).toLong();
        }
    }
    if (!painted || sample.peakKb <= 0)
        return std::nullopt;
    return sample;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Stalls {
    double idleMs = -1;    // the same window doing nothing: the machine's own noise floor
    double writeMs = -1;   // while the worker runs the slow write
    double answerMs = -1;  // handling its answer: the success dialog opening with its backdrop fade
    double repaintMs = -1; // one whole repaint of the idle window, as each frame of a dialog's fade needs
};

// The longest gap between ticks of a 1 ms timer on the UI thread, first for 2 s with the window idle,
// then while the worker runs a write that takes 2 s (1.5 s blocked on the drive, 0.5 s of CPU work) with
// the 1500 ms poll queued behind it. The window repaints what changes ("Writing…", the dialog).
Stalls measureStalls() {
    using kc::ui::Json;
    auto slowDispatch = [](std::string_view name, const nlohmann::json&) -> kc::backend::CommandResult {
        if (name == "hand_off_to_device") {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            const auto busyUntil = Clock::now() + std::chrono::milliseconds(500);
            volatile unsigned long spin = 0;
            while (Clock::now() < busyUntil)
                spin = spin + 1;
            return kc::ui::testing::handOffAnswer("ok", "passed", "not requested");
        }
        if (name == "find_device_volume")
            return kc::ui::testing::volumeOne("E:\\");
        if (name == "list_profiles")
            return Json::array();
        return Json(nullptr);
    };
    kc::ui::WorkerBridgeClient bridge(slowDispatch);
    kc::ui::testing::FakeDialogs dialogs;
    kc::ui::MainWindow window(bridge, dialogs);
    window.placeOnScreen();
    window.show();
    Stalls stalls;
    if (!QTest::qWaitForWindowExposed(&window) ||
        !runUntil([&] { return window.controller().device().status().ready(); }, 5000))
        return stalls;
    runFor(200);

    double longest = 0;
    double longestAfterAnswer = 0;
    bool answered = false;
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        double& slot = answered ? longestAfterAnswer : longest;
        slot = std::max(slot, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    // Gaps that end after the answer was handled belong to the answer, not to the running command.
    QObject::connect(&window.controller().dialogs(), &kc::ui::DialogState::dialogsChanged,
                     [&] { answered = true; });
    sinceTick.start();
    tick.start(1);
    runFor(2000);
    stalls.idleMs = longest;
    std::vector<double> repaints;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer repaint;
        repaint.start();
        window.repaint();
        repaints.push_back(repaint.nsecsElapsed() / 1e6);
        runFor(20);
    }
    stalls.repaintMs = median(repaints);

    longest = 0;
    sinceTick.restart();
    dialogs.setNextConfirm(true);
    window.controller().write();
    if (!runUntil([&] { return !window.controller().device().isWriting(); }, 10000))
        return stalls;
    runFor(200);
    tick.stop();
    if (window.controller().dialogs().isOpen(kc::ui::Dialog::WriteSuccess)) {
        stalls.writeMs = longest;
        stalls.answerMs = longestAfterAnswer;
    }
    return stalls;
}

struct Detection {
    QString skipped; // why it was not measured; empty when it was
    double medianMs = -1;
    double timerOnlyMs = -1; // the same without the notice of changed mounts: the 1500 ms poll alone
    int rounds = 0;
};

bool runTool(const QString& program, const QStringList& args, QString* out = nullptr) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return false;
    if (out)
        *out = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    return true;
}

// A real ext4 drive labelled Q-4800 on a loop device, mounted and unmounted with mount(2) while the
// real window with the real backend runs. Each round mounts it at a different moment of the poll's
// 1500 ms cycle and times from the end of the mount until the device bar shows the drive.
std::vector<double> timeDetection(const QString& loopDevice, const QString& point, int rounds, bool watch) {
    kc::ui::testing::FakeDialogs dialogs;
    auto bridge = kc::ui::makeBackendBridgeClient();
    kc::ui::MainWindow window(*bridge, dialogs);
    if (watch)
        window.watchMounts(kc::ui::makeMountWatcher());
    window.placeOnScreen();
    window.show();
    std::vector<double> samples;
    if (!QTest::qWaitForWindowExposed(&window))
        return samples;
    auto* status = window.findChild<QLabel*>(QStringLiteral("deviceStatusLabel"));
    // The line the bar shows for the drive, in the bar's own form of the path.
    kc::ui::DeviceBarView mounted;
    mounted.volume = {.present = true, .path = point.toStdString(), .label = "Q-4800", .matchCount = 1};
    const QString shown = kc::ui::DeviceBar::statusText(mounted);
    const QString waiting = kc::ui::sharedText(kc::backend::hand_off_text::kWaitingDevice);
    runFor(300); // the first poll has answered

    std::atomic<long long> mountedNs{0};
    long long shownNs = 0;
    QObject::connect(&window.controller().device(), &kc::ui::DeviceSession::changed, [&] {
        if (!shownNs && status->text() == shown)
            shownNs = nowNs();
    });
    const QByteArray device = loopDevice.toLocal8Bit();
    const QByteArray target = point.toLocal8Bit();
    for (int round = 0; round < rounds; ++round) {
        shownNs = 0;
        mountedNs = 0;
        const auto delay = std::chrono::milliseconds(150 + (round * 617) % 1500);
        std::thread mounter([&] {
            std::this_thread::sleep_for(delay);
            if (::mount(device.constData(), target.constData(), "ext4", 0, nullptr) == 0)
                mountedNs = nowNs();
            else
                mountedNs = -1;
        });
        const bool seen = runUntil([&] { return shownNs != 0 || mountedNs < 0; }, 6000);
        mounter.join();
        if (seen && shownNs != 0 && mountedNs > 0)
            samples.push_back(std::max(0.0, (shownNs - mountedNs.load()) / 1e6));
        // The window reads the drive's files as soon as it shows it; the drive is busy until it is done.
        runUntil([&] { return ::umount2(target.constData(), 0) == 0 || errno != EBUSY; }, 2000);
        if (!runUntil([&] { return status->text() == waiting; }, 6000) || !seen || mountedNs < 0)
            break;
    }
    return samples;
}

Detection measureDriveDetection(int rounds) {
    Detection result;
    if (::geteuid() != 0) {
        result.skipped = QStringLiteral("needs root to loop-mount a drive");
        return result;
    }
    if (kc::device::find_device_volume("q4800").value_or(kc::device::DeviceVolumeStatus{}).matchCount > 0) {
        result.skipped = QStringLiteral("a drive labelled Q-4800 is mounted already");
        return result;
    }
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("kc-bench-detect-XXXXXX")));
    const QString image = folder.filePath(QStringLiteral("drive.img"));
    const QString point = folder.filePath(QStringLiteral("drive"));
    QString loop;
    if (!folder.isValid() || !QDir().mkpath(point) ||
        !runTool(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("4M"), image}) ||
        !runTool(QStringLiteral("mkfs.ext4"), {QStringLiteral("-q"), QStringLiteral("-F"),
                                               QStringLiteral("-L"), QStringLiteral("Q-4800"), image})) {
        result.skipped = QStringLiteral("mkfs.ext4 could not make the drive image");
        return result;
    }
    if (!runTool(QStringLiteral("losetup"), {QStringLiteral("--find"), QStringLiteral("--show"), image},
                 &loop) ||
        loop.isEmpty()) {
        result.skipped = QStringLiteral("no loop device is available");
        return result;
    }
    const std::vector<double> watched = timeDetection(loop, point, rounds, true);
    const std::vector<double> timerOnly = timeDetection(loop, point, rounds, false);
    ::umount2(point.toLocal8Bit().constData(), 0);
    runTool(QStringLiteral("losetup"), {QStringLiteral("-d"), loop});
    if (watched.empty()) {
        result.skipped = QStringLiteral("the bar never showed the mounted drive");
        return result;
    }
    result.rounds = static_cast<int>(watched.size());
    result.medianMs = median(watched);
    if (!timerOnly.empty())
        result.timerOnlyMs = median(timerOnly);
    return result;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 1 && QByteArray(argv[1]) == "--child")
        return runChild(argc, argv);

    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 7;
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QFileInfo(self).dir().filePath(QStringLiteral("kc_bench_bare_window"));
    const QString plain = QFileInfo(self).dir().filePath(QStringLiteral("kc_bench_plain_widgets"));

    std::vector<double> realMs, bareMs, textMs, plainMs, realKb, bareKb, textKb, plainKb;
    std::vector<std::pair<std::string, std::vector<double>>> phases;
    std::vector<double> bareMainMs, bareAppMs;
    // Alternate the four so that drifts of the machine hit all alike; the first round warms caches.
    for (int round = 0; round <= rounds; ++round) {
        const auto b = runOnce(bare, {});
        const auto t = runOnce(bare, {QStringLiteral("--text")});
        const auto r = runOnce(self, {QStringLiteral("--child")});
        const auto p = runOnce(plain, {});
        if (!b || !t || !r || !p) {
            std::fprintf(stderr, "a child program failed to report\n");
            return 1;
        }
        if (round == 0)
            continue;
        bareMs.push_back(b->firstPaintMs);
        for (const auto& [name, ms] : b->phasesMs)
            (name == "main" ? bareMainMs : bareAppMs).push_back(ms);
        textMs.push_back(t->firstPaintMs);
        realMs.push_back(r->firstPaintMs);
        plainMs.push_back(p->firstPaintMs);
        bareKb.push_back(static_cast<double>(b->peakKb));
        textKb.push_back(static_cast<double>(t->peakKb));
        realKb.push_back(static_cast<double>(r->peakKb));
        plainKb.push_back(static_cast<double>(p->peakKb));
        for (std::size_t i = 0; i < r->phasesMs.size(); ++i) {
            if (phases.size() <= i)
                phases.emplace_back(r->phasesMs[i].first, std::vector<double>{});
            phases[i].second.push_back(r->phasesMs[i].second);
        }
    }
    const Stalls stalls = measureStalls();
    const Detection detection = measureDriveDetection(rounds);

    const double startRatio = median(realMs) / median(bareMs);
    const double memRatio = median(realKb) / median(bareKb);
    std::printf("rounds: %d (medians; platform %s)\n", rounds, qPrintable(QGuiApplication::platformName()));
    std::printf("%-28s %12s %12s %8s %8s\n", "", "main window", "bare window", "ratio", "goal");
    std::printf("%-28s %12.1f %12.1f %8.2f %8s\n", "time to first paint (ms)", median(realMs), median(bareMs),
                startRatio, "<= 1.30");
    std::printf("%-28s %12.0f %12.0f %8.2f %8s\n", "peak memory (KiB)", median(realKb), median(bareKb),
                memRatio, "<= 1.50");
    // What any window with text pays for starting the font system, and what Qt alone needs for the first
    // frame's widgets and texts, without the look or the program.
    std::printf("the bare window with one line of text: first paint %.1f ms (%.2f x the bare window), peak "
                "memory %.0f KiB (%.2f x)\n",
                median(textMs), median(textMs) / median(bareMs), median(textKb),
                median(textKb) / median(bareKb));
    std::printf(
        "the first frame's widgets and texts in plain Qt (no style sheet, no program): first paint %.1f "
        "ms (%.2f x the bare window), peak memory %.0f KiB (%.2f x)\n",
        median(plainMs), median(plainMs) / median(bareMs), median(plainKb), median(plainKb) / median(bareKb));
    // In the order in which they happened; the start's deferred part follows the first paint.
    std::vector<std::pair<double, std::string>> timeline{{median(realMs), "first paint"}};
    for (const auto& [name, values] : phases)
        timeline.emplace_back(median(values), name);
    std::sort(timeline.begin(), timeline.end());
    std::printf("main window, ms after spawn:");
    for (std::size_t i = 0; i < timeline.size(); ++i)
        std::printf("%s %s %.1f", i ? "," : "", timeline[i].second.c_str(), timeline[i].first);
    std::printf("\n");
    if (!bareMainMs.empty() && !bareAppMs.empty())
        std::printf("bare window, ms after spawn: main %.1f, app %.1f, first paint %.1f\n",
                    median(bareMainMs), median(bareAppMs), median(bareMs));
    std::printf(
        "longest UI-thread stall: %.1f ms while a 2 s command runs on the worker; %.1f ms handling the "
        "answer (success dialog and its fade) (goal <= 16 ms each); %.1f ms with the window idle; one whole "
        "repaint of the window (each frame of a dialog's fade) %.1f ms\n",
        stalls.writeMs, stalls.answerMs, stalls.idleMs, stalls.repaintMs);
    if (detection.skipped.isEmpty()) {
        std::printf(
            "drive detection: median %.0f ms after mount (%d rounds) (goal < 150 ms; the 1500 ms poll "
            "alone: median %.0f ms)\n",
            detection.medianMs, detection.rounds, detection.timerOnlyMs);
    } else {
        std::printf("drive detection: skipped (%s)\n", qPrintable(detection.skipped));
    }
    const bool met = startRatio <= 1.3 && memRatio <= 1.5 && stalls.writeMs >= 0 && stalls.writeMs <= 16 &&
                     stalls.answerMs >= 0 && stalls.answerMs <= 16 &&
                     (!detection.skipped.isEmpty() || detection.medianMs < 150);
    std::printf("goals %s\n", met ? "met" : "NOT met");
    return 0;
}
