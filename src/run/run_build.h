#pragma once
// Builders of the run's world for the game scene.

namespace engine {
class Transform;
class Engine;
}  // namespace engine

namespace lumen {

class SceneMan;

// The SceneMan object with one run scene per scene id (named by the id), each with its
// segment templates and idle road, the 3-2-1 display and the run camera. `root` may be null
// (a root object). Call after the main camera exists: the run camera is the main camera.
SceneMan* BuildRunWorld(engine::Transform* root = nullptr);
// Registers "Obstacle/<itemid>", "NPC/1".."NPC/4" and "Gem".
void RegisterRunPrefabs();

}  // namespace lumen
