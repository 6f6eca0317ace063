#pragma once
// Where the run's obstacles will be: the boxes of every obstacle on a segment and the first
// frame at which the car, driving on (and perhaps reversing), would meet one. The bot plans
// its dodges with it and the first run's lesson knows when to stop the road.

#include <vector>

#include "platform/core/math.h"

namespace lumen {

class RescueScene;
class RescueRepeat;

namespace run {

constexpr float kForecastFrame = 1.0f / 60.0f;
// Room left around the obstacles: the car should pass, not scrape.
constexpr float kPassMarginX = 0.12f;
constexpr float kPassMarginY = 0.06f;

// One collider of an obstacle, as it is now, with room around it.
struct CrossingBox {
    engine::Rect rect;
    float vx = 0;      // units per second
    float moverX = 0;  // the obstacle's mover, for patrol turns at the edges
    bool patrols = false;
};

// Every enabled obstacle collider of `scene`, each grown by `marginX` and `marginY`.
std::vector<CrossingBox> CrossingBoxes(const RescueScene& scene, float marginX, float marginY);

// The first frame (1-based, frames of kForecastFrame) at which the car meets a box when it
// drives on from where it is, heading `up`, and reverses at each of the frames `flips`
// (ascending); 0 when it meets none within `frames`.
int FirstHit(const RescueRepeat& repeat, bool up, const std::vector<int>& flips, int frames,
             const std::vector<CrossingBox>& boxes);

// The latest first meeting (0: none at all) over the plans that reverse at frame `first`
// (or never, with -1) and perhaps once more later, the later reversals tried from frame
// `earliest` on.
int BestPlan(const RescueRepeat& repeat, bool up, int first, int earliest, int frames,
             const std::vector<CrossingBox>& boxes);

// Whether the car should turn back now, the turn taking effect `latency` frames from now,
// judged over `frames` ahead: toward its goal only when no way of going on (perhaps turning
// later) comes through and turning does better; heading away after a dodge, as soon as
// turning back comes through.
bool ShouldTurn(const RescueRepeat& repeat, const std::vector<CrossingBox>& boxes, int latency,
                int frames);

}  // namespace run
}  // namespace lumen
