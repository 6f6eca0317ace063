// The run's countdown, camera and scene choice.
#include <gtest/gtest.h>

#include "platform/world/camera.h"
#include "rescue_fixture.h"

namespace lumen::test {
namespace {

class SceneManTest : public RunFixture {
  protected:
    // Seconds from now until the run goes live.
    float SecondsUntilLive() {
        // Measured on the engine's clock. If the run is not live within 8 seconds the expectation
        // fails, yet the elapsed time is still returned.
        const float start = engine::Time::time();
        EXPECT_TRUE(StepUntil([this] { return scene().isStart; }, 8));
        return engine::Time::time() - start;
    }
    // The local position, in the same space as cameraOriPos, which the tests compare it with.
    engine::Vec3 CameraAt() { return man().gameCamera->transform()->localPosition(); }
};

TEST_F(SceneManTest, FirstCountdownPlacesCameraAndGoesLiveAfterFourSeconds) {
    ShapeLevel(2, 3, 2);
    StartRun();
    EXPECT_TRUE(man().countDown->activeSelf());
    EXPECT_FALSE(scene().isStart);
    EXPECT_FLOAT_EQ(CameraAt().y, man().cameraOriPos.y);
    // Half a second short of the expected four, so the countdown must still be showing and the run
    // not yet live.
    game.Step(3.5f);
    EXPECT_TRUE(man().countDown->activeSelf());
    EXPECT_FALSE(scene().isStart);
    const float live = 3.5f + SecondsUntilLive();
    // The tolerance is 0.025 seconds, a frame and a half at 60 frames a second, because going live
    // can only be noticed on a whole frame.
    EXPECT_NEAR(live, 4.0f, 1.5f / 60);
    EXPECT_FALSE(man().countDown->activeSelf());
}

TEST_F(SceneManTest, LaterCountdownGlidesDownOneSegmentAndGoesLiveAfterFiveSeconds) {
    ShapeLevel(2, 3, 2);
    StartRun();
    GoLive();
    DeliverAll();
    EXPECT_EQ(scene().smallLevelIdx, 2);
    EXPECT_FALSE(scene().isStart);
    game.Step(0.5f);
    // Halfway through the glide.
    EXPECT_NEAR(CameraAt().y, man().cameraOriPos.y - SceneMan::SCENE_HEIGHT * 0.5f, 0.3f);
    const float live = 0.5f + SecondsUntilLive();
    // One second more than the first countdown, which matches a glide that is half done after 0.5
    // seconds.
    EXPECT_NEAR(live, 5.0f, 1.5f / 60);
    EXPECT_NEAR(CameraAt().y, man().cameraOriPos.y - SceneMan::SCENE_HEIGHT, 1e-4);
    // The countdown moves down by the same height as the camera, so it keeps its place in the
    // view.
    EXPECT_NEAR(man().countDown->transform()->localPosition().y,
                man().countDownOriPos.y - SceneMan::SCENE_HEIGHT, 1e-4);
    // The second segment lies one segment height below the first.
    EXPECT_NEAR(repeat().transform()->localPosition().y, -scene().smallHeight, 1e-4);
}

TEST_F(SceneManTest, PlayedSegmentsDropOffGoesOnceTheCameraHasGlidedOn) {
    ShapeLevel(3, 3, 2);
    StartRun();
    GoLive();
    // Held by pointer because repeat() gives the current segment, which is another one after the
    // delivery.
    engine::SceneObject* first = scene().repeatList.at(0).get();
    auto dropOffShown = [](engine::SceneObject* segment) {
        return segment->transform()->Find("dropoff")->sceneObject()->activeSelf();
    };
    DeliverAll();
    game.Step(0.5f);
    EXPECT_TRUE(dropOffShown(first));  // still in view during the glide
    GoLive();
    EXPECT_FALSE(dropOffShown(first));
    engine::SceneObject* second = repeat().sceneObject();
    EXPECT_TRUE(dropOffShown(second));

    // The same again for the middle segment: after the last glide only the current segment still
    // shows its drop-off.
    DeliverAll();
    GoLive();
    EXPECT_FALSE(dropOffShown(second));
    EXPECT_TRUE(dropOffShown(repeat().sceneObject()));
}

TEST_F(SceneManTest, ChoosesTheSceneOfTheLevelAndFallsBackToTheFirst) {
    level().scene = 2;
    man().InitScene();
    EXPECT_EQ(scene().name(), "2");
    int active = 0;
    // Passing true includes inactive scenes in the search, so the count proves that exactly one of
    // them all is switched on.
    for (RescueScene* s : man().GetComponentsInChildren<RescueScene>(true))
        active += s->sceneObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);

    // No scene has this number, so the choice falls back to scene 1.
    level().scene = 77;
    man().InitScene();
    EXPECT_EQ(scene().name(), "1");
    EXPECT_TRUE(scene().sceneObject()->activeSelf());
}

TEST_F(SceneManTest, TearDownRestoresIdleRoadAndCameraAndChoosesAgainOnlyAfterSuccess) {
    ShapeLevel(1, 3, 2);
    StartRun();
    GoLive();
    EXPECT_FALSE(scene().idleRoad->activeSelf());
    level().scene = 3;  // as if the next level were played elsewhere

    // With false the road is cleared but the scene stays, although the level now asks for scene 3.
    man().GameEndClear(false);
    game.StepFrames(1);
    EXPECT_EQ(scene().name(), "1");
    EXPECT_TRUE(scene().idleRoad->activeSelf());
    EXPECT_TRUE(scene().repeatList.empty());
    EXPECT_EQ(scene().curRepeat.get(), nullptr);
    EXPECT_EQ(CameraAt(), man().cameraOriPos);

    // With true the level's scene is read again, and the change made above takes effect.
    man().GameEndClear(true);
    EXPECT_EQ(scene().name(), "3");
}

TEST_F(SceneManTest, WheelCloseContinuesOnlyARunWaitingAtTheWheel) {
    // From the garage: nothing is built.
    man().ToNextLevel();
    game.StepFrames(1);
    EXPECT_TRUE(scene().repeatList.empty());

    ShapeLevel(4, 3, 2);
    StartRun();
    // Three deliveries in a level of four segments. After the third the index stays at 3 and the
    // run waits, whereas an ordinary delivery moves the index on at once.
    for (int i = 0; i < 3; ++i) {
        GoLive();
        DeliverAll();
    }
    EXPECT_TRUE(scene().waitingAtWheel);
    EXPECT_EQ(scene().smallLevelIdx, 3);
    man().ToNextLevel();
    EXPECT_FALSE(scene().waitingAtWheel);
    EXPECT_EQ(scene().smallLevelIdx, 4);
    // A second close changes nothing.
    man().ToNextLevel();
    EXPECT_EQ(scene().smallLevelIdx, 4);
    // Four segments in all, so the second close did not build another one.
    EXPECT_EQ(scene().repeatList.size(), 4u);
    GoLive();
}

}  // namespace
}  // namespace lumen::test
