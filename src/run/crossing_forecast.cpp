#include "run/crossing_forecast.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/world/box_collider_2d.h"
#include "run/obstacle.h"
#include "run/rescue_car.h"
#include "run/rescue_repeat.h"
#include "run/rescue_scene.h"

namespace lumen::run {

namespace {

bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace

std::vector<CrossingBox> CrossingBoxes(const RescueScene& scene, float marginX, float marginY) {
    std::vector<CrossingBox> out;
    for (Obstacle* o : scene.GetComponentsInChildren<Obstacle>()) {
        engine::SceneObject* mover = o->moveObject.get();
        if (!mover) continue;
        const float vx = o->moveDir == MOVE_DIR::LEFT2RIGHT ? o->speed : -o->speed;
        for (engine::BoxCollider2D* box : mover->GetComponentsInChildren<engine::BoxCollider2D>()) {
            if (!box->enabled()) continue;
            engine::Rect r = box->bounds();
            r.x -= marginX;
            r.width += 2 * marginX;
            r.y -= marginY;
            r.height += 2 * marginY;
            out.push_back({r, vx, mover->transform()->localPosition().x, o->isSpecial});
        }
    }
    return out;
}

std::optional<CarCourse> CourseOf(const RescueRepeat& repeat) {
    const RescueCar* car = repeat.car.get();
    const RescueScene* scene = repeat.rescueScene.get();
    if (!car || !scene || !scene->reCar) return std::nullopt;
    const auto* collider = car->GetComponent<engine::BoxCollider2D>();
    if (!collider) return std::nullopt;
    return CarCourse{collider->bounds(), car->transform()->localPosition().y, car->b2t, car->isFull,
                     scene->reCar->velocity};
}

namespace {

// One frame of the car's drive, as RescueCar moves it: a reversal due this frame first, then
// the move, then the turn at a line it has passed.
void DriveFrame(const CarCourse& car, float& y, bool& up) {
    y += (up ? car.speed : -car.speed) * kForecastFrame;
    if (y > RescueCar::CarTop)
        up = false;
    else if (y < RescueCar::CarBottom)
        up = true;
}

// Whether the car, at local y at the end of frame `k`, touches one of the boxes.
bool Meets(const CarCourse& car, float y, int k, const std::vector<CrossingBox>& boxes) {
    engine::Rect moved = car.box;
    moved.y += y - car.y;
    const float t = static_cast<float>(k) * kForecastFrame;
    for (const CrossingBox& b : boxes) {
        float dx = b.vx * t;
        if (b.patrols) {
            // A patrol turns at the road's edges and comes back.
            float x = b.moverX + dx;
            if (x > Obstacle::RightStartX) x = 2 * Obstacle::RightStartX - x;
            if (x < Obstacle::LeftStartX) x = 2 * Obstacle::LeftStartX - x;
            dx = x - b.moverX;
        }
        engine::Rect r = b.rect;
        r.x += dx;
        if (Overlaps(moved, r)) return true;
    }
    return false;
}

// Searches the driver's later reversals: from a moment on, any number of them, each at a
// tenth of a second's step and `again` frames after the one before. Where the search
// meets the same frame, place, way and readiness twice it answers from memory, so the
// number of plans weighed stays small however many reversals they hold.
class ReversalSearch {
  public:
    ReversalSearch(const CarCourse& car, const std::vector<CrossingBox>& boxes, int frames,
                   int again)
        : car_(car), boxes_(boxes), frames_(frames), again_(std::max(1, again)) {}

    // The latest first meeting (frames + 1: none) of the drive on from the end of frame `k`
    // at `y`, heading `up`, `since` frames after the last reversal; when `flip`, it reverses
    // in the next frame.
    int Drive(int k, float y, bool up, int since, bool flip) {
        if (flip) {
            up = !up;
            since = 0;
        }
        for (int j = k + 1; j <= frames_; ++j) {
            DriveFrame(car_, y, up);
            ++since;
            if (Meets(car_, y, j, boxes_)) return j;
            if (j % kStep == 0 && j < frames_ && since >= again_) return Choose(j, y, up);
        }
        return frames_ + 1;
    }

