#include "services/analytics.h"

namespace lumen {

Analytics::Analytics(engine::AnalyticsService& s) : service(s) {}

Analytics::~Analytics() = default;

void Analytics::Awake() {
    // A duplicate removes itself and must not take over the service.
    if (!RegisterInstance()) return;
    service_ = &service;
    InitializeSDK();
}

void Analytics::OnDestroy() {
    SceneSingleton<Analytics>::OnDestroy();
    if (service_ == &service) {
        // The next Analytics starts its own service (tests build one scene after another).
        service_ = nullptr;
        initialized = false;
    }
}

}  // namespace lumen
