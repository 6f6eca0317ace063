/*
 * Runs the garage screen by polling: once the data has loaded, Update redraws the upgrade cards,
 * counters, timers and notice dots from the shared user data on each frame. The handlers therefore
 * only change and save that data, and the next frame shows the result. Pressing start sets
 * hasClickStart, which bars a second press while StartRoutine takes the fuel, hides the panel and
 * hands the level to the run. Offline pay is checked on load, on enable and on return from a
 * pause, and its cleared time stamp keeps one absence from being paid twice.
 */
#include "garage/main_panel.h"

#include <algorithm>
#include <span>
#include <string>

#include "data/data_manager.h"
#include "data/lan_text.h"
#include "data/record_clock.h"
#include "garage/car_shop_panel.h"
#include "garage/garage_links.h"
#include "garage/garage_widgets.h"
#include "garage/gas_exchange_panel.h"
#include "garage/offline_panel.h"
#include "garage/speed_x2_panel.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world/animation.h"
#include "rewards/get_coin_panel.h"
#include "rewards/top_tips.h"
#include "services/ad_manager.h"
#include "services/analytics.h"
#include "services/analytics_ids.h"
#include "services/sound_manager.h"
#include "toolkit/helper_format.h"
#include "toolkit/helper_utils.h"
#include "toolkit/ui_manager.h"

