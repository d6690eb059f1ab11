#include "ui/bridge/worker_bridge_client.h"

#include <QPointer>

#include "ui/translation.h"

namespace kc::ui {

WorkerBridgeClient::WorkerBridgeClient(Dispatch dispatch, QObject* parent)
    : QObject(parent), dispatch_(std::move(dispatch)), worker_(new QObject),
      closing_(std::make_shared<std::atomic<bool>>(false)) {
    thread_.setObjectName(QStringLiteral("kc-bridge"));
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
}

WorkerBridgeClient::~WorkerBridgeClient() {
    closing_->store(true);
    thread_.quit();
    thread_.wait();
}

void WorkerBridgeClient::callCommand(const QString& name, nlohmann::json args, const QObject* context,
                                     Handler onAnswer) {
    // The answer itself is what the handler takes.
    auto handler = std::make_shared<Handler>(std::move(onAnswer));
    callPrepared(
        name, std::move(args), context,
        [](CommandAnswer&& answer) -> Prepared { return std::make_shared<CommandAnswer>(std::move(answer)); },
        [handler](const Prepared& prepared) {
            (*handler)(*std::static_pointer_cast<CommandAnswer>(prepared));
        });
}

void WorkerBridgeClient::callPrepared(const QString& name, nlohmann::json args, const QObject* context,
                                      Prepare prepare, std::function<void(Prepared)> onPrepared) {
    // Jobs queue up in the worker's event queue, which keeps them in arrival order.
    QPointer<const QObject> guard(context);
    WorkerBridgeClient* self = this; // outlives every job: its destructor waits for the thread
    QMetaObject::invokeMethod(
        worker_,
        [dispatch = dispatch_, closing = closing_, name = toUtf8(name), args = std::move(args), self, guard,
         prepare = std::move(prepare), onPrepared = std::move(onPrepared)]() mutable {
            if (closing->load())
                return;
            kc::backend::CommandResult result = dispatch(name, args);
            Prepared prepared = prepare(result ? CommandAnswer(std::move(*result))
                                               : CommandAnswer(std::unexpected(shownError(result.error()))));
            if (closing->load())
                return;
            // Delivered through this object so that the context is only ever checked on its own thread.
            QMetaObject::invokeMethod(
                self,
                [guard, onPrepared = std::move(onPrepared), prepared = std::move(prepared)]() mutable {
                    if (guard)
                        onPrepared(std::move(prepared));
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

} // namespace kc::ui
