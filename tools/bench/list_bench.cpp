// kc_list_bench: the window's profile list with many stored profiles against a plain QListWidget that
// shows the same names, in one interleaved run: the time from the start of the listing until the list is
// painted, and the longest stall of the UI thread meanwhile; then the stall of pressing Save on a stored
// profile. Each measurement runs in a child program of its own, killed when it takes too long, so that a
// window that freezes for minutes ends the run with a figure instead of hanging it.
//   kc_list_bench [rounds] [max-seconds]   (default 3 rounds, 120 s per child)
//   kc_list_bench --child window|plain N   one measurement, the profile folder from APPDATA
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "backend/bridge.h"
#include "tests/ui/fake_dialogs.h"
#include "tools/bench/event_loop.h"
#include "ui/bridge/worker_bridge_client.h"
#include "ui/profiles/profile_list.h"
#include "ui/profiles/profile_workflows.h"
#include "ui/shell/main_controller.h"
#include "ui/shell/main_window.h"

namespace {

namespace fs = std::filesystem;

// The longest gap between two ticks of a 1 ms timer on the UI thread while it runs.
class StallMeter {
public:
    StallMeter() {
        tick_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, since_.nsecsElapsed() / 1e6);
            since_.restart();
        });
    }
    void start() {
        longest_ = 0;
        since_.start();
        tick_.start(1);
    }
    double stop() {
        tick_.stop();
        return std::max(longest_, since_.nsecsElapsed() / 1e6);
    }

private:
    QTimer tick_;
    QElapsedTimer since_;
    double longest_ = 0;
};

// The time of the first paint of `area` or anything inside it once `armed` holds.
class PaintWatch final : public QObject {
public:
    PaintWatch(QWidget* area, std::function<bool()> armed) : area_(area), armed_(std::move(armed)) {
        qApp->installEventFilter(this);
    }
    bool painted() const { return painted_; }
    const QElapsedTimer& clock() const { return clock_; }
    double paintedMs() const { return paintedMs_; }
    void startClock() { clock_.start(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!painted_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            (watched == area_ || area_->isAncestorOf(static_cast<QWidget*>(watched))) && armed_()) {
            painted_ = true;
            paintedMs_ = clock_.nsecsElapsed() / 1e6;
        }
        return false;
    }

private:
    QWidget* area_;
    std::function<bool()> armed_;
    QElapsedTimer clock_;
    bool painted_ = false;
    double paintedMs_ = -1;
};

constexpr int kChildTimeoutMs = 600000; // within a child; the parent's limit is the one that counts

// The real window with the real backend; the first listing waits until the window is up and idle.
int runWindow(int count) {
    std::binary_semaphore gate(0);
    bool first = true;
    auto dispatch = [&](std::string_view name, const nlohmann::json& args) {
        if (name == "list_profiles" && std::exchange(first, false))
            gate.acquire();
        return kc::backend::dispatch(name, args);
    };
    kc::ui::WorkerBridgeClient bridge(dispatch);
    kc::ui::testing::FakeDialogs dialogs;
    kc::ui::MainWindow window(bridge, dialogs);
    window.placeOnScreen();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !runUntil([&] { return window.isStartupDone(); }, 5000))
        return 1;
    runFor(300);
    kc::ui::ProfileList& list = window.controller().profileList();
    QWidget* sidebar = window.profileSidebarSlot();
    const auto listed = [&] {
        return list.entries().size() == static_cast<std::size_t>(count) + 1;
    };
    PaintWatch watch(sidebar, listed);
    StallMeter stalls;
    stalls.start();
    watch.startClock();
    gate.release();
    if (!runUntil([&] { return watch.painted(); }, kChildTimeoutMs))
        return 1;
    runFor(300);
    std::printf("shown_ms=%.1f\nstall_ms=%.1f\n", watch.paintedMs(), stalls.stop());
    std::fflush(stdout);

    // Save on a stored profile from the middle of the list: one row changes.
    const kc::ui::ProfileSummary chosen = list.entries()[list.entries().size() / 2];
    list.setSelectedId(QString::fromStdString(chosen.id));
    runFor(300);
    auto* save = window.findChild<QPushButton*>(QStringLiteral("saveProfileButton"));
    bool saved = false;
    const auto connection = QObject::connect(&list, &kc::ui::ProfileList::changed, [&] { saved = true; });
    stalls.start();
    save->click();
    if (!runUntil([&] { return saved; }, kChildTimeoutMs))
        return 1;
    runFor(300);
    QObject::disconnect(connection);
    std::printf("save_stall_ms=%.1f\n", stalls.stop());
    return 0;
}

// What a plain Qt program would do: the names listed on a thread, then handed to a QListWidget at once.
int runPlain(int count) {
    QWidget window;
    window.resize(960, 680);
    auto* layout = new QVBoxLayout(&window);
    auto* view = new QListWidget(&window);
    view->setFixedWidth(240);
    layout->addWidget(view);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    runFor(300);
    bool filled = false;
    PaintWatch watch(view, [&] { return filled; });
    StallMeter stalls;
    stalls.start();
    watch.startClock();
    std::thread worker([&] {
        const auto answer = kc::backend::dispatch("list_profiles", {{"deviceId", "q4800"}});
        QStringList names;
        if (answer) {
            names.reserve(static_cast<qsizetype>(answer->size()) + 1);
            names << QStringLiteral("Default");
            for (const auto& entry : *answer)
                names << QString::fromStdString(entry["displayName"].get<std::string>());
        }
        QMetaObject::invokeMethod(
            view,
            [&, names = std::move(names)] {
                view->addItems(names);
                view->setCurrentRow(0);
                filled = true;
            },
            Qt::QueuedConnection);
    });
    const bool shown = runUntil([&] { return watch.painted(); }, kChildTimeoutMs);
    worker.join();
    if (!shown || view->count() != count + 1)
        return 1;
    runFor(300);
    std::printf("shown_ms=%.1f\nstall_ms=%.1f\n", watch.paintedMs(), stalls.stop());
    return 0;
}

