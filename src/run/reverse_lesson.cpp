#include "run/reverse_lesson.h"

#include <cmath>
#include <vector>

#include "platform/core/transform.h"
#include "platform/store/prefs.h"
#include "run/crossing_forecast.h"
#include "run/rescue_car.h"
#include "run/rescue_links.h"
#include "run/rescue_repeat.h"
#include "run/rescue_scene.h"
#include "run/run_pause.h"
#include "run/scene_man.h"
#include "run/tutorial.h"
#include "toolkit/ui_manager.h"

namespace lumen {

namespace {

// World units from the end of the road within which a car heading away is left to turn
// there by itself.
constexpr float kSelfTurnRoom = 1.0f;

Tutorial* Overlay() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->tutorial.get() : nullptr;
}

}  // namespace

ReverseLesson::ReverseLesson(engine::Prefs* prefs) : prefs_(prefs) {
    if (!prefs_) {
        ownPrefs_ = std::make_unique<engine::Prefs>();
        prefs_ = ownPrefs_.get();
    }
}

ReverseLesson::~ReverseLesson() = default;

bool ReverseLesson::learned() const {
    return prefs_->GetInt(kLearnedKey, 0) == 1;
}

RescueScene* ReverseLesson::LessonRun() const {
    SceneMan* man = SceneMan::Instance();
    RescueScene* scene = man ? man->curScene.get() : nullptr;
    if (!scene || !scene->hasInit || !scene->isStart || !scene->reLevel) return nullptr;
    if (scene->reLevel->id != kLessonLevel || !scene->curRepeat) return nullptr;
    const RescueCar* car = scene->curRepeat->car.get();
    return car && car->IsActive ? scene : nullptr;
}

bool ReverseLesson::TurnDue(RescueScene& scene) const {
    const std::vector<run::CrossingBox> boxes =
        run::CrossingBoxes(scene, run::kPassMarginX, run::kPassMarginY);
    // The road moves on for about half the slow-down before it stands still, and the
    // release reaches the car a frame or two after that.
    const int latency = static_cast<int>(std::ceil(slowSeconds * 0.5f / run::kForecastFrame)) + 1;
    const int frames = static_cast<int>(lookAhead / run::kForecastFrame);
    const RescueCar& car = *scene.curRepeat->car;
    const bool towardGoal = car.b2t == !car.isFull;
    // Heading away near the end of the road, the car turns by itself.
    if (!towardGoal) {
        const float y = car.transform()->localPosition().y;
        const float toEnd = car.b2t ? RescueCar::CarTop - y : y - RescueCar::CarBottom;
        if (toEnd < kSelfTurnRoom) return false;
    }
    return run::ShouldTurn(*scene.curRepeat, boxes, latency, frames);
}

void ReverseLesson::Update() {
    RescueScene* scene = LessonRun();
    if (!scene) {
        if (prompting_) EndPrompt();
        return;
    }
    const bool released = run_links::ScreenTouchUp();
    if (prompting_) {
        if (released) EndPrompt();
        return;
    }
    if (learned()) return;
    RunPause* pause = RunPause::Instance();
    if (pause && pause->IsHeld()) return;
    if (released) {
        prefs_->SetInt(kLearnedKey, 1);
        return;
    }
    if (TurnDue(*scene)) Prompt();
}

void ReverseLesson::Prompt() {
    prompting_ = true;
    if (RunPause* pause = RunPause::Instance()) pause->Hold(PauseReason::Lesson, slowSeconds);
    if (Tutorial* overlay = Overlay()) overlay->ShowRelease(prompts_);
    ++prompts_;
}

void ReverseLesson::EndPrompt() {
    prompting_ = false;
    if (RunPause* pause = RunPause::Instance()) pause->Let(PauseReason::Lesson);
    if (Tutorial* overlay = Overlay()) overlay->Hide();
}

}  // namespace lumen
