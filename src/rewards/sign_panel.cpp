/*
 * Runs the daily sign-in dialog from two fields of the player record: signCount, the claims made
 * so far, and signDay, the day of the last one. ShowInfo turns them into the look of the slots,
 * the state of the buttons and addDiamond, the amount that can be claimed. The plain button and a
 * watched video both end in Claim, which moves the record on, and ShowInfo then runs again to lock
 * the panel while it closes. Claim does not check the day itself, so its callers must.
 */
#include "rewards/sign_panel.h"

#include <charconv>

#include "data/data_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/get_coin_panel.h"
#include "rewards/one_more_panel.h"
#include "rewards/reward_video.h"
#include "rewards/reward_widgets.h"
#include "services/ad_manager.h"
#include "services/analytics.h"
#include "services/analytics_ids.h"
#include "toolkit/anim_helper.h"
#include "toolkit/helper_format.h"
#include "toolkit/ui_manager.h"

namespace lumen {

namespace ids = analytics_ids;

namespace {

const engine::Color kToday{251 / 255.0f, 242 / 255.0f, 199 / 255.0f, 1};

int Today() {
    return Helper::CurrentTimeSpan().DayNumber();
}

std::string Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// from_chars leaves value untouched when no number can be read or it does not fit an int, so such
// text counts as 0. It stops at the first character that is not a digit: "20x" gives 20.
int Amount(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

engine::Transform* Slot(engine::Transform* panel, int day) {
    return panel->Find("root/" + std::to_string(day));
}

}  // namespace

std::vector<std::string> SignPanel::CycleTexts(const std::string& signReward) {
    std::vector<std::string> texts;
    std::string_view rest = signReward;
    while (true) {
        const size_t comma = rest.find(',');
        // Without a comma the count is npos and substr takes all that is left. "10, 20" yields
        // "10" and "20", and the padding below adds five "0".
        texts.push_back(Trim(rest.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    // The table must give seven; a short one still draws every slot.
    while (texts.size() < kCycleDays) texts.emplace_back("0");
    return texts;
}

void SignPanel::Awake() {
    // The name must match the string given to PanelOutAnim, or the panel would not be deactivated
    // after its closing animation.
    OnMessage("OutFinsh", [this] { OutFinsh(); });
}

void SignPanel::Show() {
    sceneObject()->SetActive(true);
    ShowInfo();
    AnimHelper::PanelInAnim(0.3f, sceneObject());
}

void SignPanel::ShowInfo() {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    const std::vector<std::string> amounts = CycleTexts(data->baseConfig.signReward);
    const UserData& u = data->userData;
    hasSign = false;
    int n = 0;
    // n is the number of claimed slots in the running cycle. With signCount 9 and no claim today,
    // 9 % 7 = 2, so slot 3 is open. With signCount 7 claimed today the remainder 0 becomes 7, so
    // the full week stays covered until tomorrow, when n is 0 and slot 1 opens.
    if (u.signDay == Today()) {
        hasSign = true;
        n = u.signCount % kCycleDays;
        if (n == 0) n = kCycleDays;
    } else {
        n = u.signCount % kCycleDays;
    }
    if (reward) reward->interactable = !hasSign;
    if (videoReward) videoReward->interactable = !hasSign;
    if (tomorrowNote) tomorrowNote->SetActive(hasSign);

    for (int i = 1; i <= kCycleDays; ++i) {
        engine::Transform* slot = Slot(transform(), i);
        if (!slot) continue;
        const std::string& amount = amounts[static_cast<size_t>(i - 1)];
        if (engine::Transform* count = slot->Find("Count")) {
            if (auto* text = count->sceneObject()->GetComponent<engine::Text>())
                text->text = "+" + amount;
        }
        const bool claimable = !hasSign && i == n + 1;
        if (auto* image = slot->sceneObject()->GetComponent<engine::Image>())
            image->color = claimable ? kToday : engine::Color::white();
        // Set only while a slot is open, so after a claim it still holds the amount just claimed.
        if (claimable) addDiamond = Amount(amount);
        if (engine::Transform* cover = slot->Find("Cover")) cover->sceneObject()->SetActive(i <= n);
    }
}

void SignPanel::Update() {
    FollowRewardedVideo(videoReward, !hasSign, rewards::kVideoPulse);
}

void SignPanel::Claim(int amount) {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    UserData& u = data->userData;
    // Found before signCount goes up, because afterwards the formula would point at the next day's
    // slot. Without a slot the diamonds fly in from the default place.
    engine::Transform* slot = Slot(transform(), u.signCount % kCycleDays + 1);
    u.signCount += 1;
    u.signDay = Today();
    const engine::Vec3 from = slot ? slot->position() : FlyInHome();
    FlyToCounter(amount, GetCoinPanel::kDiamonds, from);
    data->Save(false);
}

void SignPanel::BtnOnClickReward() {
    PlayButtonClick();
    if (hasSign) return;  // one claim a day, whichever way it comes
    Claim(addDiamond);
    Analytics::SendDesignEvent(ids::SignNormal);
    AdManager* ads = AdManager::Instance();
    UIManager* ui = UIManager::Instance();
    // The extra offer appears only when a video is ready, and it repeats the amount just claimed.
    if (ads && ads->HasRewardedVideo() && ui && ui->oneMorePanel) {
        ui->oneMorePanel->Show(0, addDiamond, OneMorePanel::kDiamonds);
    }
    // Sets hasSign from the new record, so another tap during the closing animation stops at the
    // check above.
    ShowInfo();
    AnimHelper::PanelOutAnim(0.3f, sceneObject(), "OutFinsh");
}

void SignPanel::BtnOnClickVideoReward() {
    PlayButtonClick();
    Analytics::SendDesignEvent(ids::SignAdClick);
    // In the Windows editor no video is asked for, and the click counts as one watched to the end.
    if (rewards::InWindowsEditor()) {
        OnVideoWatched(true);
        return;
    }
    rewards::AskForVideo(this);
}

void SignPanel::OnVideoWatched(bool complete) {
    if (!complete) return;
    DataManager* data = DataManager::Instance();
    // The answer may come after today's reward was taken another way (the panel closed as
    // a plain claim while the video ran); the day pays once.
    if (!data || data->userData.signDay == Today()) return;
    Analytics::SendDesignEvent(ids::SignAdEnd);
    Claim(addDiamond * 2);
    ShowInfo();
    AnimHelper::PanelOutAnim(0.3f, sceneObject(), "OutFinsh");
}

void SignPanel::BtnOnClickClose() {
    if (hasSign) {
        AnimHelper::PanelOutAnim(0.3f, sceneObject(), "OutFinsh");
        return;
    }
    // Closing without having claimed takes the plain reward, so the day is not lost.
    BtnOnClickReward();
}

void SignPanel::OutFinsh() {
    sceneObject()->SetActive(false);
}

}  // namespace lumen
