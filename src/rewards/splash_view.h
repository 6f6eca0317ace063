#pragma once

namespace engine {
class Transform;
}

namespace lumen {

class Splash;

// The splash's backdrop: it covers the whole first frame, so a window rasterises it while
// it starts.
inline constexpr const char* kSplashBackdrop = "UI/splash_bg";

// Builds the splash under the canvas as its last child, so it covers the panels, and
// registers its object as UIManager::splashGo when there is a UIManager.
Splash* BuildSplash(engine::Transform* canvas);

}  // namespace lumen