struct Figures {
    double shownMs = -1;
    double stallMs = -1;
    double saveStallMs = -1;
    bool timedOut = false;
};

Figures runChild(const QString& self, const QString& kind, int count, const QString& appData, int maxMs) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("APPDATA"), appData);
    process.setProcessEnvironment(environment);
    process.start(self, {QStringLiteral("--child"), kind, QString::number(count)});
    Figures figures;
    if (!process.waitForFinished(maxMs)) {
        process.kill();
        process.waitForFinished();
        figures.timedOut = true;
    }
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals);
        const double value = line.mid(equals + 1).toDouble();
        if (key == "shown_ms")
            figures.shownMs = value;
        else if (key == "stall_ms")
            figures.stallMs = value;
        else if (key == "save_stall_ms")
            figures.saveStallMs = value;
    }
    return figures;
}

// A profile folder as save_profile leaves it, with varied names (some not ASCII).
void makeProfiles(const fs::path& base, int count) {
    const fs::path folder = base / "KalvorneConfig" / "profiles" / "q4800";
    fs::create_directories(folder);
    const std::string text = "[SETTINGS]\nTimeZone=+01:00\n\n[RECORD]\nFormat=CSV\nLogMode=5s\n";
    for (int i = 0; i < count; ++i) {
        const std::string name = "Route " + std::to_string((i * 7919) % count) +
                                 (i % 7 == 0 ? " \xC3\xA9t\xC3\xA9" : (i % 11 == 0 ? " \"night\"" : ""));
        const std::string id = "config-route-" + std::to_string(1700000000 + i);
        std::ofstream(folder / (id + ".txt"), std::ios::binary) << text;
        std::ofstream(folder / (id + ".meta.json"), std::ios::binary)
            << nlohmann::ordered_json({{"displayName", name}}).dump();
    }
}

double median(std::vector<double> values) {
    if (values.empty())
        return -1;
    std::ranges::sort(values);
    return values[values.size() / 2];
}

std::string figure(const std::vector<double>& values, bool timedOut, int maxSeconds) {
    if (values.empty())
        return timedOut ? "not shown after " + std::to_string(maxSeconds) + " s" : "failed";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", median(values));
    return text;
}

std::string ratio(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.empty() || b.empty())
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", median(a) / median(b));
    return text;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc > 3 && QByteArray(argv[1]) == "--child") {
        const int count = QByteArray(argv[3]).toInt();
        return QByteArray(argv[2]) == "window" ? runWindow(count) : runPlain(count);
    }
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 3;
    const int maxSeconds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 120;
    const QString self = QCoreApplication::applicationFilePath();
    char pattern[] = "/tmp/kc-bench-list.XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path base = pattern;
    bool met = true;
    std::printf("profile list (medians of %d rounds; the time from the listing's start until the list is "
                "painted, the longest UI-thread stall meanwhile)\n",
                rounds);
    std::printf("%-9s %18s %18s %7s %16s %16s %7s %16s\n", "profiles", "window shown", "QListWidget shown",
                "ratio", "window stall", "QListWidget stall", "ratio", "Save stall");
    for (const int count : {1000, 10000, 100000}) {
        const fs::path folder = base / std::to_string(count);
        makeProfiles(folder, count);
        const QString appData = QString::fromStdString(folder.string());
        std::vector<double> shown, stall, plainShown, plainStall, saveStall;
        bool timedOut = false;
        for (int round = 0; round < rounds && !timedOut; ++round) {
            const Figures plain = runChild(self, QStringLiteral("plain"), count, appData, maxSeconds * 1000);
            if (plain.shownMs >= 0) {
                plainShown.push_back(plain.shownMs);
                plainStall.push_back(plain.stallMs);
            }
            const Figures window =
                runChild(self, QStringLiteral("window"), count, appData, maxSeconds * 1000);
            if (window.shownMs >= 0) {
                shown.push_back(window.shownMs);
                stall.push_back(window.stallMs);
            }
            if (window.saveStallMs >= 0)
                saveStall.push_back(window.saveStallMs);
            // A window that did not finish once will not the next time either.
            timedOut = window.timedOut;
        }
        std::printf(
            "%-9d %18s %18s %7s %16s %16s %7s %16s\n", count, figure(shown, timedOut, maxSeconds).c_str(),
            figure(plainShown, false, maxSeconds).c_str(), ratio(shown, plainShown).c_str(),
            figure(stall, timedOut, maxSeconds).c_str(), figure(plainStall, false, maxSeconds).c_str(),
            ratio(stall, plainStall).c_str(), figure(saveStall, timedOut, maxSeconds).c_str());
        std::fflush(stdout);
        if (count >= 10000)
            met = met && !shown.empty() && !plainShown.empty() && median(shown) <= 2 * median(plainShown);
        met = met && !stall.empty() && median(stall) <= std::max(32.0, 2 * median(plainStall));
        if (count == 10000)
            met = met && !saveStall.empty() && median(saveStall) <= 16;
        fs::remove_all(folder);
    }
    fs::remove_all(base);
    std::printf("profile list goals (shown <= 2x QListWidget at 10k and 100k, stall <= max(32 ms, 2x "
                "QListWidget), Save stall <= 16 ms at 10k) %s\n",
                met ? "met" : "NOT met");
    return 0;
}
