#pragma once

namespace engine {
struct Application;
class PurchaseService;
class Transform;
}  // namespace engine

namespace lumen {

class FlyGift;
class MainPanel;

// Adds the reward panels under the main canvas, all hidden: sign-in, settings, shop, rating
// prompt, flying-gift offer, gift, and the one-more offer last (it opens over the sign-in and
// the offline panels); registers each in UIManager. Call it after the garage's panels and
// before the fly-in layer, so the fly-in draws over them. Also adds the watcher that offers
// the rating prompt when the garage comes back from a run.
void BuildRewardPanels(engine::Transform* canvas);

// The flying gift of the garage: built as the garage's last child (over its buttons) and
// handed to it as MainPanel::flyGift. Call it once the garage is built.
FlyGift* BuildFlyGift(MainPanel* garage);

// Starts the store over the purchase service, once per game. Neither is owned; both outlive
// the scene.
void StartStore(engine::PurchaseService& purchases, const engine::Application* application);

}  // namespace lumen
