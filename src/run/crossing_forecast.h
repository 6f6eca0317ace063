#pragma once
// Where the run's obstacles will be: the boxes of every obstacle on a segment and the first
// frame at which the car, driving on (and perhaps reversing), would meet one. The bot plans
// its dodges with it and the first run's lesson knows when to stop the road.

#include <optional>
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

// The car as the forecast sees it now.
struct CarCourse {
    engine::Rect box;  // its collider, world units
    float y = 0;       // local y in its segment, for the turns at the pick-up and drop-off lines
    bool up = true;
    bool full = false;  // loaded: its goal is the drop-off line below
    float speed = 0;    // units per second
};

// How quickly the driver acts, in frames of kForecastFrame: a turn decided now takes effect
// between `soonest` and `latest` frames from now (a person does not know exactly when the
// finger will lift), and after a turn the next one can take effect `again` frames later at
// the earliest (the driver must see the new course and react once more).
struct Reflexes {
    int soonest = 2;
    int latest = 2;
    int again = 6;
};

// Every enabled obstacle collider of `scene`, each grown by `marginX` and `marginY`.
std::vector<CrossingBox> CrossingBoxes(const RescueScene& scene, float marginX, float marginY);

// The segment's car as it is now; none without a car, a collider or a chosen car.
std::optional<CarCourse> CourseOf(const RescueRepeat& repeat);

// The first frame (1-based) at which the car meets a box when it drives on from where it
// is and reverses at each of the frames `flips` (ascending); 0 when it meets none within
// `frames`.
int FirstHit(const CarCourse& car, const std::vector<int>& flips, int frames,
             const std::vector<CrossingBox>& boxes);

// What lies ahead of the two choices a driver has now, each as the first meeting of its best
// plan (0: a plan that meets nothing): going on (and perhaps reversing later, once a later
// look can), or turning now and perhaps reversing again later. Later reversals come a tenth
// of a second apart at the finest and `reflexes.again` frames after the one before; a turn
// now counts at its worse, whether the finger lifts soonest or latest.
struct Outlook {
    int keep = 0;
    int turn = 0;
};
Outlook Foresee(const CarCourse& car, const std::vector<CrossingBox>& boxes,
                const Reflexes& reflexes, int frames);

// Whether the car should turn back now, judged over `frames` ahead for a driver of
// `reflexes`: toward its goal only when no way of going on (perhaps turning later, once the
// driver can) comes through and turning does better; heading away after a dodge, as soon as
// turning back comes through. A turn counts as coming through only if it does so however
// soon or late within the driver's reflexes it takes effect.
bool ShouldTurn(const CarCourse& car, const std::vector<CrossingBox>& boxes,
                const Reflexes& reflexes, int frames);

// The same for the segment's car, a turn taking effect exactly `latency` frames from now.
bool ShouldTurn(const RescueRepeat& repeat, const std::vector<CrossingBox>& boxes, int latency,
                int frames);

}  // namespace run
}  // namespace lumen