  private:
    static constexpr int kStep = 6;
    static constexpr long kPlaces = 1L << 20;

    // At a moment the driver could reverse: the better of going on and reversing.
    int Choose(int k, float y, bool up) {
        // The place in frames of travel: a road is a few hundred of them.
        const long place = std::lround(y / (car_.speed * kForecastFrame));
        const long key = (2L * k + (up ? 1 : 0)) * kPlaces + (place + kPlaces / 2);
        if (const auto found = memo_.find(key); found != memo_.end()) return found->second;
        int best = Drive(k, y, up, again_, false);
        if (best <= frames_) best = std::max(best, Drive(k, y, up, again_, true));
        memo_.emplace(key, best);
        return best;
    }

    const CarCourse& car_;
    const std::vector<CrossingBox>& boxes_;
    int frames_;
    int again_;
    std::unordered_map<long, int> memo_;
};

}  // namespace

int FirstHit(const CarCourse& car, const std::vector<int>& flips, int frames,
             const std::vector<CrossingBox>& boxes) {
    bool up = car.up;
    float y = car.y;
    size_t nextFlip = 0;
    for (int k = 1; k <= frames; ++k) {
        while (nextFlip < flips.size() && flips[nextFlip] == k) {
            up = !up;
            ++nextFlip;
        }
        DriveFrame(car, y, up);
        if (Meets(car, y, k, boxes)) return k;
    }
    return 0;
}

Outlook Foresee(const CarCourse& car, const std::vector<CrossingBox>& boxes,
                const Reflexes& reflexes, int frames) {
    ReversalSearch search(car, boxes, frames, reflexes.again);
    const auto none = [frames](int hit) { return hit > frames ? 0 : hit; };
    Outlook outlook;
    // Going on leaves the next reversal to a later look, which acts a frame later at the
    // latest, with a little room besides.
    const int keepFrom = reflexes.latest + 4;
    outlook.keep = none(search.Drive(0, car.y, car.up, reflexes.again - keepFrom + 1, false));
    // Turning now is as good as its worse case: the finger lifting soonest or latest.
    outlook.turn = 0;
    for (const int first : {reflexes.soonest, reflexes.latest}) {
        float y = car.y;
        bool up = car.up;
        int hit = 0;
        for (int k = 1; k < first && hit == 0; ++k) {
            DriveFrame(car, y, up);
            if (Meets(car, y, k, boxes)) hit = k;
        }
        if (hit == 0) hit = none(search.Drive(std::max(0, first - 1), y, up, 0, true));
        if (hit != 0) outlook.turn = outlook.turn == 0 ? hit : std::min(outlook.turn, hit);
    }
    return outlook;
}

bool ShouldTurn(const CarCourse& car, const std::vector<CrossingBox>& boxes,
                const Reflexes& reflexes, int frames) {
    const Outlook outlook = Foresee(car, boxes, reflexes, frames);
    // A plan that meets nothing scores highest; otherwise the later meeting is better.
    const auto score = [frames](int hit) { return hit == 0 ? frames + 1 : hit; };
    const int turn = score(outlook.turn);
    const int keep = score(outlook.keep);
    const bool goalUp = !car.full;
    if (car.up == goalUp) return keep <= frames && turn > keep;
    return turn > frames || (keep <= frames && turn > keep);
}

bool ShouldTurn(const RescueRepeat& repeat, const std::vector<CrossingBox>& boxes, int latency,
                int frames) {
    const std::optional<CarCourse> car = CourseOf(repeat);
    return car && ShouldTurn(*car, boxes, Reflexes{latency, latency, 6}, frames);
}

}  // namespace lumen::run
