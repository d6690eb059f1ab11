#include "backend/bridge.h"
#include "ui/bridge/worker_bridge_client.h"

namespace kc::ui {

// Kept apart from the client itself so that tests of the client link without the backend.
std::unique_ptr<WorkerBridgeClient> makeBackendBridgeClient(QObject* parent) {
    return std::make_unique<WorkerBridgeClient>(
        [](std::string_view name, const nlohmann::json& args) { return kc::backend::dispatch(name, args); },
        parent);
}

} // namespace kc::ui
