/*
 * Runs the prize wheel. Show grants one free spin and fills the slices from the table; OnClickRand
 * draws a row by weight and turns the wheel to it, and OnCompleteSpin pays the prize. The result
 * is fixed before the wheel moves, so the animation only shows it. After a spin Refresh offers
 * another for a video, up to kMaxVideos times, while a delayed routine closes the panel if no such
 * offer stands. hasRand, showAd and delayClose_ carry this state between the methods, and closing
 * hands control back through hooks.continueRun.
 */
#include "rewards/rand_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/data_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite.h"
#include "platform/core/transform.h"
#include "platform/core/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/get_coin_panel.h"
#include "services/ad_manager.h"
#include "services/analytics.h"
#include "services/analytics_ids.h"
#include "services/haptic_manager.h"
#include "services/sound_manager.h"
#include "toolkit/helper_format.h"
#include "toolkit/helper_utils.h"
#include "toolkit/ui_manager.h"

namespace lumen {

namespace {

constexpr int kCarPrize = 3;
constexpr int kDiamondPrize = 2;
constexpr int kGoldPrize = 1;
constexpr const char* kSpinTween = "spin";

DataManager* Data() {
    return DataManager::Instance();
}

bool VideoReady() {
    AdManager* ads = AdManager::Instance();
    return ads && ads->HasRewardedVideo();
}

void ShowButton(engine::Button* button, bool shown) {
    if (button) button->sceneObject()->SetActive(shown);
}

}  // namespace

float RandPanel::SpinDegrees(int index) {
    // Six turns backwards, less the way to the middle of the slice: slices are 45 degrees wide and
    // 1/16 of a turn is half of one. Index 0 gives -2137.5 degrees and index 7 gives -1822.5, so
    // each result takes between five and six turns.
    return (-6.0f + index / 8.0f + 1.0f / 16.0f) * 360.0f;
}

engine::BigInteger RandPanel::GoldPrize(const engine::BigInteger& hangUpRate, float gold) {
    // std::nearbyint rounds an exact half to the even neighbour in the default rounding mode.
    const long long hundredths = std::llrint(static_cast<double>(gold * 100.0f));
    // Multiplies before dividing, since the division is in whole numbers. A rate of 250 and a
    // factor of 1.5 give 250 * 150 / 100 = 375; dividing first would lose the half and give 250.
    return hangUpRate * engine::BigInteger(hundredths) / engine::BigInteger(100);
}

std::vector<int> RandPanel::UnownedCars() {
    std::vector<int> unowned;
    DataManager* data = Data();
    if (!data) return unowned;
    const std::vector<int>& owned = data->userData.ownCarList;
    for (const Car& car : data->cars) {
        if (std::find(owned.begin(), owned.end(), car.id) == owned.end()) unowned.push_back(car.id);
    }
    return unowned;
}

void RandPanel::Show() {
    // A new opening starts the count of watched videos again and drops any close still pending
    // from the last one.
    showAd = 0;
    hasRand = true;
    StopDelayClose();
    RefreshCounters();
    Analytics::SendDesignEvent(analytics_ids::RandOpen);
    sceneObject()->SetActive(true);

    DataManager* data = Data();
    for (int i = 0; i < kSlices; ++i) {
        // Slices beyond the end of the table are blanked, so nothing is left over from an earlier
        // opening.
        const RandData* row =
            data && i < static_cast<int>(data->randDatas.size()) ? &data->randDatas[i] : nullptr;
        if (i < static_cast<int>(images.size()) && images[i]) {
            images[i]->sprite = row ? engine::Sprite::Load("Rand/" + row->pic) : engine::Sprite{};
        }
        if (i < static_cast<int>(texts.size()) && texts[i]) {
            texts[i]->text = row ? data->GetLanByKey(row->name) : std::string();
        }
    }
    Refresh();
}

void RandPanel::Refresh() {
    if (hasRand) {
        ShowButton(addRandBtn.get(), false);
        ShowButton(randBtn.get(), true);
        // Turned on again here because OnClickRand and the last branch below both switch it off.
        if (randBtn) randBtn->interactable = true;
    } else if (VideoReady() && showAd <= kMaxVideos - 1) {
        ShowButton(randBtn.get(), false);
        ShowButton(addRandBtn.get(), true);
    } else {
        ShowButton(addRandBtn.get(), false);
        ShowButton(randBtn.get(), true);
        if (randBtn) randBtn->interactable = false;
    }
}

void RandPanel::OnClickRand() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    if (!hasRand) return;
    DataManager* data = Data();
    if (!data || !center) return;

