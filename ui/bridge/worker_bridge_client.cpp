#include "ui/bridge/worker_bridge_client.h"

#include <QPointer>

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
    // Jobs queue up in the worker's event queue, which keeps them in arrival order.
    QPointer<const QObject> guard(context);
    WorkerBridgeClient* self = this; // outlives every job: its destructor waits for the thread
    QMetaObject::invokeMethod(
        worker_,
        [dispatch = dispatch_, closing = closing_, name = toUtf8(name), args = std::move(args), self, guard,
         onAnswer = std::move(onAnswer)]() mutable {
            if (closing->load())
                return;
            kc::backend::CommandResult result = dispatch(name, args);
            CommandAnswer answer =
                result ? CommandAnswer(std::move(*result))
                       : CommandAnswer(std::unexpected(QString::fromStdString(result.error().message)));
            if (closing->load())
                return;
            // Delivered through this object so that the context is only ever checked on its own thread.
            QMetaObject::invokeMethod(
                self,
                [guard, onAnswer = std::move(onAnswer), answer = std::move(answer)] {
                    if (guard)
                        onAnswer(answer);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

} // namespace kc::ui
