#include "backend/bridge.h"
#include "ui/bridge/worker_bridge_client.h"

namespace kc::ui {

// The one place that ties the bridge client to the backend's dispatcher: tests give the client their own.
std::unique_ptr<WorkerBridgeClient> makeBackendBridgeClient(QObject* parent) {
    return std::make_unique<WorkerBridgeClient>(
        [](std::string_view name, const nlohmann::json& args) { return kc::backend::dispatch(name, args); },
        parent);
}

} // namespace kc::ui
