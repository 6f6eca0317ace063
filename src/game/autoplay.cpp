#include "game/autoplay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include <memory>
#include <optional>
#include <vector>

#include "data/data_manager.h"

#include "platform/backend/frame.h"
#include "platform/core/engine.h"
#include "platform/core/frame_system.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/box_collider_2d.h"
#include "rewards/rand_panel.h"
#include "run/crossing_forecast.h"
#include "run/rescue_car.h"
#include "run/rescue_repeat.h"
#include "run/rescue_scene.h"
#include "run/reverse_lesson.h"
#include "run/scene_man.h"
#include "toolkit/ui_manager.h"

namespace lumen {

namespace {

constexpr float kFrame = run::kForecastFrame;
// A tap queued in this frame is read by the input step of the next, where the car turns.
constexpr int kTapLatency = 1;
// After a release the bot looks again once the car has turned, a few frames later.
constexpr int kTapCooldown = 4;
// A person's reaction, frames from seeing that the car must turn to lifting the finger.
constexpr int kQuickestReaction = 13;
constexpr int kSlowestReaction = 19;
// A point on the road, away from the HUD and the countdown tip (screen pixels from the
// bottom left at the 720 x 1280 reference).
constexpr engine::Vec2 kRoadPoint{360, 560};
// The wheel shuts itself after a spin; a person closes it if it does not.
constexpr float kWheelPatience = 9;

bool PathStartsWith(const std::string& path, const char* prefix) {
    return prefix && std::string_view(path).substr(0, std::string_view(prefix).size()) == prefix;
}

}  // namespace

Autoplay::Autoplay(AutoplayInject inject, AutoplayStyle style)
    : inject_(std::move(inject)), style_(style) {
    if (style_ == AutoplayStyle::Human) goldReserve = 0;
}

int Autoplay::ReactionFrames() {
    if (style_ != AutoplayStyle::Human) return 0;
    constexpr unsigned kSpread = kSlowestReaction - kQuickestReaction + 1;
    return kQuickestReaction + static_cast<int>(reactions_() % kSpread);
}

run::Reflexes ReflexesOf(AutoplayStyle style) {
    const bool human = style == AutoplayStyle::Human;
    const int quickest = human ? kQuickestReaction : 0;
    const int slowest = human ? kSlowestReaction : 0;
    // The next turn after this one: the bot looks again after its cooldown and reacts once
    // more; two frames to spare.
    return {kTapLatency + quickest, kTapLatency + slowest, kTapCooldown + slowest + 2};
}

void Autoplay::Tap(engine::Vec2 screen) {
    engine::BackendEvent down{engine::BackendEvent::Kind::PointerDown};
    down.x = screen.x;
    down.y = screen.y;
    engine::BackendEvent up = down;
    up.kind = engine::BackendEvent::Kind::PointerUp;
    if (inject_) {
        inject_(down);
        inject_(up);
    }
}

void Autoplay::TapButton(engine::Button& button) {
    engine::Vec3 corners[4];
    button.sceneObject()->rectTransform()->GetWorldCorners(corners);
    Tap({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    menuWait_ = menuPause;
}

bool Autoplay::Press(engine::Button& button) {
    if (noticed_.get() != &button) {
        noticed_ = &button;
        menuWait_ = menuPause;
        return true;
    }
    noticed_ = nullptr;
    TapButton(button);
    return true;
}

engine::Button* Autoplay::FindButton(const std::vector<std::string>& names, const char* under,
                                     const char* notUnder) const {
    engine::Button* found = nullptr;
    // Hierarchy order: the last match is the one drawn on top.
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
        if (!b->IsInteractable()) continue;
        if (std::find(names.begin(), names.end(), b->name()) == names.end()) continue;
        const std::string path = b->transform()->Path();
        if (under && !PathStartsWith(path, under)) continue;
        if (notUnder && PathStartsWith(path, notUnder)) continue;
        found = b;
    }
    return found;
}

void Autoplay::Update() {
    if (tapCooldown_ > 0) --tapCooldown_;
    SceneMan* man = SceneMan::Instance();
    RescueScene* scene = man ? man->curScene.get() : nullptr;
    if (scene && scene->hasInit && scene->isStart) {
        if (RescueRepeat* repeat = scene->curRepeat.get()) Drive(*scene, *repeat);
        return;
    }
    menuWait_ -= engine::Time::unscaledDeltaTime();
    if (menuWait_ > 0) return;
    Menus();
}

bool Autoplay::Menus() {
    DataManager* data = DataManager::Instance();
    if (!data || !data->init) return false;
    UIManager* ui = UIManager::Instance();

    // A car won on the wheel shows on its own panel over the wheel: take it first, since
    // the wheel waits for that panel before it closes.
    if (engine::Button* b = FindButton({"rewardBtn", "closeBtn"}, "Canvas/NewCarPanel", nullptr))
        return Press(*b);

    // The lucky wheel: spin once, then close it if it has not closed itself.
    engine::SceneObject* wheel = ui && ui->randPanel.get() ? ui->randPanel->sceneObject() : nullptr;
    if (wheel && wheel->activeInHierarchy()) {
        const std::string root = wheel->transform()->Path();
        wheelOpenFor_ += menuPause;
        if (!spun_) {
            if (engine::Button* spin = FindButton({"randBtn"}, root.c_str(), nullptr)) {
                Press(*spin);
                spun_ = noticed_.get() == nullptr;
                return true;
            }
        }
        if (wheelOpenFor_ > kWheelPatience || !spun_) {
            if (engine::Button* close = FindButton({"closeBtn"}, root.c_str(), nullptr)) {
                return Press(*close);
            }
        }
        menuWait_ = menuPause;
        return false;
    }
    wheelOpenFor_ = 0;
    spun_ = false;

    // Results, the continue offer (declined: the bot watches no videos) and any dialog.
    static const std::vector<std::string> kDismiss = {"rewardButton", "noThanksButton", "claimBtn",
                                                      "laterBtn",     "closeBtn",       "okBtn"};
    for (const std::string& name : kDismiss) {
        if (engine::Button* b = FindButton({name}, "Canvas", "Canvas/MainPanel")) return Press(*b);
    }

    if (Upgrade()) return true;

    // The garage: start the next run while the fuel lasts.
    if (!ui || !ui->mainPanel.id()) return false;
    SceneMan* man = SceneMan::Instance();
    RescueScene* scene = man ? man->curScene.get() : nullptr;
    if (scene && scene->hasInit) return false;
    if (data->userData.gas < data->baseConfig.useGas) return false;
    if (engine::Button* start = FindButton({"startBtn"}, "Canvas/MainPanel", nullptr)) {
        Press(*start);
        if (noticed_.get()) return true;
        ++runsStarted_;
        // What the player took into the run, for the balance report.
        engine::Log::Info("autoplay: start level " + std::to_string(data->userData.curLvId) +
                          " with gold " + data->userData.gold.ToString() + " and fuel " +
                          std::to_string(data->userData.gas));
        // The garage's fuel animation and hand-over take a moment.
        menuWait_ = 3;
        return true;
    }
    return false;
}

bool Autoplay::Upgrade() {
    DataManager* data = DataManager::Instance();
    SceneMan* man = SceneMan::Instance();
    RescueScene* scene = man ? man->curScene.get() : nullptr;
    if (!data || (scene && scene->hasInit)) return false;
    if (!startGoldKnown_) {
        startGold_ = data->userData.gold;
        startGoldKnown_ = true;
    }
    const engine::BigInteger spare =
        data->userData.gold - startGold_ * engine::BigInteger(goldReserve);
    const engine::BigInteger capacity = data->GetCapacityCost(data->userData.capacityLevel);
    const engine::BigInteger rate = data->GetRescueRateCost(data->userData.rateLevel);
    // Fewer trips first: capacity, unless the rate is the cheaper of the two; a person
    // also buys income when it is the cheapest.
    const char* name = capacity <= rate ? "capacityBtn" : "rateBtn";
    engine::BigInteger cost = capacity <= rate ? capacity : rate;
    if (style_ == AutoplayStyle::Human) {
        const engine::BigInteger income = data->GetHangUpCost(data->userData.hangUpLevel);
        if (income < cost) {
            name = "hangUpBtn";
            cost = income;
        }
    }
    if (spare < cost) return false;
    engine::Button* card = FindButton({name}, "Canvas/MainPanel", nullptr);
    if (!card) return false;
    return Press(*card);
}

void Autoplay::Drive(RescueScene& scene, RescueRepeat& repeat) {
    RescueCar* car = repeat.car.get();
    if (!car || !car->IsActive) return;
    if (pendingTap_ > 0) {
        // The decision is made; the finger lifts once the reaction time has passed.
        if (--pendingTap_ > 0) return;
        Release();
        return;
    }
    if (tapCooldown_ > 0) return;
    // The first run's prompt stops the road until the finger lifts: a person reads it and
    // does so.
    if (const auto* lesson = engine::FindObjectOfType<ReverseLesson>();
        lesson && lesson->prompting()) {
        pendingTap_ = std::max(1, ReactionFrames());
        return;
    }
    const std::optional<run::CarCourse> course = run::CourseOf(repeat);
    if (!course) return;
    const std::vector<run::CrossingBox> boxes =
        run::CrossingBoxes(scene, run::kPassMarginX, run::kPassMarginY);
    const int ahead = static_cast<int>(lookAhead / kFrame);
    // The decision is on the road as it is now, for a finger that lifts anywhere within the
    // bot's reaction time; once made it stands until the finger lifts.
    if (!run::ShouldTurn(*course, boxes, ReflexesOf(style_), ahead)) return;
    if (const int reaction = ReactionFrames(); reaction > 0) {
        pendingTap_ = reaction;
        return;
    }
    Release();
}

void Autoplay::Release() {
    Tap(kRoadPoint);
    tapCooldown_ = kTapCooldown;
    ++reverses_;
}

namespace {

// Puts the bot's taps into the frame's input after the platform's own events, as the
// backend would deliver a finger; everything else goes straight to the real backend.
class AutoplayBackend : public engine::Backend {
  public:
    explicit AutoplayBackend(engine::Backend* real) : real_(real) {}
    std::string_view name() const override { return real_->name(); }
    int screenWidth() const override { return real_->screenWidth(); }
    int screenHeight() const override { return real_->screenHeight(); }
    void PollEvents(std::vector<engine::BackendEvent>& out) override {
        real_->PollEvents(out);
        out.insert(out.end(), queued_.begin(), queued_.end());
        queued_.clear();
    }
    bool WantsFrame() const override { return real_->WantsFrame(); }
    void Present(engine::Frame frame) override { real_->Present(std::move(frame)); }
    void Queue(const engine::BackendEvent& e) { queued_.push_back(e); }
    engine::Backend* real() const { return real_; }

  private:
    engine::Backend* real_;
    std::vector<engine::BackendEvent> queued_;
};

// Owns the stand-in backend for the engine's lifetime and hands the real one back at the end.
class AutoplayHost : public engine::FrameSystem {
  public:
    AutoplayHost(engine::Engine& engine, engine::Backend* real) : engine_(engine), backend_(real) {
        engine_.SetBackend(&backend_);
    }
    ~AutoplayHost() override {
        if (engine_.backend() == &backend_) engine_.SetBackend(backend_.real());
    }
    AutoplayBackend& backend() { return backend_; }

  private:
    engine::Engine& engine_;
    AutoplayBackend backend_;
};

}  // namespace

void InstallAutoplay(engine::Engine& engine, AutoplayInject inject, AutoplayStyle style) {
    if (!inject) {
        if (engine::Backend* real = engine.backend()) {
            auto* host = engine.AddSystem(std::make_unique<AutoplayHost>(engine, real));
            inject = [host](const engine::BackendEvent& e) { host->backend().Queue(e); };
        } else {
            engine::Log::Error("autoplay: the engine has no backend to hand taps to");
        }
    }
    engine::SceneObject* bot = engine::CreateObject("Autoplay");
    bot->AddComponent<Autoplay>(std::move(inject), style);
    engine::Log::Info(style == AutoplayStyle::Human ? "autoplay: the bot is playing as a person"
                                                    : "autoplay: the bot is playing");
}

}  // namespace lumen
