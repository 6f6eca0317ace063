#pragma once
// Builders of the run's screens and touch service for the game scene.

namespace engine {
class Prefs;
class SceneObject;
class Transform;
struct Application;
}  // namespace engine

namespace lumen {

// Adds under the main canvas, all hidden: the run HUD, the tutorial overlay, the lucky
// wheel, the continue offer and the end-of-run overlay with its two reward panels, and
// registers them in UIManager (gamePanel, tutorial, continuePanel, endRacePanel; the wheel
// registers itself as randPanel).
// Call after the garage's panels (the run's screens draw over the garage) and before the
// fly-in layer. `application` tells the editor platforms, which grant videos at once; null
// is a player.
void BuildRunPanels(engine::Transform* canvas, const engine::Application* application = nullptr);

// The touch service (an "InputManager" object, reading the mouse on desktop and touches on
// phones), the run's pause and the first run's lesson (which keeps its flag in `prefs`;
// null: in memory) and, when `gameCamera` is given, the run camera's sizing to the screen.
// `application` null: the desktop player of this build.
void BuildRunServices(const engine::Application* application,
                      engine::SceneObject* gameCamera = nullptr, engine::Prefs* prefs = nullptr);

}  // namespace lumen
