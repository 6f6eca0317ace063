// The run HUD: the level bar's layout, the segment timer and the level progress.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "run_ui_fixture.h"
#include "services/sound_manager.h"

namespace lumen::test {
namespace {

class GamePanelTest : public RunUiFixture {
  protected:
    engine::Transform* Slot(int i) { return hud().progressRoot->Find(std::to_string(i)); }
    float SlotFill(int i) {
        return Slot(i)->Find("progress")->sceneObject()->GetComponent<engine::Image>()->fillAmount;
    }
    const std::string& TimeShown() { return hud().timeText->text; }
};

TEST_F(GamePanelTest, InitLaysTheBarOutForTheSegmentCount) {
    struct Case {
        int segments;
        float bgWidth, rootWidth, numberX;
    };
    for (Case c : {Case{1, 170, 50, 55}, Case{3, 270, 150, 105}, Case{5, 370, 250, 155}}) {
        SCOPED_TRACE(c.segments);
        hud().UpdateProgress(1, 0.7f);  // leftovers of an earlier run are cleared
        hud().Init(7, c.segments);
        EXPECT_TRUE(hud().sceneObject()->activeSelf());
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(Slot(i)->sceneObject()->activeSelf(), i <= c.segments) << i;
            if (i <= c.segments) {
                EXPECT_EQ(SlotFill(i), 0) << i;
            }
        }
        EXPECT_EQ(hud().progressBG->rectTransform()->sizeDelta(), engine::Vec2(c.bgWidth, 66));
        EXPECT_EQ(hud().progressRoot->AsRect()->sizeDelta(), engine::Vec2(c.rootWidth, 40));
        EXPECT_FLOAT_EQ(hud().curLv->transform()->localPosition().x, -c.numberX);
        EXPECT_FLOAT_EQ(hud().nextLv->transform()->localPosition().x, c.numberX);
        EXPECT_EQ(hud().curLv->text, "7");
        EXPECT_EQ(hud().nextLv->text, "8");
        EXPECT_TRUE(hud().guideTips->activeSelf());
        EXPECT_FALSE(hud().timeText->sceneObject()->activeSelf());
        EXPECT_FALSE(hud().npc->sceneObject()->activeSelf());
        EXPECT_EQ(hud().totalTime, -1);
        EXPECT_EQ(hud().levelProgress, 0);
    }
}

TEST_F(GamePanelTest, ProgressCountsCompletedSegmentsOfTheWholeLevel) {
    ShapeLevel(4, 3, 2);
    hud().Init(level().id, 4);
    hud().UpdateProgress(2, 1.0f);
    EXPECT_FLOAT_EQ(hud().levelProgress, 0.5f);
    EXPECT_FLOAT_EQ(SlotFill(2), 1.0f);
    hud().UpdateProgress(3, 0.5f);
    EXPECT_FLOAT_EQ(hud().levelProgress, 2.5f / 4);
    hud().UpdateNPC(4, 10);
    EXPECT_EQ(hud().npc->text, "4/10");
    EXPECT_TRUE(hud().npc->sceneObject()->activeSelf());
}

TEST_F(GamePanelTest, TimerShowsWholeSecondsAndTurnsRedInTheLastFive) {
    hud().Init(level().id, 1);
    hud().ShowTime(9.7f);
    EXPECT_EQ(TimeShown(), "00:09");
    const engine::Color calm = hud().timeText->color;
    hud().ShowTime(65.2f);
    EXPECT_EQ(TimeShown(), "01:05");
    hud().ShowTime(4.99f);
    EXPECT_EQ(TimeShown(), "00:04");
    EXPECT_NE(hud().timeText->color, calm);
    hud().ShowTime(0.4f);
    EXPECT_EQ(TimeShown(), "00:00");
}

TEST_F(GamePanelTest, TimerCountsRealTimeOnlyWhileLiveAndFailsTheRunWhenItRunsOut) {
    ShapeLevel(1, 3, 2);
    smallLevel(level().smalllevel[0]).time = 3;
    StartRunFromGarage();
    EXPECT_EQ(hud().totalTime, 3);  // loaded in full when the segment is built
    EXPECT_EQ(TimeShown(), "00:03");

    // The countdown does not use it up.
    game.Step(3.0f);
    EXPECT_EQ(hud().totalTime, 3);
    GoLive();

    // Real time: a slowed game still loses its seconds at the same pace.
    engine::Time::SetTimeScale(0.5f);
    game.Step(1.0f);
    EXPECT_NEAR(hud().totalTime, 2.0f, 1.5f / 60);
    engine::Time::SetTimeScale(1);

    // Paused outside live play.
    scene().isStart = false;
    game.Step(5.0f);
    EXPECT_NEAR(hud().totalTime, 2.0f, 1.5f / 60);
    scene().isStart = true;

    EXPECT_TRUE(SoundManager::carRunObject);  // the engine loop plays while live
    ASSERT_TRUE(StepUntil([this] { return !scene().isStart; }, 2.5f));
    EXPECT_FALSE(SoundManager::carRunObject);
    EXPECT_EQ(hud().totalTime, 0);
    EXPECT_EQ(TimeShown(), "00:00");
    EXPECT_FALSE(car().IsActive);
    // First the run says why it ended, over the frozen road, and no panel opens yet.
    EXPECT_TRUE(Shown("Canvas/GamePanel/failBanner"));
    EXPECT_EQ(hud().failBannerText->text, data().GetLanByKey("lan.timeUp"));
    EXPECT_TRUE(scene().hasInit);
    game.Step(GamePanel::kTimeUpSeconds * 0.5f);
    EXPECT_FALSE(Shown("Canvas/EndRacePanel"));
    game.Step(GamePanel::kTimeUpSeconds * 0.5f + 0.05f);
    EXPECT_FALSE(scene().hasInit);  // failed: no video was ready, so no continue offer
    game.Step(0.3f);
    EXPECT_TRUE(Shown("Canvas/EndRacePanel/RaceFailedPanel"));
    EXPECT_FALSE(Shown("Canvas/GamePanel/failBanner")) << "the panel takes over";
}

}  // namespace
}  // namespace lumen::test
