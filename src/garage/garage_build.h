#pragma once

namespace engine {
class Transform;
}

namespace lumen {

// Adds the garage and its panels under the main canvas: the garage itself (shown), then
// the car shop, the new-car panel, the boost, offline and fuel-exchange panels (hidden), and
// registers each in UIManager. Call it once the services (UIManager, DataManager) are in the
// scene and before the fly-in layer is built, so the fly-in draws over these panels.
void BuildGaragePanels(engine::Transform* canvas);

}  // namespace lumen
