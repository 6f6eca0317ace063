#pragma once
// The layouts of the reward panels, one *_view.cpp each. Every builder adds its panel
// (inactive) as the canvas's last child and binds its buttons; rewards_build.cpp registers
// them in UIManager.

namespace engine {
class Transform;
}

namespace lumen {

class FlyGiftPanel;
class GiftPanel;
class LikePanel;
class OneMorePanel;
class SettingPanel;
class ShopPanel;
class SignPanel;

GiftPanel* BuildGiftPanel(engine::Transform* canvas);
OneMorePanel* BuildOneMorePanel(engine::Transform* canvas);
SignPanel* BuildSignPanel(engine::Transform* canvas);
FlyGiftPanel* BuildFlyGiftPanel(engine::Transform* canvas);
ShopPanel* BuildShopPanel(engine::Transform* canvas);
SettingPanel* BuildSettingPanel(engine::Transform* canvas);
LikePanel* BuildLikePanel(engine::Transform* canvas);

}  // namespace lumen
