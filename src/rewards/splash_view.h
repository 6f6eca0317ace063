#pragma once

namespace engine {
class Transform;
}

namespace lumen {

class Splash;

// Builds the splash under the canvas as its last child, so it covers the panels, and
// registers its object as UIManager::splashGo when there is a UIManager.
Splash* BuildSplash(engine::Transform* canvas);

}  // namespace lumen
