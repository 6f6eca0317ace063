#include "run/crossing_forecast.h"

#include <algorithm>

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
        y += (up ? car.speed : -car.speed) * kForecastFrame;
        if (y > RescueCar::CarTop)
            up = false;
        else if (y < RescueCar::CarBottom)
            up = true;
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
            if (Overlaps(moved, r)) return k;
        }
    }
    return 0;
}

int BestPlan(const CarCourse& car, int first, int earliest, int frames,
             const std::vector<CrossingBox>& boxes) {
    constexpr int kStep = 6;  // a tenth of a second between the second reversals tried
    int best = -1;
    std::vector<int> flips;
    if (first >= 0) flips.push_back(first);
    const auto consider = [&](const std::vector<int>& plan) {
        const int hit = FirstHit(car, plan, frames, boxes);
        if (hit == 0) return true;
        best = std::max(best, hit);
        return false;
    };
    if (consider(flips)) return 0;
    for (int second = earliest; second < frames; second += kStep) {
        std::vector<int> plan = flips;
        plan.push_back(second);
        if (consider(plan)) return 0;
    }
    return best;
}

bool ShouldTurn(const CarCourse& car, const std::vector<CrossingBox>& boxes,
                const Reflexes& reflexes, int frames) {
    const bool goalUp = !car.full;
    // A plan that meets nothing scores highest; otherwise the later meeting is better.
    const auto score = [frames](int hit) { return hit == 0 ? frames + 1 : hit; };
    // Turning now is as good as its worse case: the finger lifting soonest or latest.
    int turn = frames + 1;
    for (const int first : {reflexes.soonest, reflexes.latest}) {
        turn = std::min(turn, score(BestPlan(car, first, first + reflexes.again, frames, boxes)));
    }
    // Going on leaves the turn to a later look, which acts a frame later at the latest, and
    // a little room besides.
    const int keep = score(BestPlan(car, -1, reflexes.latest + 4, frames, boxes));
    if (car.up == goalUp) return keep <= frames && turn > keep;
    return turn > frames || (keep <= frames && turn > keep);
}

bool ShouldTurn(const RescueRepeat& repeat, const std::vector<CrossingBox>& boxes, int latency,
                int frames) {
    const std::optional<CarCourse> car = CourseOf(repeat);
    return car && ShouldTurn(*car, boxes, Reflexes{latency, latency, 6}, frames);
}

}  // namespace lumen::run
