/*
 * Offers a random prize in return for a watched video. Show draws the prize into randIdx and
 * either reward or gold, and the display, the events and the payment all read those fields, so the
 * amount shown is the amount paid. The offer ends through OnClickClose, which plays the closing
 * animation in ClosePanel, or through OnVideoWatched, which hands the prize to the fly-in. Both
 * report to the scene through EndOffer.
 */
#include "rewards/fly_gift_panel.h"

#include <charconv>
#include <climits>
#include <string>
#include <system_error>

#include "data/data_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world/animation.h"
#include "rewards/get_coin_panel.h"
#include "rewards/reward_video.h"
#include "rewards/reward_widgets.h"
#include "services/analytics.h"
#include "services/analytics_ids.h"
#include "services/sound_manager.h"
#include "toolkit/helper_format.h"
#include "toolkit/helper_utils.h"
#include "toolkit/panel_widgets.h"

namespace lumen {

namespace ids = analytics_ids;

namespace {

void PlayBox(engine::SceneObject* box, std::string_view clip) {
    if (!box) return;
    if (auto* animation = box->GetComponent<engine::Animation>()) animation->Play(clip);
}

void SetShown(engine::Button* button, bool shown) {
    if (button) button->sceneObject()->SetActive(shown);
}

}  // namespace

long long FlyGiftPanel::WholeHundredths(float value) {
    // The negated comparison also catches NaN, which would slip past a plain test for value <= 0.
    if (!(value > 0)) return 0;
    // The shortest text that reads back as this float is the number the table wrote.
    char buffer[64];
    // Fixed format keeps an exponent out of the text, so a finite value gives only digits and at
    // most one point.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc()) return 0;
    const std::string text(buffer, end);
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    std::string cents = point == std::string::npos ? "" : text.substr(point + 1);
    // The resize also pads: 1.5 leaves "5", which becomes "50", and 60 has no decimals, which
    // become "00", so joining the parts gives 150 and 6000.
    cents.resize(2, '0');  // drops what lies below a hundredth
    long long result = 0;
    for (char c : whole + cents) {
        // Checked before each digit is added, so a number too large for the type ends at LLONG_MAX
        // instead of overflowing.
        if (result > (LLONG_MAX - 9) / 10) return LLONG_MAX;
        result = result * 10 + (c - '0');
    }
    return result;
}

// Multiplies before it divides, so the fraction is lost only once, at the end: a rate of 7 and a
// multiple of 1.05 give 7 * 105 = 735, then 7.
engine::BigInteger FlyGiftPanel::GoldPrize(const engine::BigInteger& rate, float multiple) {
    return rate * engine::BigInteger(WholeHundredths(multiple)) / 100;
}

void FlyGiftPanel::Show() {
    DataManager* data = DataManager::Instance();
    curTime = 0;
    sceneObject()->SetActive(true);
    PlayBox(box, "fly");
    SetShown(videoRewardBtn, true);
    SetShown(closeBtn, false);
    if (data) data->hasGetFlyGift = false;

    reward = 0;
    gold = 0;
    // Without a data service the index is -1: both amounts stay 0, ShowPrize hides the prize line
    // and Kind() gives 0.
    randIdx = data ? Helper::GetPriorityRandomIndex(data->baseConfig.flyGiftRate) : -1;
    if (data && randIdx == kDiamonds) {
        reward = data->baseConfig.flyGiftDiamond;
    } else if (data && randIdx == kGold) {
        gold = GoldPrize(data->GetHangUpRate(), data->baseConfig.flyGiftGold);
    }
    ShowPrize();
    SoundManager::PlaySound(AudioTypes::GemBonus);
    Analytics::SendDesignEvent(ids::FlyGiftShow(Kind()));
}

void FlyGiftPanel::ShowPrize() {
    const bool drawn = randIdx == kGold || randIdx == kDiamonds;
    if (engine::SceneObject* line = prize.get()) line->SetActive(drawn);
    if (!drawn) return;
    const bool isGold = randIdx == kGold;
    if (engine::Image* icon = prizeIcon.get())
        icon->sprite = engine::Sprite::Load(isGold ? "UI/icon_gold" : "UI/icon_diamond");
    if (engine::Text* text = prizeText.get()) {
        text->text = "+" + (isGold ? Helper::Format6(gold) : std::to_string(reward));
        text->color = engine::Color::Hex(isGold ? palette::kGold : palette::kDiamond);
    }
}

void FlyGiftPanel::Update() {
    FollowRewardedVideo(videoRewardBtn, true, rewards::kVideoPulse);
    // Unscaled time lets the close button appear even while the game's time scale is 0.
    curTime += engine::Time::unscaledDeltaTime();
    if (curTime > kCloseAfter) SetShown(closeBtn, true);
}

void FlyGiftPanel::EndOffer() {
    if (onEnded) onEnded();
}

void FlyGiftPanel::OnClickClose() {
    PlayButtonClick();
    Analytics::SendDesignEvent(ids::FlyGiftClose(Kind()));
    EndOffer();
    curTime = -100;  // the close button does not come back while the box closes
    SetShown(videoRewardBtn, false);
    SetShown(closeBtn, false);
    StartCoroutine(ClosePanel());
}

engine::Routine FlyGiftPanel::ClosePanel() {
    PlayBox(box, "flygiftclose");
    // The closing clip lasts 0.7 seconds, so the panel stays active long enough to show it to the
    // end.
    co_await engine::WaitForSeconds(1);
    sceneObject()->SetActive(false);
}

void FlyGiftPanel::OnClickVideoReward() {
    PlayButtonClick();
    if (rewards::InWindowsEditor()) {
        OnVideoWatched(true);
        return;
    }
    Analytics::SendDesignEvent(ids::FlyGiftAdClick(Kind()));
    rewards::AskForVideo(this);
}

void FlyGiftPanel::OnVideoWatched(bool complete) {
    // An unfinished video pays nothing and leaves the offer open, with its prize unchanged.
    if (!complete) return;
    if (DataManager* data = DataManager::Instance()) data->hasGetFlyGift = true;
    Analytics::SendDesignEvent(ids::FlyGiftAdEnd(Kind()));
    const engine::Vec3 from = box ? box->transform()->position() : FlyInHome();
    // With no prize drawn neither branch pays, and the offer still closes and ends below.
    if (randIdx == kDiamonds) {
        FlyToCounter(reward, GetCoinPanel::kDiamonds, from);
        Analytics::SendResourceEvent(engine::ResourceFlow::Source, ids::Diamond,
                                     static_cast<float>(reward), ids::ItemFlyGift,
                                     ids::ItemFlyGift);
    } else if (randIdx == kGold) {
        FlyToCounter(gold, GetCoinPanel::kGold, from);
    }
    sceneObject()->SetActive(false);
    EndOffer();
}

}  // namespace lumen
