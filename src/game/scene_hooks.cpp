/*
 * Fills the callback members of the panels with lambdas that reach other panels. The lambdas look
 * their targets up when they fire, through a singleton or a Ref, and do nothing or answer false
 * when a target is gone. The return home and the wheel are connected first because they need no
 * garage; the rest is skipped without one.
 */
#include "game/scene_hooks.h"

#include "run/end_race_panel.h"
#include "run/race_failed_panel_handler.h"

#include <functional>
#include <utility>

#include "game/back_home.h"
#include "garage/main_panel.h"
#include "garage/new_car_panel.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "rewards/fly_gift.h"
#include "rewards/fly_gift_panel.h"
#include "rewards/get_coin_panel.h"
#include "rewards/like_panel.h"
#include "rewards/rand_panel.h"
#include "run/scene_man.h"
#include "toolkit/ui_manager.h"

namespace lumen {
namespace {

void ConnectFlyGift(UIManager& ui, MainPanel& garage) {
    // The garage sends no new gift while one, or its offer, is on screen.
    auto gone = [panel = engine::Ref<MainPanel>(&garage)] {
        if (MainPanel* p = panel.get()) p->showFlyGift = false;
    };
    // The gift must already be stored on the garage by now, otherwise its onGone stays unset.
    if (FlyGift* gift = garage.flyGift.get()) gift->onGone = gone;
    if (FlyGiftPanel* offer = ui.flyGiftPanel.get()) offer->onEnded = gone;
}

NewCarPanel* CarPanel() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->newCarPanel.get() : nullptr;
}

void ConnectWheel(RandPanel& wheel) {
    engine::Ref<RandPanel> self = &wheel;
    // Answers whether the car panel was shown. On false, `closed` has been neither called nor
    // handed on.
    wheel.hooks.showNewCar = [self](int carId, std::function<void()> closed) {
        NewCarPanel* panel = CarPanel();
        RandPanel* spinner = self.get();
        if (!panel || !spinner) return false;
        // The car panel is built with the garage, below the wheel: lift it just over the
        // wheel so the car shows.
        engine::Transform* car = panel->transform();
        engine::Transform* over = spinner->transform();
        // Sibling indices compare only under one parent. Taking the wheel's index is enough, since
        // removing the car from below moves the wheel down one: car 2 and wheel 5 become wheel 4
        // and car 5. A car panel already above stays put.
        if (car->parent() == over->parent() && car->GetSiblingIndex() < over->GetSiblingIndex()) {
            car->SetSiblingIndex(over->GetSiblingIndex());
        }
        panel->Show(carId, std::move(closed));
        return true;
    };
    wheel.hooks.newCarShown = [] {
        NewCarPanel* panel = CarPanel();
        // Asks for activity in the hierarchy, so a panel under an inactive parent counts as not
        // shown.
        return panel && panel->sceneObject()->activeInHierarchy();
    };
    wheel.hooks.continueRun = [] {
        if (SceneMan* sceneMan = SceneMan::Instance()) sceneMan->ToNextLevel();
    };
}

}  // namespace

void ConnectSceneHooks() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->backHome = [](bool success) {
        if (UIManager* panels = UIManager::Instance()) BackHome(*panels, success);
    };
    if (RandPanel* wheel = ui->randPanel.get()) ConnectWheel(*wheel);
    MainPanel* garage = ui->mainPanel.get();
    if (!garage) return;
    ConnectFlyGift(*ui, *garage);
    if (EndRacePanel* overlay = ui->endRacePanel.get()) {
        if (RaceFailedPanelHandler* failed = overlay->raceFailedPanel.get()) {
            // Retrying goes through the garage's own start handler, so both ways into a run share
            // one path.
            failed->retry = [panel = engine::Ref<MainPanel>(garage)] {
                if (MainPanel* p = panel.get()) p->OnClickTapToStart();
            };
        }
    }
    // The counters belong to the garage, so it does the aiming; without a fly-in panel nothing is
    // aimed.
    if (GetCoinPanel* flyIn = ui->getCoinPanel.get()) garage->AimFlyIns(*flyIn);
    if (LikePrompt* prompt = engine::FindObjectOfType<LikePrompt>(true)) {
        prompt->garage = garage->sceneObject();
    }
}

}  // namespace lumen
