/*
 * Runs the loading splash on a bare canvas, with no game behind it. The fixture builds it under a
 * UIManager, and the tests feed it progress and advance time themselves through Seconds().
 * Progress moves the bar and the car together; hiding needs both a full bar and three seconds on
 * screen.
 */
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "rewards/splash.h"
#include "rewards/splash_view.h"
#include "toolkit/ui_manager.h"

namespace lumen {
namespace {

class SplashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui = engine::CreateObject("UIManager")->AddComponent<UIManager>();
        engine::SceneObject* canvas = engine::CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        splash = BuildSplash(canvas->transform());
    }
    void Seconds(float s) {
        // Half a frame is added before truncation, so 1.9 s gives 114 frames even if the product
        // falls just below 114.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) engine.Tick(1.0f / 60);
    }
    bool shown() const { return splash->sceneObject()->activeSelf(); }
    float carX() const { return splash->car->transform()->localPosition().x; }

    engine::Engine engine{nullptr};
    UIManager* ui = nullptr;
    Splash* splash = nullptr;
};

TEST_F(SplashTest, CarRidesAlongTheBar) {
    EXPECT_EQ(ui->splashGo.get(), splash->sceneObject());
    splash->Show();
    EXPECT_EQ(splash->progressW, 600);
    EXPECT_FLOAT_EQ(splash->progress->fillAmount, 0);
    EXPECT_FLOAT_EQ(carX(), -300);
    float barY = splash->progress->transform()->localPosition().y;
    EXPECT_FLOAT_EQ(splash->car->transform()->localPosition().y, barY);
    splash->RefreshProgress(0.5f);
    // The bar is 600 wide, from -300 to 300, and the car sits 20 behind the fill's edge: -300 +
    // 300 - 20 = -20. At 0 it stays at -300 instead of going to -320.
    EXPECT_FLOAT_EQ(carX(), -20);
    splash->RefreshProgress(1);
    EXPECT_FLOAT_EQ(carX(), 280);
    EXPECT_FLOAT_EQ(splash->progress->fillAmount, 1);
    EXPECT_FLOAT_EQ(splash->car->transform()->localPosition().y, barY);
}

TEST_F(SplashTest, StaysAtLeastThreeSecondsAndUntilFull) {
    splash->Show();
    // Full after 1 s, still shown at 2.9 s, gone by 3.1 s.
    Seconds(1);
    splash->RefreshProgress(1);
    Seconds(1.9f);
    EXPECT_TRUE(shown());
    Seconds(0.2f);
    EXPECT_FALSE(shown());
}

TEST_F(SplashTest, AnUnfinishedLoadNeverHidesAndShowsItsError) {
    splash->Show();
    splash->RefreshProgress(0.8f);
    Seconds(10);
    EXPECT_TRUE(shown());
    EXPECT_FALSE(splash->message->sceneObject()->activeSelf());
    splash->ShowLoadError(R"(table "level", row 3, column "npc", cell "x": not a whole number)");
    EXPECT_TRUE(splash->message->sceneObject()->activeSelf());
    EXPECT_NE(splash->message->text.find(R"(cell "x")"), std::string::npos);
}

}  // namespace
}  // namespace lumen
