// The garage screen as a player meets it: the income tick, the upgrade cards, the start
// button, offline earnings on the next start, the level bar, the boost timer and the
// flying-gift timer.

#include <gtest/gtest.h>

#include "toolkit/helper_utils.h"

#include <algorithm>
#include <map>

#include "garage_world.h"
#include "platform/audio/audio_source.h"
#include "platform/world/animation.h"

namespace lumen::test {
namespace {

using engine::BigInteger;

constexpr const char* kGarage = "Canvas/MainPanel";

TEST(GarageIncome, PaysTenSecondsOfIncomeOnlyAfterMoreThanTenSeconds) {
    GarageWorld w;
    w.Load();
    const BigInteger rate = w.data->GetHangUpRate();
    ASSERT_GT(rate, 0);
    GetCoinPanel* flyIn = w.ui->getCoinPanel.get();

    // During a run the garage is hidden: the gold goes straight in and is saved.
    w.garage->sceneObject()->SetActive(false);
    // The counter is zeroed so the ticks can be timed from here: nothing at 9.9 s, and at 10.1 s a
    // payment of rate * 10, the income of ten whole seconds without the extra tenth.
    w.garage->addCoinTime = 0;
    const BigInteger before = w.record().gold;
    w.harness.Step(9.9f);
    EXPECT_EQ(w.record().gold, before);
    w.harness.Step(0.2f);
    EXPECT_EQ(w.record().gold, before + rate * 10);
    EXPECT_EQ(w.Stored().gold, before + rate * 10);
    EXPECT_EQ(flyIn->runningCount(), 0u);

    // Shown, the coins fly to the counter, which credits them a second later.
    w.garage->sceneObject()->SetActive(true);
    w.garage->addCoinTime = 0;
    w.harness.Step(5);
    engine::Image* ring = engine::SceneObject::Find("Canvas/MainPanel/top/goldProgress/progress")
                              ->GetComponent<engine::Image>();
    // Half of the ten seconds have gone, so the ring is half full; the margin allows for the time
    // moving in frames.
    EXPECT_NEAR(ring->fillAmount, 0.5f, 0.02f);
    EXPECT_EQ(w.TextAt("Canvas/MainPanel/top/goldProgress/addRate")->text,
              "+" + std::to_string(w.data->GetAllAddRate()) + "%");
    const BigInteger shown = w.record().gold;
    w.harness.Step(5.1f);
    // 10.1 s in all: the payment has been handed to the fly-in, and the record stays as it was
    // until the coins land.
    EXPECT_EQ(flyIn->runningCount(), 1u);
    EXPECT_EQ(w.record().gold, shown);
    w.harness.Step(1.05f);
    EXPECT_EQ(w.record().gold, shown + rate * 10);
}

TEST(GarageLayout, OnANotchedScreenTheTopBlockMovesDownAndTheBottomStays) {
    // The figures outlive the loop because the two layouts are compared with each other, while the
    // worlds that give them have to live one after the other.
    float plainGap = 0, notchedGap = 0, plainStart = 0, notchedStart = 0;
    for (bool notched : {false, true}) {
        // The same canvas width (1080 pixels) on a 16:9 screen and on a notched 19.5:9 one.
        GarageWorld w(nullptr, GarageNoon(),
                      notched ? engine::Vec2{1080, 2340} : engine::Vec2{1080, 1920});
        w.Load();
        engine::Canvas* canvas =
            engine::SceneObject::Find("Canvas")->GetComponent<engine::Canvas>();
        // Corners come in screen pixels with y growing upwards; dividing by the scale turns them
        // into canvas units, the units of `kNotchDrop`. Corner 1 serves as the top of the pill and
        // corner 0 as the bottom of the button.
        const float scale = canvas->scaleFactor;
        engine::Vec3 pill[4], start[4];
        engine::SceneObject::Find("Canvas/MainPanel/top/goldPill")
            ->rectTransform()
            ->GetWorldCorners(pill);
        engine::SceneObject::Find("Canvas/MainPanel/startBtn")
            ->rectTransform()
            ->GetWorldCorners(start);
        const float screenTop = notched ? 2340.0f : 1920.0f;
        (notched ? notchedGap : plainGap) = (screenTop - pill[1].y) / scale;
        (notched ? notchedStart : plainStart) = start[0].y / scale;
    }
    // The pill is measured from the top edge of the screen, so a taller screen alone does not
    // change its gap and the difference is the drop itself. The button is measured from the bottom
    // edge.
    EXPECT_NEAR(notchedGap - plainGap, MainPanel::kNotchDrop, 0.5f);
    EXPECT_NEAR(notchedStart, plainStart, 0.5f);
}

TEST(GarageCounters, UseTheShortGoldFormsAndTheFuelOfTheMaximum) {
    GarageWorld w;
    w.Load();
    w.record().gold = BigInteger(123456789);
    w.record().gas = 3;
    w.harness.StepFrames(1);
    // The short form counts in thousands and drops the rest: 123456789 reads as 123 456K, where
    // rounding would give 123 457K.
    EXPECT_EQ(w.TextAt("Canvas/MainPanel/top/goldPill/value")->text, "123 456K");
    EXPECT_EQ(w.TextAt("Canvas/MainPanel/top/gasPill/value")->text,
              "3/" + std::to_string(w.base().gasMax));
    EXPECT_EQ(w.TextAt("Canvas/MainPanel/top/goldRate/goldRateText")->text,
              Helper::FormatDecimal(w.data->GetHangUpRate()) + "/s");
    // Fuel below the maximum shows the time until it is full.
    EXPECT_TRUE(w.Shown("Canvas/MainPanel/top/gasTimeText"));
    w.record().gas = w.base().gasMax;
    w.harness.StepFrames(1);
    EXPECT_FALSE(w.Shown("Canvas/MainPanel/top/gasTimeText"));
}

// One upgrade card: its button, where the record keeps its level and how the data service prices
// it. Member pointers let one test body buy all three.
struct UpgradeCase {
    const char* button;
    int UserData::*level;
    // Takes the level the player has now and gives the price of going to the next.
    BigInteger (DataManager::*price)(int) const;
};

const UpgradeCase kUpgrades[] = {
    {"rateBtn", &UserData::rateLevel, &DataManager::GetRescueRateCost},
    {"capacityBtn", &UserData::capacityLevel, &DataManager::GetCapacityCost},
    {"hangUpBtn", &UserData::hangUpLevel, &DataManager::GetHangUpCost},
};

TEST(GarageUpgrades, ABuyTakesThePriceAndRaisesTheLevelOnlyWhenGoldSuffices) {
    for (const UpgradeCase& c : kUpgrades) {
        SCOPED_TRACE(c.button);
        GarageWorld w;
        w.Load();
        const std::string path = std::string("Canvas/MainPanel/bottom/") + c.button;
        const int level = w.record().*c.level;
        const BigInteger price = (w.data->*c.price)(level);
        EXPECT_EQ(w.TextAt(path + "/lv")->text, "lv." + std::to_string(level));
        EXPECT_EQ(w.TextAt(path + "/cost")->text, Helper::FormatDecimal(price));

        // One coin short. The button's state is refreshed by the panel's frame, not by the write
        // to the record, hence the frame before the check.
        w.record().gold = price - 1;
        w.harness.StepFrames(1);
        EXPECT_FALSE(w.ButtonAt(path)->interactable);
        EXPECT_FALSE(w.harness.Click(path));
        EXPECT_EQ(w.record().*c.level, level);
        EXPECT_EQ(w.record().gold, price - 1);

        // The 7 left over show that exactly the price was taken, and the stored record has to
        // agree without waiting for an autosave.
        w.record().gold = price + 7;
        w.harness.StepFrames(1);
        ASSERT_TRUE(w.harness.Click(path));
        EXPECT_EQ(w.record().*c.level, level + 1);
        EXPECT_EQ(w.record().gold, 7);
        EXPECT_EQ(w.Stored().*c.level, level + 1);
        EXPECT_EQ(w.Stored().gold, 7);
        EXPECT_EQ(w.TextAt(path + "/lv")->text, "lv." + std::to_string(level + 1));
    }
}

TEST(GarageUpgrades, EachCardShowsItsEffectNowAndAfterTheBuyAndABuyPopsTheCard) {
    GarageWorld w;
    w.Load();
    const std::string cards = "Canvas/MainPanel/bottom/";
    // A reference into this world's own tables, so the figures written here are what the cards
    // read. Row 0 is level 1.
    auto& rows = w.data->levelUps;
    rows[0].rate = 10, rows[1].rate = 15;
    rows[0].capacity = 2, rows[1].capacity = 3;
    rows[0].hangUp = BigInteger(5), rows[1].hangUp = BigInteger(7);
    w.record().rateLevel = w.record().capacityLevel = w.record().hangUpLevel = 1;
    w.harness.StepFrames(1);
    EXPECT_EQ(w.TextAt(cards + "rateBtn/effect")->text, "10 \u2192 15");
    EXPECT_EQ(w.TextAt(cards + "capacityBtn/effect")->text, "2 \u2192 3 passengers");
    // A buy that adds no seat yet names the level of the next one.
    rows[1].capacity = 2, rows[2].capacity = 4;
    // Level 2 still gives 2 seats, so the card looks on to the first level that gives more: row 2,
    // shown as level 3 with 4 seats.
    w.harness.StepFrames(1);
    EXPECT_EQ(w.TextAt(cards + "capacityBtn/effect")->text, "lv.3: 4 passengers");
    // Put back for the purchase below, which goes to level 2 and expects the card to begin with 3.
    rows[1].capacity = 3;
    // The income figure carries today's bonuses, as the garage's own rate does.
    const BigInteger now = w.data->GetHangUpRate();
    const BigInteger next = w.data->GetHangUpRateAt(2);
    EXPECT_GT(next, now);
    EXPECT_EQ(w.TextAt(cards + "hangUpBtn/effect")->text,
              Helper::FormatDecimal(now) + " \u2192 " + Helper::FormatDecimal(next) + " /s");

    w.record().gold = w.data->GetCapacityCost(1);
    w.harness.StepFrames(1);
    ASSERT_TRUE(w.harness.Click(cards + "capacityBtn"));
    engine::Transform* card = w.ButtonAt(cards + "capacityBtn")->sceneObject()->transform();
    EXPECT_GT(card->localScale().x, 1.05f);  // swells at the buy
    w.harness.Step(0.4f);
    EXPECT_FLOAT_EQ(card->localScale().x, 1);
    EXPECT_EQ(w.TextAt(cards + "capacityBtn/effect")->text.substr(0, 1), "3");

    // At the top only what it gives is left.
    w.record().rateLevel = rows.back().levelId;
    w.harness.StepFrames(1);
    EXPECT_EQ(w.TextAt(cards + "rateBtn/effect")->text, std::to_string(rows.back().rate));
}

TEST(GarageUpgrades, AtTheLastRowTheCardShowsTheTopAndTakesNoPresses) {
    GarageWorld w;
    w.Load();
    const int top = w.data->levelUps.back().levelId;
    w.record().rateLevel = top;
    w.record().capacityLevel = top - 1;
    // So much gold that the price cannot be what keeps the button dead; what is left is the level.
    w.record().gold = BigInteger::Pow(10, 60);
    w.harness.StepFrames(1);
    EXPECT_FALSE(w.ButtonAt("Canvas/MainPanel/bottom/rateBtn")->interactable);
    EXPECT_EQ(w.TextAt("Canvas/MainPanel/bottom/rateBtn/cost")->text,
              w.data->GetLanByKey("lan.max"));
    // Goes round the dead button to the handler, which has to refuse by itself: no level past the
    // last row, no gold taken.
    w.garage->OnClickRescueRate();
    EXPECT_EQ(w.record().rateLevel, top);
    EXPECT_EQ(w.record().gold, BigInteger::Pow(10, 60));

    // One below the top is still for sale, and buying it reaches the top.
    ASSERT_TRUE(w.harness.Click("Canvas/MainPanel/bottom/capacityBtn"));
    EXPECT_EQ(w.record().capacityLevel, top);
    EXPECT_FALSE(w.ButtonAt("Canvas/MainPanel/bottom/capacityBtn")->interactable);
}

TEST(GarageStart, ADoubleTapStartsOneRunAndTheFuelGoesHalfASecondLater) {
    GarageWorld w;
    w.Load();
    const int gas = w.record().gas;
    ASSERT_GE(gas, w.base().useGas);
    ASSERT_TRUE(w.harness.Click("Canvas/MainPanel/startBtn"));
    // A click would no longer find the button, so the handler is called straight to show that a
    // second press does nothing.
    w.garage->OnClickTapToStart();  // the second tap of a double tap
    EXPECT_FALSE(w.Shown("Canvas/MainPanel/startBtn"));
    // Nothing else of the garage opens while the run is on its way.
    EXPECT_FALSE(w.harness.Click("Canvas/MainPanel/top/carShopBtn"));
    EXPECT_FALSE(w.Shown("Canvas/CarShopPanel"));
    EXPECT_EQ(w.record().gas, gas);
    // 0.4 s after the press the fuel is untouched; at 0.6 s it is gone while the garage is still
    // on the screen, and by 1.1 s the garage is hidden too.
    w.harness.Step(0.4f);
    EXPECT_EQ(w.record().gas, gas);
    w.harness.Step(0.2f);
    EXPECT_EQ(w.record().gas, gas - w.base().useGas);
    EXPECT_TRUE(w.Shown(kGarage));

    w.harness.Step(0.5f);
    EXPECT_FALSE(w.Shown(kGarage));
    auto* group = w.garage->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FALSE(w.garage->hasClickStart);
    EXPECT_EQ(w.record().gas, gas - w.base().useGas);
    EXPECT_EQ(w.Stored().gas, gas - w.base().useGas);
    const auto ids = w.analytics.DesignIds();
    // Counting rather than finding matters: a second start from the double tap would show here as
    // 2.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "RaceStart"), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "UseCar1:Start"), 1);

    // The run's end brings the garage back with its start button.
    w.garage->sceneObject()->SetActive(true);
    w.garage->BackMainUI();
    EXPECT_TRUE(w.Shown("Canvas/MainPanel/startBtn"));
}

TEST(GarageStart, TooLittleFuelOpensTheExchangeWithItsTipAndMutesTheMusic) {
    GarageWorld w;
    w.Load();
    SoundManager::PlayMusic();
    SoundObject* music = SoundManager::musicObject.get();
    ASSERT_NE(music, nullptr);
    w.record().gas = w.base().useGas - 1;
    ASSERT_TRUE(w.harness.Click("Canvas/MainPanel/startBtn"));
    EXPECT_TRUE(w.Shown("Canvas/GasExchangePanel"));
    engine::Transform* tips = w.ui->topTips->transform();
    ASSERT_EQ(tips->childCount(), 1);
    EXPECT_EQ(tips->GetChild(0)->Find("Text")->sceneObject()->GetComponent<engine::Text>()->text,
              w.data->GetLanByKey("lan.nomoreGas"));
    EXPECT_EQ(music->source()->volume, 0);

    // Past the 1.1 s by which a real start has hidden the garage, so the garage still being up
    // shows that no start was under way.
    w.harness.Step(1.2f);
    EXPECT_TRUE(w.Shown(kGarage));
    EXPECT_TRUE(w.Shown("Canvas/MainPanel/startBtn"));
    EXPECT_EQ(w.record().gas, w.base().useGas - 1);
    EXPECT_FALSE(w.garage->hasClickStart);
    EXPECT_EQ(music->source()->volume, 0) << "the fuel station is still open";

    ASSERT_TRUE(w.harness.Click("Canvas/GasExchangePanel/root/closeBtn"));
    w.harness.Step(0.1f);
    EXPECT_FLOAT_EQ(music->source()->volume, SoundManager::kMusicVolume);
}

TEST(GarageStart, TheMusicComesBackWithTheGarageAfterARun) {
    GarageWorld w;
    w.Load();
    SoundManager::PlayMusic();
    SoundObject* music = SoundManager::musicObject.get();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(w.harness.Click("Canvas/MainPanel/startBtn"));
    w.harness.Step(1.2f);
    ASSERT_FALSE(w.Shown(kGarage));
    EXPECT_EQ(music->source()->volume, 0);

    w.ui->BackHome(false);
    w.harness.Step(0.1f);
    ASSERT_TRUE(w.Shown(kGarage));
    EXPECT_FLOAT_EQ(music->source()->volume, SoundManager::kMusicVolume);

    // Switched off in the settings, it stays off.
    SoundManager::SetMusicDisabled(true);
    // The same round again: the return that lifted the mute a moment ago now has to respect the
    // setting.
    ASSERT_TRUE(w.harness.Click("Canvas/MainPanel/startBtn"));
    w.harness.Step(1.2f);
    w.ui->BackHome(false);
    w.harness.Step(0.1f);
    EXPECT_EQ(music->source()->volume, 0);
}

// A first start that leaves the record stamped at `away` seconds before the second start.
struct OfflineCase {
    const char* name;
    int away;
    // 3 counts as past the tutorial, 2 as still in it, which is when time away is not paid.
    int guideStep;
    bool paid;
};

TEST(GarageOffline, TheNextStartPaysTheTimeAwayFromTheMinimumUpToTheMaximum) {
    // Declared outside the worlds so it outlives them: the store is what carries the record from
    // one start to the next.
    engine::Prefs prefs;
    int minimum = 0, maximum = 0;
    {
        GarageWorld first(&prefs);
        first.Load();
        minimum = first.base().offlineTimeMin;
        maximum = first.base().offlineTimeMax;
    }
    // Otherwise the ten-second case would reach the minimum and its expectation of no pay would be
    // wrong.
    ASSERT_GT(minimum, 10);
    // The minimum itself is paid in full, and an absence 5000 s over the maximum is paid as the
    // maximum. With a maximum of 7200 s, say, 12200 s away pay for 7200.
    const OfflineCase cases[] = {
        {"ten seconds", 10, 3, false},
        {"the minimum", minimum, 3, true},
        {"past the maximum", maximum + 5000, 3, true},
        {"during the tutorial", minimum + 100, 2, false},
    };
    for (const OfflineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double start = GarageNoon();
        int stamp = 0;
        {
            GarageWorld first(&prefs, start);
            first.Load();
            first.record().guideStep = c.guideStep;
            first.record().offlineTime = first.now();
            first.data->unclaimedOffline = 0;  // the last case's offer, never taken
            first.data->Save(false);
            stamp = first.record().offlineTime;
        }
        GarageWorld second(&prefs, start + c.away);
        second.Load();
        OfflinePanel* panel = second.ui->offlinePanel.get();
        EXPECT_EQ(second.Shown("Canvas/OfflinePanel"), c.paid);
        if (c.paid) {
            const int paidFor = std::min(c.away, maximum);
            EXPECT_EQ(panel->offlineGold, second.data->GetHangUpRate() * paidFor);
            EXPECT_EQ(second.TextAt("Canvas/OfflinePanel/root/amount/goldText")->text,
                      "+" + Helper::Format6(panel->offlineGold));
            // Paid once: the stamp moved on to this start.
            EXPECT_EQ(second.Stored().offlineTime, second.now());
        } else {
            // An unpaid start leaves the stamp where it was, so a short absence is not used up by
            // looking in.
            EXPECT_EQ(second.record().offlineTime, stamp);
        }
    }
}

// Phones end a game by pausing it, then killing it: the offer must outlive that.
TEST(GarageOffline, AnOfferLeftOpenByAKillIsOfferedAgainAndPaidOnce) {
    engine::Prefs prefs;
    const double start = GarageNoon();
    const int away = 2 * 3600;
    {
        GarageWorld first(&prefs, start);
        first.Load();
        first.record().guideStep = 3;
        first.record().offlineTime = first.now();
        first.data->Save(false);
    }
    BigInteger offered, goldBefore;
    {
        GarageWorld second(&prefs, start + away);
        second.Load();
        ASSERT_TRUE(second.Shown("Canvas/OfflinePanel"));
        offered = second.ui->offlinePanel->offlineGold;
        ASSERT_GT(offered, 0);
        // Time passes on the screen while the offer is open, and a save during it must keep the
        // unclaimed amount along with the record.
        second.harness.Step(40);  // an autosave with the panel still open
        // A pause, then the end of the scope without `Quit`: quitting would have credited the
        // offer, which is what this test must avoid.
        second.engine().SetPaused(true);
    }  // killed: no quit
    {
        GarageWorld third(&prefs, start + away + 60);
        third.Load();
        ASSERT_TRUE(third.Shown("Canvas/OfflinePanel"));
        // The same sum as before: the extra minute is not added, and the offer is not worked out
        // anew from the stamp.
        EXPECT_EQ(third.ui->offlinePanel->offlineGold, offered);
        // Taken from the third start, as the 40 s of the second may have earned income too.
        goldBefore = third.record().gold;
        ASSERT_TRUE(third.harness.Click("Canvas/OfflinePanel/root/claimBtn"));
        // Checked with no step after the claim: the gold must be in the store before the coins
        // have landed, as the world ends here.
        EXPECT_EQ(third.Stored().gold, goldBefore + offered);
    }  // killed again, right after the claim
    GarageWorld fourth(&prefs, start + away + 120);
    fourth.Load();
    EXPECT_FALSE(fourth.Shown("Canvas/OfflinePanel"));
    EXPECT_EQ(fourth.record().gold, goldBefore + offered);
}

TEST(GarageOffline, ABoostThatEndedWhileAwayDoesNotDoubleThePay) {
    engine::Prefs prefs;
    const int away = 3000;
    {
        GarageWorld first(&prefs);
        first.Load();
        first.record().guideStep = 3;
        first.record().offlineTime = first.now();
        // The boost covers the first 60 of the 3000 s away. By the second start it is cleared, and
        // the whole time is paid at the rate without it: rate * 3000.
        first.record().speedX2EndTime = first.now() + 60;
        first.data->Save(false);
    }
    GarageWorld second(&prefs, GarageNoon() + away);
    second.Load();
    EXPECT_EQ(second.record().speedX2EndTime, 0);
    EXPECT_EQ(second.ui->offlinePanel->offlineGold, second.data->GetHangUpRate() * away);
}

TEST(GarageLevelBar, EachLevelShowsOneSlotPerSegmentOnABarSizedToThem) {
    GarageWorld w;
    w.Load();
    // `emplace` keeps the first entry for a key, so each segment count is tried once, on the first
    // level that has it.
    std::map<int, int> levelOfSize;  // segments -> a level with that many
    for (const Level& level : w.data->levels)
        levelOfSize.emplace(static_cast<int>(level.smalllevel.size()), level.id);
    ASSERT_FALSE(levelOfSize.empty());
    for (const auto& [n, id] : levelOfSize) {
        SCOPED_TRACE(n);
        ASSERT_LE(n, 5);
        w.record().curLvId = id;
        w.garage->InitProgress();
        for (int slot = 1; slot <= 5; ++slot)
            EXPECT_EQ(
                w.Shown("Canvas/MainPanel/top/progressBG/progressRoot/" + std::to_string(slot)),
                slot <= n);
        // Sizes grow by 50 per segment: with 3, the row of slots is 150 wide and the background
        // 270. The level numbers sit 30 beyond the row's ends, at -105 and 105.
        EXPECT_EQ(w.garage->progressBG->rectTransform()->sizeDelta(),
                  (engine::Vec2{n * 50.0f + 120, 66}));
        EXPECT_EQ(w.garage->progressRoot->AsRect()->sizeDelta(), (engine::Vec2{n * 50.0f, 40}));
        EXPECT_EQ(w.garage->curLv->transform()->localPosition(),
                  (engine::Vec3{-25.0f * n - 30, 0, 0}));
        EXPECT_EQ(w.garage->nextLv->transform()->localPosition(),
                  (engine::Vec3{25.0f * n + 30, 0, 0}));
        EXPECT_EQ(w.garage->curLv->text, std::to_string(id));
        EXPECT_EQ(w.garage->nextLv->text, std::to_string(id + 1));
    }
}

TEST(GarageBoost, TheTimerShowsWhatIsLeftAndTheBoostEndsWhenItRunsOut) {
    GarageWorld w;
    w.Load();
    w.record().speedX2EndTime = w.now() + 65;
    w.harness.StepFrames(1);
    EXPECT_TRUE(w.Shown("Canvas/MainPanel/top/speedGo"));
    EXPECT_EQ(w.garage->speedTimeText->text, Helper::FormatTime(65));
    w.record().speedX2EndTime = w.now() + 1;
    w.harness.Step(1.1f);
    EXPECT_EQ(w.record().speedX2EndTime, 0);
    w.harness.StepFrames(1);
    EXPECT_FALSE(w.Shown("Canvas/MainPanel/top/speedGo"));
}

TEST(GarageGiftNotice, TheDotShowsWhileGiftsAreLeftAndAVideoIsReady) {
    GarageWorld w;
    w.Load();
    const char* dot = "Canvas/MainPanel/top/giftBtn/point";
    // The world starts with no video available, so the gifts left are not enough alone to light
    // the dot.
    EXPECT_FALSE(w.Shown(dot));
    w.VideoReady();
    EXPECT_TRUE(w.Shown(dot));
    w.record().giftCount = 0;
    w.harness.StepFrames(1);
    EXPECT_FALSE(w.Shown(dot));
}

TEST(GarageDailyNotice, TheDotShowsUntilTodaysRewardIsClaimed) {
    GarageWorld w;
    w.Load();
    const char* dot = "Canvas/MainPanel/top/signBtn/point";
    w.harness.StepFrames(1);
    EXPECT_TRUE(w.Shown(dot)) << "a new player has a reward waiting";
    // The dot goes by day numbers: a `signDay` equal to today's is claimed, one lower is due
    // again.
    w.record().signDay = Helper::CurrentTimeSpan().DayNumber();  // as the sign-in's claim sets it
    w.harness.StepFrames(1);
    EXPECT_FALSE(w.Shown(dot));
    --w.record().signDay;  // claimed yesterday: today's waits again
    w.harness.StepFrames(1);
    EXPECT_TRUE(w.Shown(dot));
}

struct FlyGiftCase {
    const char* name;
    // Empty in the first case means the shipped table is kept, while in the second an empty table
    // is put in; the loop tells them apart by index.
    std::vector<int> weights;
    bool launched;
};

TEST(GarageFlyingGift, AGiftFliesAfterTheWaitOnlyWhenItsPrizeTableCanDrawAPrize) {
    // What decides is whether the weights leave something to draw from: none at all, or -3 and -4
    // with a sum of -7, launch nothing, while 0, 0 and 5 add up to 5 and do launch.
    const FlyGiftCase cases[] = {
        {"the shipped weights", {}, true},
        {"no weights", {}, false},
        {"weights below zero", {-3, -4}, false},
        {"only a third entry weighs", {0, 0, 5}, true},  // a draw of 0 still lands on gold
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const FlyGiftCase& c = cases[i];
        SCOPED_TRACE(c.name);
        GarageWorld w;
        w.Load();
        if (i > 0) w.data->baseConfig.flyGiftRate = c.weights;
        const float wait = static_cast<float>(w.base().flyDurTime1);
        // The whole wait once; the other cases start just before its end.
        w.garage->flyTime = i == 0 ? 0 : wait - 1;
        // Both ways end half a second short of the wait: with 30 s, say, 0 + 29.5 or 29 + 0.5. The
        // step of 1 s after it crosses the line to 30.5.
        w.harness.Step(i == 0 ? wait - 0.5f : 0.5f);
        EXPECT_FALSE(w.garage->showFlyGift);
        w.harness.Step(1);
        EXPECT_EQ(w.garage->showFlyGift, c.launched);
        EXPECT_EQ(w.Shown("Canvas/MainPanel/FlyGift/root"), c.launched);
    }
}

}  // namespace
}  // namespace lumen::test
