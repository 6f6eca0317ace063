/*
 * Fills the service slots with either the desktop or the fake objects and passes the frame time
 * on. The slots own the objects through their interface types, while the fake set keeps typed
 * references to the same objects. Update moves ads along before purchases and skips an empty slot.
 */
#include "platform/services/services.h"

#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/store/settings.h"

namespace engine {

namespace {

template <class T>
T& Install(std::unique_ptr<T> made, auto& slot) {
    // Taken before the move empties made; the object itself stays put on the heap, so the
    // reference holds once slot owns it.
    T& typed = *made;
    slot = std::move(made);
    return typed;
}

// The game's wall clock, so --clock and headless runs stamp the same times every run; the
// system clock only while no engine is running.
double GameNow() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->clock().Now() : WallClock::SystemLocalNow();
}

}  // namespace

Services Services::Desktop(const Settings& settings, const std::filesystem::path& dataFolder,
                           DesktopAnalytics::Now now) {
    Services s;
    s.ads = std::make_unique<DesktopAdMediation>(DesktopAdOptions::FromSettings(settings));
    s.analytics = std::make_unique<DesktopAnalytics>(dataFolder, now ? std::move(now) : GameNow);
    s.purchases = std::make_unique<DesktopPurchaseService>(settings);
    s.haptics = std::make_unique<DesktopHaptics>();
    return s;
}

void Services::Update(float unscaledDt) {
    if (ads) ads->Update(unscaledDt);
    if (purchases) purchases->Update(unscaledDt);
}

// services is declared before the references, so its slots already exist when Install assigns to
// them.
FakeServices::FakeServices()
    : ads(Install(std::make_unique<FakeAdMediation>(), services.ads)),
      analytics(Install(std::make_unique<FakeAnalytics>(), services.analytics)),
      purchases(Install(std::make_unique<FakePurchaseService>(), services.purchases)),
      haptics(Install(std::make_unique<FakeHaptics>(), services.haptics)) {}

}  // namespace engine