    // The car slice only while some car is still to be won.
    const bool carLeft = !UnownedCars().empty();
    std::vector<int> weights;
    // Skipped rows make the drawn index differ from the table row, so rows maps it back. If row 3
    // is a car and is skipped, a pick of 3 means row 4.
    std::vector<int> rows;
    for (int i = 0; i < static_cast<int>(data->randDatas.size()); ++i) {
        const RandData& row = data->randDatas[i];
        if (row.type == kCarPrize && !carLeft) continue;
        weights.push_back(row.weight);
        rows.push_back(i);
    }
    const int pick = Helper::GetPriorityRandomIndex(weights);
    // Also covers an empty list of weights, for which no pick is in range.
    if (pick < 0 || pick >= static_cast<int>(rows.size())) return;

    const int a = rows[pick];
    // Points into randDatas and is read when the spin ends, so the table must not be reloaded or
    // resized in between.
    autoShowRandData = &data->randDatas[a];

    engine::SceneObject* wheel = center->sceneObject();
    engine::Tween::Stop(wheel, kSpinTween);
    // RotateBy turns from where the wheel stands, while SpinDegrees counts from zero, so the last
    // result has to be cleared first.
    center->SetLocalEulerAngles({0, 0, 0});
    engine::TweenArgs spin;
    spin.time = kSpinSeconds;
    spin.ease = engine::EaseCurve::EaseOutSine;
    spin.isLocal = true;
    spin.name = kSpinTween;
    engine::Ref<RandPanel> self = this;
    spin.onComplete = [self] {
        if (self) self->OnCompleteSpin();
    };
    // RotateBy takes whole turns, hence the division by 360.
    engine::Tween::RotateBy(wheel, {0, 0, SpinDegrees(a) / 360.0f}, std::move(spin));
    spinning_ = true;

    // hasRand stays true until the spin completes, so the disabled button is what holds back a
    // second press.
    if (randBtn) randBtn->interactable = false;
    Analytics::SendDesignEvent(analytics_ids::RandTurn);
}

void RandPanel::OnCompleteSpin() {
    spinning_ = false;
    // Cleared before the prize is paid, because the Refresh calls below read it to choose which
    // button to show.
    hasRand = false;
    if (const RandData* row = autoShowRandData) {
        UIManager* ui = UIManager::Instance();
        GetCoinPanel* flyIn = ui ? ui->getCoinPanel.get() : nullptr;
        const engine::Vec3 from = endPosTrans ? endPosTrans->position() : transform()->position();
        if (row->type == kCarPrize) {
            PayCar();
        } else if (row->type == kDiamondPrize) {
            if (flyIn) {
                // Without a counter icon to aim for, the reward ends where it started.
                const engine::Vec3 to = diamondIcon ? diamondIcon->position() : from;
                flyIn->Show(engine::BigInteger(row->diamond), GetCoinPanel::kDiamonds, from, to);
            }
            Refresh();
            Analytics::SendResourceEvent(ResourceFlow::Source, analytics_ids::Diamond,
                                         static_cast<float>(row->diamond), analytics_ids::ItemRand,
                                         analytics_ids::ItemRand);
        } else if (row->type == kGoldPrize) {
            DataManager* data = Data();
            if (flyIn && data) {
                const engine::Vec3 to = goldIcon ? goldIcon->position() : from;
                flyIn->Show(GoldPrize(data->GetHangUpRate(), row->gold), GetCoinPanel::kGold, from,
                            to);
            }
            Refresh();
        }
        HapticManager::Vibrate(Vibration::Micro, true);
    }
    StopDelayClose();
    // Started after every completed spin; pressing the extra-spin button cancels it.
    delayClose_ = StartCoroutine(delayClose());
}