namespace lumen {

namespace {

constexpr int kProgressSlots = 5;
// From the tip's usual place (a third of the way down) to just under the fuel station's card.
constexpr float kTipBelowFuelStation = -590;

// In 64 bits: the stored 32-bit times are compared with a clock that may be past 2038.
std::int64_t NowSecond() {
    return record_clock::Now();
}

// A null text is skipped, so callers can pass an unset field or a failed ChildText lookup straight
// in.
void SetText(engine::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// The refreshers call this on each frame, so the active state is touched only when it really
// changes.
void SetShown(engine::SceneObject* obj, bool shown) {
    if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

// Gives null when the parent, the child or its Text is absent.
engine::Text* ChildText(engine::Component* parent, const char* name) {
    if (!parent) return nullptr;
    engine::Transform* child = parent->sceneObject()->transform()->Find(name);
    return child ? child->sceneObject()->GetComponent<engine::Text>() : nullptr;
}

// Whether a weighted pick over `weights` can land on `index`: some draw r in 0..Sum must
// pass every earlier running total and reach this one.
bool CanDraw(std::span<const int> weights, size_t index) {
    // An index outside the table can never be drawn, so a table with one entry, or none, is a
    // valid input.
    if (index >= weights.size()) return false;
    const long long total = Helper::Sum(weights);
    if (total < 0) return false;
    long long running = 0, highestBefore = -1;
    for (size_t i = 0; i < index; ++i) {
        running += weights[i];
        // The highest earlier total is kept, not the last one, because a negative weight could
        // make the running total fall again.
        highestBefore = std::max(highestBefore, running);
    }
    running += weights[index];
    // The draws that land here run from just above the highest earlier total up to this one. With
    // weights 30, 0, 70, index 1 would need 31..30 and is out, while index 2 gets 31..100. A zero
    // weight in first place can still be drawn, by r = 0 alone.
    return std::max(0LL, highestBefore + 1) <= std::min(total, running);
}

// What a card shows and what a purchase charges both come from this snapshot, so the two agree on
// price and top level.
struct UpgradeFacts {
    int level = 0;
    BigInteger price;
    bool atTop = false;  // raising it would buy the same row again
};

// The price function comes in as a member pointer, so the three upgrades share one rule for the
// top level.
UpgradeFacts FactsOf(const DataManager& data, int level,
                     BigInteger (DataManager::*price)(int) const) {
    UpgradeFacts facts;
    facts.level = level;
    facts.price = (data.*price)(level);
    const LevelUp* row = data.GetLevelUpById(level);
    // The last row is recognised by address, which needs GetLevelUpById to return a pointer into
    // levelUps and not to a copy. A level with no row counts as the top too, so nothing can be
    // bought there.
    facts.atTop = !row || row == &data.levelUps.back();
    return facts;
}

// `kind` as MainPanel::Upgrade orders them: rescue rate, capacity, income.
UpgradeFacts FactsOf(const DataManager& data, int kind) {
    // These numbers must stay in step with the Upgrade enum, which is cast to int on the way in.
    // The default branch takes any other value as income, so a new upgrade needs its own case here
    // and in EffectOf.
    const UserData& u = data.userData;
    switch (kind) {
        case 0:
            return FactsOf(data, u.rateLevel, &DataManager::GetRescueRateCost);
        case 1:
            return FactsOf(data, u.capacityLevel, &DataManager::GetCapacityCost);
        default:
            return FactsOf(data, u.hangUpLevel, &DataManager::GetHangUpCost);
    }
}

// "now → next", or only "now" once there is nothing left to buy.
std::string NowAndNext(const std::string& now, const std::string& next, bool atTop) {
    return atTop ? now : now + " \u2192 " + next;
}

// What the card's upgrade does at its level and after one more buy, in the player's terms.
std::string EffectOf(const DataManager& data, int kind, const UpgradeFacts& facts) {
    const LevelUp* now = data.GetLevelUpById(facts.level);
    const LevelUp* next = data.GetLevelUpById(facts.level + 1);
    // Without both rows there is nothing to compare, and the card's effect text becomes empty.
    if (!now || !next) return {};
    switch (kind) {
        case 0:
            return NowAndNext(std::to_string(now->rate), std::to_string(next->rate), facts.atTop);
        case 1: {
            // Capacity grows only every few levels: say at which level the next seat comes
            // rather than promise "2 → 2" for the price.
            const LevelUp* later = next;
            // With capacity 2 at levels 4 to 6 and 3 at level 7, a card at level 4 skips rows 5
            // and 6 and names level 7 with 3 passengers. The first match wins, so the rows have to
            // be in rising level order for this to be the nearest one.
            if (!facts.atTop && next->capacity <= now->capacity) {
                for (const LevelUp& row : data.levelUps) {
                    if (row.levelId > facts.level && row.capacity > now->capacity) {
                        later = &row;
                        break;
                    }
                }
            }
            if (later != next) {
                return "lv." + std::to_string(later->levelId) + ": " +
                       LanFormat("lan.upPassengers", std::to_string(later->capacity));
            }
            return LanFormat("lan.upPassengers",
                             NowAndNext(std::to_string(now->capacity),
                                        std::to_string(next->capacity), facts.atTop));
        }
        default:
            return LanFormat(
                "lan.upIncome",
                NowAndNext(Helper::FormatDecimal(data.GetHangUpRateAt(facts.level)),
                           Helper::FormatDecimal(data.GetHangUpRateAt(facts.level + 1)),
                           facts.atTop));
    }
}

// A bought card swells and settles back, so the purchase is felt where the finger is.
void PopCard(engine::Button* button) {
    if (!button) return;
    engine::SceneObject* card = button->sceneObject();
    constexpr const char* kPop = "buyPop";
    // A quick second purchase would otherwise leave two tweens pulling at the same scale. Stopping
    // by name ends only the earlier pop, and the card starts again from 1.15.
    engine::Tween::Stop(card, kPop);
    card->transform()->SetLocalScale({1.15f, 1.15f, 1});
    engine::TweenArgs args;
    args.time = 0.25f;
    args.ease = engine::EaseCurve::EaseOutBack;
    args.name = kPop;
    engine::Tween::ScaleTo(card, {1, 1, 1}, std::move(args));
}

}  // namespace

// --- Creation and data -------------------------------------------------------------------

void MainPanel::Awake() {
    ListenToData();
}

// Called from Awake, OnEnable and Start, because the data service may not exist yet at the earlier
// calls. Once subscribed, later calls do nothing.
void MainPanel::ListenToData() {
    // One handle stands for both subscriptions, as they are always made together. Without this
    // check each further call would subscribe again.
    if (dataLoaded_.connected()) return;
    DataManager* data = DataManager::Instance();
    if (!data) return;
    dataLoaded_ = data->EventDataLoadFish.Subscribe([this] { OnDataLoadFish(); });
    incomeTick_ = data->EventIncomeTick.Subscribe([this] { GenGoldUpdate(); });
}

void MainPanel::Start() {
    ListenToData();
    if (!Helper::IsIPhoneX()) return;
    for (const auto& ref : topTransList) {
        if (engine::RectTransform* rect = ref.get()) {
            engine::Vec2 offset = rect->offsetMax();
            // The drop is relative to the present offset: a top edge at 0 goes to -120, and a
            // second pass over the list would take it to -240.
            rect->SetOffsetMax({offset.x, offset.y - kNotchDrop});
        }
    }
}

// Fills the counters as soon as the data arrives and opens the panel to touches. The plain gold
// and fuel texts set here give way to the formatted ones at the next RefreshCounters.
void MainPanel::OnDataLoadFish() {
    DataManager* data = DataManager::Instance();
    const UserData& u = data->userData;
    SetText(goldText, u.gold.ToString());
    SetText(diamondText, std::to_string(u.diamond));
    SetText(gasText, std::to_string(u.gas));
    SetText(useGasText, "-" + std::to_string(data->baseConfig.useGas));
    DealOfflineTime();
    // StartRoutine sets these same three values the other way when a run takes over.
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->alpha = 1;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    InitProgress();
}

void MainPanel::OnEnable() {
    ListenToData();
    DataManager* data = DataManager::Instance();
    // The panel can be enabled before the data has loaded. OnDataLoadFish then makes the offline
    // check instead.
    if (!data || !data->init) return;
    DealOfflineTime();
    ShowGuide();
}

void MainPanel::OnApplicationPause(bool paused) {
    DataManager* data = DataManager::Instance();
    // Only the return to the game matters here; going into the pause changes nothing.
    if (paused || !data || !data->init) return;
    DealOfflineTime();
}

// --- Per frame ---------------------------------------------------------------------------

void MainPanel::Update() {
    DataManager* data = DataManager::Instance();
    // The refreshers below use the data service without checking it, so they rely on this guard.
    if (!data || !data->init) return;
    RefreshBottom();
    RefreshCounters();
    RefreshBoost();
    RefreshBuff();
    RefreshGasTime();
    RefreshGiftPoint();
    RefreshSignPoint();
    DealFlyGift();
    ResumeMusicWhenBack();
}

void MainPanel::ResumeMusicWhenBack() {
    // During the hand-over to a run hasClickStart is still set, which keeps the music from coming
    // back in the second before the panel hides.
    if (!musicMutedByStart_ || hasClickStart) return;
    // Too little fuel opens the fuel station over the garage: the garage is only back
    // once it has closed.
    const UIManager* ui = UIManager::Instance();
    const GasExchangePanel* exchange = ui ? ui->gasExchangePanel.get() : nullptr;
    if (exchange && exchange->sceneObject()->activeInHierarchy()) return;
    musicMutedByStart_ = false;
    SoundManager::ResumeMusic();
}

void MainPanel::RefreshBottom() {
    RefreshUpgrade(Upgrade::Rate, rateBtn);
    RefreshUpgrade(Upgrade::Capacity, capacityBtn);
    RefreshUpgrade(Upgrade::HangUp, hangUpBtn);
}

// The level is noted in its last...Lv field even when the button is missing; the rest needs the
// card.
void MainPanel::RefreshUpgrade(Upgrade upgrade, engine::Button* button) {
    const DataManager& data = *DataManager::Instance();
    const UpgradeFacts facts = FactsOf(data, static_cast<int>(upgrade));
    switch (upgrade) {
        case Upgrade::Rate:
            lastRateLv = facts.level;
            break;
        case Upgrade::Capacity:
            lastCapacityLv = facts.level;
            break;
        case Upgrade::HangUp:
            lastHangUpLv = facts.level;
            break;
    }
    if (!button) return;
    SetText(ChildText(button, "lv"), "lv." + std::to_string(facts.level));
    SetText(ChildText(button, "effect"), EffectOf(data, static_cast<int>(upgrade), facts));
    // At the last row an upgrade would charge for nothing: the card shows the top instead.
    SetText(ChildText(button, "cost"),
            facts.atTop ? data.GetLanByKey("lan.max") : Helper::FormatDecimal(facts.price));
    if (engine::Transform* coin = button->sceneObject()->transform()->Find("coin"))
        SetShown(coin->sceneObject(), !facts.atTop);
    // Worked out anew on each frame, so a card turns on by itself when income lifts the gold to
    // its price.
    button->interactable = !facts.atTop && data.userData.gold >= facts.price;
}

void MainPanel::RefreshCounters() {
    const DataManager& data = *DataManager::Instance();
    const UserData& u = data.userData;
    SetText(goldText, Helper::Format6(u.gold));
    SetText(diamondText, std::to_string(u.diamond));
    SetText(gasText, std::to_string(u.gas) + "/" + std::to_string(data.baseConfig.gasMax));
    SetText(goldRateText, Helper::FormatDecimal(data.GetHangUpRate()) + "/s");
}

void MainPanel::RefreshBoost() {
    UserData& u = DataManager::Instance()->userData;
    if (u.speedX2EndTime <= 0) {
        SetShown(speedGo, false);
        return;
    }
    // The stored time is widened before the subtraction, so the difference is taken in 64 bits.
    const std::int64_t remaining = std::int64_t{u.speedX2EndTime} - NowSecond();
    if (remaining <= 0) {
        u.speedX2EndTime = 0;  // the indicator goes on the next frame
        return;
    }
    SetShown(speedGo, true);
    SetText(speedTimeText, Helper::FormatTime(record_clock::Stamp(remaining)));
}

void MainPanel::RefreshBuff() {
    SetShown(buffGo, false);
    // The text is kept up to date although the indicator never shows.
    const DataManager& data = *DataManager::Instance();
    const int level = data.userData.curLvId;
    if (level <= 1) return;
    // The buff shown belongs to the level before the current one, which is why level 1 has none. A
    // buff of 150 reads "x150%"; 100 or less leaves the text as it was.
    const Level* previous = data.GetLevelByID(level - 1);
    if (previous && previous->buff > 100)
        SetText(buffText, "x" + std::to_string(previous->buff) + "%");
}

void MainPanel::RefreshGasTime() {
    const DataManager& data = *DataManager::Instance();
    const UserData& u = data.userData;
    engine::SceneObject* timer = gasTimeText ? gasTimeText->sceneObject() : nullptr;
    if (u.gas < data.baseConfig.gasMax) {
        // This is the time until the tank is full, not until the next unit. With gasTime 300, 7 of
        // 10 fuel and gasAddTime at 100, it is 300 * 3 - 100 = 800 seconds. The cast to double
        // comes first so that the product cannot overflow an int.
        const double left =
            static_cast<double>(data.baseConfig.gasTime) * (data.baseConfig.gasMax - u.gas) -
            u.gasAddTime;
        SetText(gasTimeText, Helper::FormatTime6(static_cast<int>(left)));
        SetShown(timer, true);
    } else {
        SetText(gasTimeText, "");
        SetShown(timer, false);
    }
}

void MainPanel::RefreshSignPoint() {
    engine::Transform* point = signBtn ? signBtn->transform()->Find("point") : nullptr;
    if (!point) return;
    const int today = Helper::CurrentTimeSpan().DayNumber();
    // The days are compared for being different, not later, so a clock set back to an earlier day
    // shows the dot as well.
    point->sceneObject()->SetActive(DataManager::Instance()->userData.signDay != today);
}

void MainPanel::RefreshGiftPoint() {
    if (!giftBtn) return;
    engine::Transform* point = giftBtn->transform()->Find("point");
    if (!point) return;
    AdManager* ads = AdManager::Instance();
    // The dot needs both a gift left and a rewarded video ready, so it can come and go as videos
    // load.
    const bool shown =
        DataManager::Instance()->userData.giftCount > 0 && ads && ads->HasRewardedVideo();
    SetShown(point->sceneObject(), shown);
}

void MainPanel::DealFlyGift() {
    // While a gift or its offer is up the timer stands still, so the wait for the next one starts
    // only after the flag is cleared.
    if (showFlyGift) return;
    flyTime += engine::Time::unscaledDeltaTime();
    const Base& base = DataManager::Instance()->baseConfig;
    // Two waiting times apply: flyDurTime1 until a flying gift has been got, flyDurTime2
    // afterwards.
    const int limit = garage_links::HasGotFlyGift() ? base.flyDurTime2 : base.flyDurTime1;
    if (flyTime <= static_cast<float>(limit)) return;
    // Reset before the prize check, so a table without a usable prize is looked at once per
    // interval and not on each frame.
    flyTime = 0;
    // A prize table that can draw neither gold (0) nor diamonds (1) would offer a video for
    // nothing: no gift flies then.
    if (!CanDraw(base.flyGiftRate, 0) && !CanDraw(base.flyGiftRate, 1)) return;
    showFlyGift = true;
    garage_links::LaunchFlyGift(*this);
}

// --- Income ------------------------------------------------------------------------------

void MainPanel::GenGoldUpdate() {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    // Unscaled time keeps the income at its real pace when the game's time scale changes.
    addCoinTime += engine::Time::unscaledDeltaTime();
    if (addCoinTime > kIncomeTickSeconds) {
        // The overshoot is dropped, not carried over: a tick reached at 10.02 seconds starts the
        // next one from 0.
        addCoinTime = 0;
        // The factor is the tick length in seconds, as GetHangUpRate is per second: a rate of 3
        // pays 30. It has to change together with kIncomeTickSeconds.
        const BigInteger amount = data->GetHangUpRate() * 10;
        if (sceneObject()->activeInHierarchy()) {
            // The icons start from the income ring, or from the middle of the panel when there is
            // no ring.
            const engine::Vec3 from =
                goldProgress ? goldProgress->transform()->position() : GetCenter();
            FlyToCounter(amount, GetCoinPanel::kGold, from, transform());
        } else {
            // A run is played: no icons to fly, the gold goes straight in.
            data->userData.gold += amount;
            data->Save(false);
        }
        return;
    }
    if (!goldProgress) return;
    // The ring fills in proportion to the wait: 2.5 of 10 seconds gives 0.25.
    if (engine::Transform* ring = goldProgress->transform()->Find("progress")) {
        if (auto* image = ring->sceneObject()->GetComponent<engine::Image>())
            image->fillAmount = addCoinTime / kIncomeTickSeconds;
    }
    if (engine::Transform* rate = goldProgress->transform()->Find("addRate")) {
        SetText(rate->sceneObject()->GetComponent<engine::Text>(),
                "+" + std::to_string(data->GetAllAddRate()) + "%");
    }
}

// --- Positions and returns ---------------------------------------------------------------

engine::Vec3 MainPanel::GetGoldVector3() const {
    // Without an icon the panel's own position stands in, so callers get a usable point either
    // way.
    return goldIcon ? goldIcon->transform()->position() : GetCenter();
}

engine::Vec3 MainPanel::GetDiamondVector() const {
    return diamondIcon ? diamondIcon->transform()->position() : GetCenter();
}

engine::Vec3 MainPanel::GetCenter() const {
    return transform()->position();
}

void MainPanel::AimFlyIns(GetCoinPanel& flyIn) const {
    // A missing icon gives a null counter here, unlike the getters above, which fall back to the
    // centre.
    flyIn.goldCounter = goldIcon ? goldIcon->transform() : nullptr;
    flyIn.diamondCounter = diamondIcon ? diamondIcon->transform() : nullptr;
    flyIn.home = transform();
}

// The run may have changed the current level, so the bar is laid out again, and the start button
// that OnClickTapToStart hid is shown.
void MainPanel::BackMainUI() {
    InitProgress();
    if (startBtn) SetShown(startBtn->sceneObject(), true);
}

void MainPanel::ShowGuide() {
    const UserData& u = DataManager::Instance()->userData;
    // The guide belongs to steps up to 2 and to level 2 only. DealOfflineTime asks for step 3, so
    // the two never apply at the same time.
    if (u.guideStep > 2 || garage_links::TutorialShown() || u.curLvId != 2) return;
    garage_links::ShowGuideStep(u.guideStep);
}

void MainPanel::DealOfflineTime() {
    DataManager* data = DataManager::Instance();
    UserData& u = data->userData;
    // Offline pay waits for guide step 3; at any other step the stamp is left untouched.
    if (u.guideStep != 3) return;
    UIManager* ui = UIManager::Instance();
    OfflinePanel* offline = ui ? ui->offlinePanel.get() : nullptr;
    BigInteger offer(0);
    const std::int64_t now = NowSecond();
    const std::int64_t away = now - u.offlineTime;
    // A stamp of 0 means no absence is pending. Without that test the whole clock value would
    // count as time away.
    if (u.offlineTime > 0 && away >= data->baseConfig.offlineTimeMin) {
        // A boost that ran out while the player was away must not double the pay for the
        // time after it ended; the garage would have cleared it on its next frame anyway.
        if (u.speedX2EndTime > 0 && now >= u.speedX2EndTime) u.speedX2EndTime = 0;
        // Time beyond the maximum is not paid: with a limit of 7200, an absence of 10000 seconds
        // at a rate of 3 gives 21600. An absence under offlineTimeMin pays nothing and keeps its
        // stamp.
        const long long paid = std::min<long long>(away, data->baseConfig.offlineTimeMax);
        offer = data->GetHangUpRate() * static_cast<long>(paid);
        // Saved with the cleared stamp, so a kill before the claim offers it again.
        data->unclaimedOffline += offer;
        u.offlineTime = 0;
        data->Save(false);
    }
    // An offer left open when the game was ended comes back whole.
    if (offline && !offline->offerOpen()) offer = data->unclaimedOffline;
    if (offline && offer > 0) offline->Show(offer);
}

// Sizes the bar by the number of small levels, 50 units each, with the level numbers 30 units
// beyond its ends. For 4 of them, slots 1 to 4 show, the bar is 200 wide, its background 320, and
// the numbers sit at -130 and 130.
void MainPanel::InitProgress() {
    DataManager* data = DataManager::Instance();
    const Level* level = data ? data->GetLevelByID(data->userData.curLvId) : nullptr;
    // An unknown level leaves the bar as it stands.
    if (!level) return;
    const int n = static_cast<int>(level->smalllevel.size());
    if (engine::Transform* root = progressRoot.get()) {
        for (int slot = 1; slot <= kProgressSlots; ++slot) {
            engine::Transform* t = root->Find(std::to_string(slot));
            if (!t) continue;
            SetShown(t->sceneObject(), slot <= n);
            if (engine::Transform* fill = t->Find("progress")) {
                if (auto* image = fill->sceneObject()->GetComponent<engine::Image>())
                    image->fillAmount = 0;
            }
        }
        if (engine::RectTransform* rect = root->AsRect())
            rect->SetSizeDelta({static_cast<float>(n * 50), 40});
    }
    if (engine::Image* bg = progressBG.get())
        bg->rectTransform()->SetSizeDelta({static_cast<float>(n * 50 + 120), 66});
    const int id = data->userData.curLvId;
    if (engine::Text* text = curLv.get()) {
        text->text = std::to_string(id);
        text->transform()->SetLocalPosition({-25.0f * n - 30, 0, 0});
    }
    if (engine::Text* text = nextLv.get()) {
        text->text = std::to_string(id + 1);
        text->transform()->SetLocalPosition({25.0f * n + 30, 0, 0});
    }
}

// --- Buttons -----------------------------------------------------------------------------

void MainPanel::BtnOnClickCarShop() {
    PlayButtonClick();
    // A panel that is not registered is skipped, so the press then gives only its click feedback.
    // The next two handlers do the same.
    if (CarShopPanel* shop = UIManager::Instance()->carShopPanel.get()) shop->Show(false);
}

void MainPanel::BtnOnClickSpeedX2() {
    PlayButtonClick();
    if (SpeedX2Panel* panel = UIManager::Instance()->speedX2Panel.get()) panel->Show();
}

void MainPanel::BtnOnClickGasAdd() {
    PlayButtonClick();
    if (GasExchangePanel* panel = UIManager::Instance()->gasExchangePanel.get()) panel->Show();
}

void MainPanel::BtnOnClickSign() {
    PlayButtonClick();
    garage_links::ShowSignPanel();
}

void MainPanel::BtnOnClickSetting() {
    PlayButtonClick();
    garage_links::ShowSettingPanel();
}

void MainPanel::BtnOnClickShop() {
    PlayButtonClick();
    garage_links::ShowShopPanel();
}

void MainPanel::BtnOnClickGift() {
    PlayButtonClick();
    garage_links::ShowGiftPanel();
}

void MainPanel::OnClickRescueRate() {
    BuyUpgrade(Upgrade::Rate);
}

void MainPanel::OnClickCapacity() {
    BuyUpgrade(Upgrade::Capacity);
}

void MainPanel::OnClickHangUp() {
    BuyUpgrade(Upgrade::HangUp);
}

void MainPanel::BuyUpgrade(Upgrade upgrade) {
    PlayButtonClick();
    DataManager* data = DataManager::Instance();
    if (!data || !data->init) return;
    // Taken before the level goes up, so the price is the one for the present level, as the card
    // shows it.
    const UpgradeFacts facts = FactsOf(*data, static_cast<int>(upgrade));
    UserData& u = data->userData;
    // Checked again at the press, because the button's state dates from the last refresh and the
    // gold may have changed since.
    if (facts.atTop || u.gold < facts.price) return;
    u.gold -= facts.price;
    switch (upgrade) {
        case Upgrade::Rate:
            ++u.rateLevel;
            break;
        case Upgrade::Capacity:
            ++u.capacityLevel;
            break;
        case Upgrade::HangUp:
            ++u.hangUpLevel;
            break;
    }
    // Saved only after both the gold and the level have changed, so the save cannot hold one
    // without the other.
    data->Save(false);
    SoundManager::PlaySound(AudioTypes::LevelUp);
    PopCard(upgrade == Upgrade::Rate       ? rateBtn.get()
            : upgrade == Upgrade::Capacity ? capacityBtn.get()
                                           : hangUpBtn.get());
}

void MainPanel::OnClickTapToStart() {
    DataManager* data = DataManager::Instance();
    // A second press during the hand-over would start another StartRoutine and take the fuel
    // twice.
    if (!data || !data->init || hasClickStart) return;
    PlayButtonClick();
    UIManager* ui = UIManager::Instance();
    // Fuel is only checked here; StartRoutine takes it half a second later. Having exactly useGas
    // is enough to start.
    if (data->userData.gas < data->baseConfig.useGas) {
        if (GasExchangePanel* exchange = ui->gasExchangePanel.get()) exchange->Show();
        // Below the fuel station's card, so its title and close button stay clear.
        if (TopTips* tips = ui->topTips.get())
            tips->ShowTips(data->GetLanByKey("lan.nomoreGas"), kTipBelowFuelStation);
    } else {
        hasClickStart = true;
        if (flyGasAnim) {
            if (auto* anim = flyGasAnim->GetComponent<engine::Animation>()) {
                // Stopped first so that the clip plays from its beginning even if an earlier play
                // has not ended.
                anim->Stop();
                anim->Play("FlyGas");
            }
        }
        StartCoroutine(StartRoutine());
        if (startBtn) SetShown(startBtn->sceneObject(), false);
        // The run is on its way: a panel opened now would stay open over it.
        if (auto* group = GetComponent<engine::CanvasGroup>()) group->interactable = false;
    }
    // Both branches mute the music, even when only the fuel station opens. The flag tells
    // ResumeMusicWhenBack that there is a mute to undo.
    SoundManager::PauseMusic();
    musicMutedByStart_ = true;
}

// Runs the hand-over in two half-second steps: the fuel goes down after the first, and after the
// second it is reported and saved, the panel hides and the run starts. The order matters, since
// hasClickStart must stay set until the end.
engine::Routine MainPanel::StartRoutine() {
    co_await engine::WaitForSeconds(0.5f);
    DataManager* data = DataManager::Instance();
    // Kept in a local so that the amount reported after the second wait is the amount taken here.
    const int useGas = data->baseConfig.useGas;
    data->userData.gas -= useGas;

    co_await engine::WaitForSeconds(0.5f);
    // Fetched again because the wait gives other code time to run in between.
    data = DataManager::Instance();
    Analytics::SendResourceEvent(ResourceFlow::Sink, analytics_ids::Gas, static_cast<float>(useGas),
                                 analytics_ids::ItemLevel, analytics_ids::ItemLevel);
    data->Save(false);
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    // This stops the routine too; its body still runs to the end, as the hand-over needs.
    sceneObject()->SetActive(false);

    const UserData& u = data->userData;
    Analytics::SendDesignEvent(analytics_ids::RaceStart);
    Analytics::SendProgressionEvent(ProgressionStatus::Start, analytics_ids::Level(u.curLvId));
    Analytics::SendDesignEvent(analytics_ids::UseCarStart(u.curSelectCar));

    // The run gets the level's id and its number of small levels. If the level is not found, no
    // run is started, though the fuel has been spent and the panel hidden by then.
    if (const Level* level = data->GetLevelByID(u.curLvId))
        garage_links::StartRun(level->id, static_cast<int>(level->smalllevel.size()));
    // Cleared last: from here on a new start is accepted, and Update may bring the music back once
    // the garage is active again.
    hasClickStart = false;
}

}  // namespace lumen
