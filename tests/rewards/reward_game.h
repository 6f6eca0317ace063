#pragma once
// The whole game on the null backend (GameHarness) with the reward panels, the flying gift
// and the store in it, and the few steps a player takes with them: a video made ready and
// watched, a button clicked by its scene path, the reward fly-in waited out.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_manager.h"
#include "game/scene_hooks.h"
#include "garage/main_panel.h"
#include "platform/core/scene_object.h"
#include "platform/store/application.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "rewards/fly_gift.h"
#include "rewards/fly_gift_panel.h"
#include "rewards/get_coin_panel.h"
#include "rewards/gift_panel.h"
#include "rewards/like_panel.h"
#include "rewards/one_more_panel.h"
#include "rewards/rewards_build.h"
#include "rewards/setting_panel.h"
#include "rewards/shop_panel.h"
#include "rewards/sign_panel.h"
#include "rewards/store.h"
#include "rewards/top_tips.h"
#include "support/game_harness.h"
#include "toolkit/helper_format.h"
#include "toolkit/ui_manager.h"

namespace lumen::test {

class RewardGame {
  public:
    explicit RewardGame(GameHarness::Options options = {}) : game(options) { Compose(); }

    // The next start of the game, `secondsLater` on the wall clock.
    void Restart(double secondsLater = 0) {
        game.Restart(secondsLater);
        Compose();
    }

    DataManager& data() { return game.data(); }
    UserData& record() { return game.data().userData; }
    const Base& base() { return game.data().baseConfig; }
    UIManager& ui() { return *UIManager::Instance(); }
    engine::Application& app() { return *game.data().context().application; }
    int today() const { return Helper::CurrentTimeSpan().DayNumber(); }

    void Step(float seconds) { game.Step(seconds); }
    void Frames(int n = 1) { game.StepFrames(n); }
    bool Click(std::string_view path) { return game.Click(path); }
    bool Shown(std::string_view path) { return game.IsShown(path); }

    engine::SceneObject* At(std::string_view path) {
        return game.engine().scene().FindObject(path);
    }
    engine::Text* TextAt(std::string_view path) {
        engine::SceneObject* obj = At(path);
        return obj ? obj->GetComponent<engine::Text>() : nullptr;
    }
    std::string Says(std::string_view path) {
        engine::Text* text = TextAt(path);
        return text ? text->text : "<no text at " + std::string(path) + ">";
    }
    engine::Button* ButtonAt(std::string_view path) {
        engine::SceneObject* obj = At(path);
        return obj ? obj->GetComponent<engine::Button>() : nullptr;
    }
    // Whether a button at `path` would take a press now.
    bool Pressable(std::string_view path) {
        engine::Button* button = ButtonAt(path);
        return button && button->IsInteractable();
    }

    // A rewarded video ready to show (the ad manager hears of it at once).
    void VideoReady() {
        game.fakes().ads.SetRewardedAvailable(true);
        Frames(1);
    }
    // The video being shown ends with its reward; the answer comes on the next frame.
    void WatchToTheEnd() {
        game.fakes().ads.FireRewarded();
        game.fakes().ads.FireRewardedClosed();
        Frames(2);
    }
    int VideosAsked() { return game.fakes().ads.Count("ShowRewardedVideo"); }

    // The design event ids sent so far that start with `prefix`.
    std::vector<std::string> Events(std::string_view prefix) {
        std::vector<std::string> out;
        for (const std::string& id : game.fakes().analytics.DesignIds()) {
            if (id.starts_with(prefix)) out.push_back(id);
        }
        return out;
    }
    // The text of the newest tip banner, empty when none shows.
    std::string Tip() {
        engine::Transform* tips = ui().topTips->transform();
        for (int i = tips->childCount() - 1; i >= 0; --i) {
            engine::Transform* banner = tips->GetChild(i);
            if (!banner->sceneObject()->activeSelf()) continue;
            if (engine::Transform* text = banner->Find("Text"))
                return text->sceneObject()->GetComponent<engine::Text>()->text;
        }
        return {};
    }

    engine::FakePurchaseService& purchases() { return game.fakes().purchases; }
    // Starts the store again, so that what the test scripted into the fake store (prices, a
    // failing start) is what the store reports.
    void RestartStore() {
        if (Store* store = Store::instance.get()) engine::DestroyImmediate(store->sceneObject());
        StartStore(purchases(), &app());
        Frames(2);
    }

    GameHarness game;

  private:
    // The scene builds these itself once it composes them; until then they are added here
    // the same way, under the same canvas.
    void Compose() {
        engine::Transform* canvas = At("Canvas")->transform();
        if (!ui().giftPanel) {
            BuildRewardPanels(canvas);
            // The fly-in layer and the tips stay on top.
            ui().getCoinPanel->transform()->SetAsLastSibling();
            ui().topTips->transform()->SetAsLastSibling();
        }
        if (MainPanel* garage = ui().mainPanel.get(); garage && !garage->flyGift)
            garage->flyGift = BuildFlyGift(garage->transform());
        ConnectSceneHooks();
        if (!Store::instance) {
            StartStore(game.fakes().purchases, &app());
            Frames(2);  // the store's start is answered
        }
    }
};

}  // namespace lumen::test