void RandPanel::PayCar() {
    DataManager* data = Data();
    const std::vector<int> unowned = UnownedCars();
    if (!data || unowned.empty()) {
        Refresh();
        return;
    }
    // Range leaves out its upper bound for integers, so the index stays inside the list.
    const int carId = unowned[engine::Random::Range(0, static_cast<int>(unowned.size()))];
    data->userData.ownCarList.push_back(carId);
    // Saved at once: a car won here must survive the game being closed on the car panel.
    data->Save(false);
    engine::Ref<RandPanel> self = this;
    const bool shown = hooks.showNewCar && hooks.showNewCar(carId, [self] {
        if (self) self->ShowNewCarPanelEnd();
    });
    // Refreshed here only if the new-car panel did not open; otherwise ShowNewCarPanelEnd is
    // called back when that panel is done.
    if (!shown) Refresh();
}

engine::Routine RandPanel::delayClose() {
    co_await engine::WaitForSeconds(kCloseDelay);
    // Never from under the new-car panel: the player closes that first.
    while (NewCarPanelOpen()) co_await engine::NextFrame();
    // Cleared before OnClickClose, which calls StopDelayClose and would otherwise stop the very
    // routine it is running in.
    delayClose_ = {};
    // The reverse of the offer rule in Refresh; the two must change together, or the panel could
    // close over a video it still offers.
    if (!VideoReady() || showAd > kMaxVideos - 1) OnClickClose();
}

void RandPanel::StopDelayClose() {
    if (delayClose_) StopCoroutine(delayClose_);
    delayClose_ = {};
}

bool RandPanel::NewCarPanelOpen() const {
    return hooks.newCarShown && hooks.newCarShown();
}

void RandPanel::OnClickAddRand() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    Analytics::SendDesignEvent(analytics_ids::RandAddCount);
    // The player asked for another spin: the wheel must not close under the video.
    StopDelayClose();
    if (grantsInEditor) {
        OnVideoWatched(true);
        return;
    }
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    engine::Ref<RandPanel> self = this;
    ads->ShowRewardedVideo(
        [self](bool complete) {
            if (self) self->OnVideoWatched(complete);
        },
        [self] {
            if (self) self->OnVideoFailedToShow();
        });
}

void RandPanel::OnVideoWatched(bool complete) {
    if (!complete) return;
    Analytics::SendDesignEvent(analytics_ids::RandAddCountEnd);
    hasRand = true;
    // Counts only videos watched to the end; one broken off does not use up an extra spin.
    showAd += 1;
    Refresh();
}

void RandPanel::OnClickClose() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    StopDelayClose();
    // A close mid-spin ends the spin: nothing is paid for it.
    if (center) engine::Tween::Stop(center->sceneObject(), kSpinTween);
    spinning_ = false;
    sceneObject()->SetActive(false);
    if (hooks.continueRun) {
        hooks.continueRun();
    } else {
        engine::Log::Warning("RandPanel: closed with no run to go on with");
    }
}

void RandPanel::Update() {
    // The extra-spin button follows the offer rule while it is shown.
    if (engine::Button* button = addRandBtn.get();
        button && button->sceneObject()->activeInHierarchy()) {
        engine::SceneObject* obj = button->sceneObject();
        if (VideoReady()) {
            button->interactable = true;
            // Update runs each frame, so a new pulse starts only when the button has no tween yet;
            // otherwise they would pile up.
            if (engine::Tween::Count(obj) == 0) {
                engine::TweenArgs pulse;
                pulse.time = 0.25f;
                pulse.ease = engine::EaseCurve::Linear;
                pulse.loop = engine::TweenLoop::PingPong;
                engine::Tween::ScaleTo(obj, {1.1f, 1.1f, 1.1f}, std::move(pulse));
            }
        } else {
            button->interactable = false;
            engine::Tween::Stop(obj);
        }
    }
    // Read anew each frame, so the counters follow gold and diamonds as they change, whoever
    // changes them.
    RefreshCounters();
}

void RandPanel::RefreshCounters() {
    DataManager* data = Data();
    if (!data) return;
    if (goldText) goldText->text = Helper::FormatDecimal(data->userData.gold);
    if (diamondText) diamondText->text = std::to_string(data->userData.diamond);
}

}  // namespace lumen
