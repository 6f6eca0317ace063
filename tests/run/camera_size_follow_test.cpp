// The run camera's size on different screens and the follow camera's look-ahead.
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/world/camera.h"
#include "run/camera_2d_follow.h"
#include "run/rescue_camera.h"
#include "support/engine_harness.h"

namespace lumen {
namespace {

TEST(RescueCameraTest, KeepsTheRoadWidthOnTallScreensAndTwelvePointEightUnitsOtherwise) {
    struct Case {
        int w, h;
        float size;
    };
    for (Case c : {Case{1080, 2340, 7.8f}, Case{720, 1280, 6.4f}, Case{768, 1024, 6.4f},
                   Case{720, 1080, 6.4f},  // exactly 1.5
                   Case{1242, 2688, 2688 * 7.2f / 1242 * 0.5f}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_NEAR(RescueCamera::OrthographicSizeFor(c.w, c.h), c.size, 1e-4);
    }

    // Once, when the camera starts, from the screen it runs on.
    engine::EngineHarness h(1, 1080, 2340);
    engine::SceneObject* obj = engine::CreateObject("Main Camera");
    auto* camera = obj->AddComponent<engine::Camera>();
    obj->AddComponent<RescueCamera>();
    h.StepFrames(1);
    EXPECT_NEAR(camera->orthographicSize, 7.8f, 1e-4);
}

TEST(Camera2DFollowTest, TrailsItsTargetLookingAheadSidewaysAndKeepsItsDepth) {
    engine::EngineHarness h;
    engine::SceneObject* target = engine::CreateObject("car");
    engine::SceneObject* cam = engine::CreateObject("camera");
    cam->transform()->SetPosition({0, 0, -10});
    auto* follow = cam->AddComponent<Camera2DFollow>();
    follow->Target = target->transform();
    follow->SetInitialPosition(target->transform()->position());
    EXPECT_FLOAT_EQ(follow->m_OffsetZ, -10);

    target->transform()->SetPosition({4, 2, 0});
    h.Step(1.0f);
    EXPECT_EQ(cam->transform()->position(), engine::Vec3(0, 0, -10));  // not following yet

    follow->StartFollowing();
    h.Step(0.1f);
    // The target jumped sideways to the right: look 3 units ahead of it.
    EXPECT_NEAR(follow->m_LookAheadPos.x, 3, 0.05f);
    EXPECT_GT(cam->transform()->position().x, 0);
    EXPECT_LT(cam->transform()->position().x, 7);

    // At rest the look-ahead fades at 0.5 units a second and the camera settles on the target.
    h.Step(2.0f);
    EXPECT_NEAR(follow->m_LookAheadPos.x, 3 - 0.5f * 2.1f, 0.05f);
    h.Step(8.0f);
    EXPECT_NEAR(follow->m_LookAheadPos.x, 0, 1e-4);
    EXPECT_NEAR(cam->transform()->position().x, 4, 0.05f);
    EXPECT_NEAR(cam->transform()->position().y, 2, 0.05f);
    EXPECT_NEAR(cam->transform()->position().z, -10, 1e-4);
}

}  // namespace
}  // namespace lumen
