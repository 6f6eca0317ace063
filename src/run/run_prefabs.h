#pragma once
// The run's resource prefabs: every crossing obstacle by its itemid, the passenger figures
// and the gem. Built from the pictures under Obstacle/, NPC/, FX/ and Gem.

#include <string>
#include <vector>

namespace lumen {

// Draw order of the run's own sprites on the "Scene" layer, above every lane's obstacles.
namespace run_sorting {
inline constexpr int kGem = 2900;
inline constexpr int kCarShadow = 2990;
inline constexpr int kCar = 3000;
inline constexpr int kLabel = 3100;
inline constexpr int kFigure = 2800;  // passenger groups stand off the road
}  // namespace run_sorting

// The itemids that have an "Obstacle/<itemid>" prefab.
std::vector<std::string> RunObstacleItemIds();
// Whether "Obstacle/<itemid>" patrols instead of crossing once.
bool IsPatrollingObstacle(const std::string& itemid);

}  // namespace lumen
