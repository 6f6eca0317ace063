#pragma once
// The garage's calls into panels that other parts of the game build (the reward panels, the
// run, the garage tutorial), kept in one file so the garage panels name only what they mean.

#include "platform/core/math.h"
#include "platform/crypto/big_integer.h"

namespace lumen {

class MainPanel;

namespace garage_links {

void ShowSignPanel();
void ShowSettingPanel();
void ShowShopPanel();
void ShowGiftPanel();
// The one-more offer of the same offline gold.
void ShowOneMoreGold(const engine::BigInteger& gold);

// Whether the garage tutorial panel is on screen.
bool TutorialShown();
// Guide step 0, 1 or 2 of the garage tutorial.
void ShowGuideStep(int guideStep);

// Sends the flying gift across the garage.
void LaunchFlyGift(MainPanel& panel);
// A flying gift has been paid since the last offer opened.
bool HasGotFlyGift();

// Hands the garage over to the run of `levelId` with `segments` road segments.
void StartRun(int levelId, int segments);

}  // namespace garage_links
}  // namespace lumen
