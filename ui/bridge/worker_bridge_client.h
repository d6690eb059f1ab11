#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>

#include <QObject>
#include <QThread>

#include "ui/bridge/bridge_client.h"

namespace kc::ui {

// Runs every command on one worker thread, one at a time in the order of the calls, so that a slow
// command (an eject that verifies, a slow drive) never freezes the window. Answers come back to the
// thread that owns this object and are dropped when their context has gone in the meantime.
class WorkerBridgeClient final : public QObject, public BridgeClient {
    Q_OBJECT
public:
    using Dispatch =
        std::function<kc::backend::CommandResult(std::string_view name, const nlohmann::json& args)>;

    explicit WorkerBridgeClient(Dispatch dispatch, QObject* parent = nullptr);
    // Lets the command that runs finish, skips those still waiting, and stops the thread.
    ~WorkerBridgeClient() override;

    void callCommand(const QString& name, nlohmann::json args, const QObject* context,
                     Handler onAnswer) override;
    void callPrepared(const QString& name, nlohmann::json args, const QObject* context, Prepare prepare,
                      std::function<void(Prepared)> onPrepared) override;

    const QThread* workerThread() const { return &thread_; }

private:
    Dispatch dispatch_;
    QThread thread_;
    QObject* worker_; // lives on thread_
    std::shared_ptr<std::atomic<bool>> closing_;
};

// The bridge to the real backend.
std::unique_ptr<WorkerBridgeClient> makeBackendBridgeClient(QObject* parent = nullptr);

} // namespace kc::ui
