#pragma once

#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/services/analytics_service.h"
#include "toolkit/scene_singleton.h"

namespace lumen {

using engine::ProgressionStatus;
using engine::ResourceFlow;

// The game's analytics: a thin static wrapper that starts the analytics service once and
// forwards events unchanged. The event ids are the fixed texts of analytics_ids.h.
//
// The static operations are inline on purpose: the data layer sends resource events too and
// must not need the services library to link. Events sent before the service was started (or
// with no Analytics in the scene) go nowhere.
class Analytics : public SceneSingleton<Analytics> {
  public:
    // The service is not owned and must outlive the component.
    explicit Analytics(engine::AnalyticsService& service);
    ~Analytics() override;

    // Starts the service once: logs "(ANALYTICS) Initializing" the first time only.
    static void InitializeSDK() {
        if (initialized || !service_) return;
        engine::Log::Info("(ANALYTICS) Initializing");
        service_->Initialize();
        initialized = true;
    }
    static bool started() { return initialized; }

    static void SendDesignEvent(std::string_view eventName) {
        Send(engine::DesignEvent{std::string(eventName), std::nullopt});
    }
    static void SendDesignEvent(std::string_view eventName, float value) {
        Send(engine::DesignEvent{std::string(eventName), value});
    }

    static void SendProgressionEvent(ProgressionStatus status, std::string_view progression) {
        Send(engine::ProgressionEvent{status, std::string(progression), {}, {}, std::nullopt});
    }
    static void SendProgressionEvent(ProgressionStatus status, std::string_view progression,
                                     int score) {
        Send(engine::ProgressionEvent{status, std::string(progression), {}, {}, score});
    }
    static void SendProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                     std::string_view progression02) {
        Send(engine::ProgressionEvent{
            status, std::string(progression01), std::string(progression02), {}, std::nullopt});
    }
    static void SendProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                     std::string_view progression02, int score) {
        Send(engine::ProgressionEvent{
            status, std::string(progression01), std::string(progression02), {}, score});
    }
    static void SendProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                     std::string_view progression02,
                                     std::string_view progression03) {
        Send(engine::ProgressionEvent{status, std::string(progression01),
                                      std::string(progression02), std::string(progression03),
                                      std::nullopt});
    }
    static void SendProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                     std::string_view progression02, std::string_view progression03,
                                     int score) {
        Send(engine::ProgressionEvent{status, std::string(progression01),
                                      std::string(progression02), std::string(progression03),
                                      score});
    }

    static void SendResourceEvent(ResourceFlow flowType, std::string_view currency, float amount,
                                  std::string_view itemType, std::string_view itemID) {
        Send(engine::ResourceEvent{flowType, std::string(currency), amount, std::string(itemType),
                                   std::string(itemID)});
    }

    // Something handed out with no item bought for it (the data service's resource sink):
    // a source event whose item type and id are both `item`.
    static void SendSourceEvent(std::string_view currency, float amount, std::string_view item) {
        SendResourceEvent(ResourceFlow::Source, currency, amount, item, item);
    }

    static void SendErrorEvent(engine::ErrorSeverity severity, std::string_view message) {
        Send(engine::ErrorEvent{severity, std::string(message)});
    }

    static void SendBusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                                  std::string_view itemID, std::string_view cartType) {
        Send(engine::BusinessEvent{std::string(currency), amount, std::string(itemType),
                                   std::string(itemID), std::string(cartType)});
    }

  protected:
    // Base creation step (duplicate protection), then the service is started.
    void Awake() override;
    void OnDestroy() override;

  private:
    static void Send(const engine::AnalyticsEvent& event) {
        if (initialized && service_) service_->Send(event);
    }

    engine::AnalyticsService& service;

    inline static bool initialized = false;
    // The service of the registered Analytics; cleared when that component goes.
    inline static engine::AnalyticsService* service_ = nullptr;
};

}  // namespace lumen
