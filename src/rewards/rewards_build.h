#pragma once

namespace engine {
struct Application;
class PurchaseService;
class Transform;
}  // namespace engine

namespace lumen {

class FlyGift;
class RandPanel;

// Adds the reward panels under the main canvas, all hidden: sign-in, settings, shop, rating
// prompt, flying-gift offer, gift, and the one-more offer last (it opens over the sign-in and
// the offline panels); registers each in UIManager. Call it after the garage's panels and
// before the fly-in layer, so the fly-in draws over them. Also adds the watcher that offers
// the rating prompt when the garage comes back from a run.
void BuildRewardPanels(engine::Transform* canvas);

// The flying gift of the garage: built as the last child of the garage's object `garage`
// (over its buttons). Call it once the garage is built; the scene hands it to the garage.
FlyGift* BuildFlyGift(engine::Transform* garage);

// The lucky wheel, hidden, registered as UIManager::randPanel. Built with the run's screens
// (over the HUD, under the continue offer). `application` tells the Windows editor, which
// grants the extra spins without a video; null is a player.
RandPanel* BuildLuckyWheel(engine::Transform* canvas, const engine::Application* application);

// Starts the store over the purchase service, once per game. Neither is owned; both outlive
// the scene.
void StartStore(engine::PurchaseService& purchases, const engine::Application* application);

}  // namespace lumen
