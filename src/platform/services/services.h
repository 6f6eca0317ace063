#pragma once
// The outside services the game talks to, chosen once at start and passed around as one
// registry, so a test swaps in fakes in one place. Opening addresses goes through
// Application::OpenURL, whose UrlOpener the backend plugs in.

#include <filesystem>
#include <memory>

#include "platform/core/frame_system.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/analytics_service.h"
#include "platform/services/desktop_ad_mediation.h"
#include "platform/services/desktop_analytics.h"
#include "platform/services/desktop_purchase_service.h"
#include "platform/services/fake_ad_mediation.h"
#include "platform/services/fake_analytics.h"
#include "platform/services/fake_purchase_service.h"
#include "platform/services/haptics.h"
#include "platform/services/purchase_service.h"

namespace engine {

class Settings;

struct Services {
    std::unique_ptr<AdMediation> ads;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<PurchaseService> purchases;
    std::unique_ptr<Haptics> haptics;

    // The desktop set: the built-in ad overlay with the settings' ad knobs, analytics.jsonl
    // in dataFolder (none when empty), the desktop store at the settings' prices, no
    // vibration. now: the clock of the analytics lines; when empty, the running engine's wall
    // clock.
    static Services Desktop(const Settings& settings, const std::filesystem::path& dataFolder,
                            DesktopAnalytics::Now now = {});

    // Moves every service's timers and pending answers along; once per frame, real seconds.
    void Update(float unscaledDt);

    // The desktop implementations, for the overlays that attach to them; null otherwise.
    DesktopAdMediation* desktopAds() const { return dynamic_cast<DesktopAdMediation*>(ads.get()); }
    DesktopPurchaseService* desktopPurchases() const {
        return dynamic_cast<DesktopPurchaseService*>(purchases.get());
    }
};

// Every service a fake, with typed access for the test that scripts them. The references
// stay valid for the life of this object (the fakes live on the heap inside `services`).
class FakeServices {
  public:
    FakeServices();
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    Services services;
    FakeAdMediation& ads;
    FakeAnalytics& analytics;
    FakePurchaseService& purchases;
    FakeHaptics& haptics;
};

// Runs Services::Update in the engine's frame (step 8, with the frame's real duration).
// Not owning; the services must outlive it or be removed from the engine first.
class ServicesPump : public FrameSystem {
  public:
    explicit ServicesPump(Services& services) : services_(services) {}
    void Animate(float, float unscaledDeltaTime) override { services_.Update(unscaledDeltaTime); }

  private:
    Services& services_;
};

}  // namespace engine
