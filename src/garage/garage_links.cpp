#include "garage/garage_links.h"

#include <string>

#include "platform/core/log.h"

namespace lumen::GarageLinks {

namespace {

// SEAM: the panel behind this call is not in the build yet; the press is logged and dropped.
void NotBuilt(const char* what) {
    engine::Log::Warning(std::string("garage: ") + what + " is not built yet");
}

}  // namespace

void ShowSignPanel() {
    NotBuilt("the sign-in panel");
}

void ShowSettingPanel() {
    NotBuilt("the settings panel");
}

void ShowShopPanel() {
    NotBuilt("the shop");
}

void ShowGiftPanel() {
    NotBuilt("the gift panel");
}

void ShowOneMoreGold(const engine::BigInteger&) {
    NotBuilt("the one-more offer");
}

bool TutorialShown() {
    return false;
}

void ShowGuideStep(int) {}

void LaunchFlyGift(MainPanel&) {
    NotBuilt("the flying gift");
}

bool HasGotFlyGift() {
    return false;
}

void StartRun(int, int) {
    NotBuilt("the run");
}

}  // namespace lumen::GarageLinks
