#pragma once
// The layouts of the garage panels, one builder each (in the panel's *_view.cpp). Each adds
// its panel as the last child of `canvas` and returns its component; dialogs start hidden.

namespace engine {
class Transform;
}

namespace lumen {

class MainPanel;
class CarShopPanel;
class NewCarPanel;
class SpeedX2Panel;
class OfflinePanel;
class GasExchangePanel;

MainPanel* BuildMainPanel(engine::Transform* canvas);
CarShopPanel* BuildCarShopPanel(engine::Transform* canvas);
NewCarPanel* BuildNewCarPanel(engine::Transform* canvas);
SpeedX2Panel* BuildSpeedX2Panel(engine::Transform* canvas);
OfflinePanel* BuildOfflinePanel(engine::Transform* canvas);
GasExchangePanel* BuildGasExchangePanel(engine::Transform* canvas);

}  // namespace lumen
