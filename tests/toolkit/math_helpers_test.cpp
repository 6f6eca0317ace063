/*
 * Exercises angle, interpolation, random, geometry, transform and physics helpers at their
 * boundaries as well as in plain cases. Pure functions are compared with worked values. Random
 * helpers run under a seeded engine and are checked by what must hold for each draw, such as
 * range, sum or content, instead of by one fixed result. The transform and explosion tests build
 * scene objects in a local engine, and the explosion test also needs a tick before forces appear
 * as velocity.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/ease.h"
#include "platform/setup/frame_systems.h"
#include "platform/world/camera.h"
#include "platform/world/rigidbody_2d.h"
#include "toolkit/extension_methods.h"
#include "toolkit/math_utils.h"

namespace lumen {
namespace {

using engine::Vec2;
using engine::Vec3;

// Ints end up in 0 to 359, so 360 becomes 0 and -721 becomes 359. Floats may keep 360 itself: 720
// comes down by one turn and stops there, and -725 goes up by three turns to 355.
TEST(MathHelpers, StayInAngleWrapsIntsIntoATurnAndFloatsAsTheyCountDown) {
    const std::pair<int, int> ints[] = {{-1, 359}, {0, 0}, {360, 0}, {725, 5}, {-721, 359}};
    for (auto [in, out] : ints) EXPECT_EQ(Helper::StayInAngle(in), out) << in;

    const std::pair<float, float> floats[] = {{720.0f, 360.0f}, {360.0f, 360.0f}, {361.0f, 1.0f},
                                              {5.5f, 5.5f},     {0.0f, 0.0f},     {-1.0f, 359.0f},
                                              {-360.0f, 0.0f},  {-725.0f, 355.0f}};
    for (auto [in, out] : floats) EXPECT_FLOAT_EQ(Helper::StayInAngle(in), out) << in;
}

// Near 1e30 neighbouring floats lie far more than 360 apart, so subtracting a turn leaves the
// value unchanged and a plain countdown would never end. Infinities and NaN have no angle and give
// 0.
TEST(MathHelpers, StayInAngleEndsForHugeAndNonFiniteFloats) {
    for (float huge : {1e30f, -1e30f, std::numeric_limits<float>::max(), 16777216.0f * 360}) {
        const float a = Helper::StayInAngle(huge);
        EXPECT_GE(a, 0) << huge;
        EXPECT_LE(a, 360) << huge;
    }
    EXPECT_EQ(Helper::StayInAngle(std::numeric_limits<float>::infinity()), 0);
    EXPECT_EQ(Helper::StayInAngle(-std::numeric_limits<float>::infinity()), 0);
    EXPECT_EQ(Helper::StayInAngle(std::numeric_limits<float>::quiet_NaN()), 0);
}

// Results run from above -90 up to 270: right and down is negative, as with -45, while straight
// down is 270 and left and down is 225. The slightly overlong (1.0001, 0) must still give 0 and
// not NaN.
TEST(MathHelpers, DirectionToDegreeCoversTheWholeTurn) {
    const float h = std::sqrt(0.5f);
    const std::pair<Vec2, float> cases[] = {{{1, 0}, 0},     {{0, 1}, 90},   {{-1, 0}, 180},
                                            {{0, -1}, 270},  {{h, h}, 45},   {{-h, h}, 135},
                                            {{-h, -h}, 225}, {{h, -h}, -45}, {{1.0001f, 0}, 0}};
    for (auto [dir, deg] : cases) {
        EXPECT_NEAR(Helper::DirectionToDegree(dir), deg, 1e-3f) << dir.x << "," << dir.y;
        // The way back is checked for angles from 0 up to 360, which leaves out the -45 row. The
        // input is normalised first, since the returned direction has length 1.
        if (deg >= 0 && deg < 360) {
            const Vec2 back = Helper::DegreeToDirection(deg);
            EXPECT_NEAR(back.x, dir.normalized().x, 1e-4f);
            EXPECT_NEAR(back.y, dir.normalized().y, 1e-4f);
        }
    }
    // The difference of two directions' angles.
    EXPECT_NEAR(ExtensionMethods::AngleTo({0, 1}, {-1, 0}), 90, 1e-3f);
}

// The angle is measured from the positive x axis to the offset between the points and is negative
// when the second point is lower. Equal points have no direction and give 0.
TEST(MathHelpers, AngleBetweenPointsIsSignedByHeight) {
    EXPECT_NEAR(Helper::AngleBetweenVector2({1, 1}, {2, 2}), 45, 1e-3f);
    EXPECT_NEAR(Helper::AngleBetweenVector2({0, 0}, {0, -3}), -90, 1e-3f);
    EXPECT_NEAR(Helper::AngleBetweenVector2({0, 0}, {-2, 0}), 180, 1e-3f);
    EXPECT_EQ(Helper::AngleBetweenVector2({4, 4}, {4, 4}), 0);
    // The offset (0, -1, 1) is at right angles to the x axis, and its negative y supplies the
    // sign.
    EXPECT_NEAR(Helper::AngleBetweenVector3({0, 0, 0}, {0, -1, 1}), -90, 1e-3f);
}

TEST(MathHelpers, UnsignedLerpStaysBetweenItsEndsInEitherOrder) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        std::uint64_t start, end;
        float t;
        std::uint64_t out;
    };
    // Falling pairs matter because end - start would wrap around in unsigned arithmetic. Factors
    // outside 0 to 1 are clamped, so 2 gives the end. The full-range rows must hit their ends
    // exactly although a double cannot represent the largest 64-bit value.
    const Case cases[] = {
        {10, 20, 0.5f, 15}, {20, 10, 0.5f, 15}, {10, 20, 2, 20},
        {10, 20, -1, 10},   {20, 10, 1, 10},    {5, 5, 0.7f, 5},
        {0, kMax, 1, kMax}, {kMax, 0, 1, 0},    {0, 1000, 0.3333f, 333},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Helper::Lerp(c.start, c.end, c.t), c.out) << c.start << "->" << c.end;
    EXPECT_DOUBLE_EQ(Helper::Lerp(2.0, -2.0, 0.25f), 1.0);
    EXPECT_DOUBLE_EQ(Helper::Lerp(2.0, -2.0, 3.0f), -2.0);

    EXPECT_FLOAT_EQ(Helper::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(Helper::InverseLerp(20, 10, 15), 0.5f);
    // For falling ends the share is counted from the first one: (20 - 12) / (20 - 10) = 0.8.
    EXPECT_FLOAT_EQ(Helper::InverseLerp(20, 10, 12), 0.8f);
    EXPECT_FLOAT_EQ(Helper::InverseLerp(10, 20, 99), 1);
    EXPECT_FLOAT_EQ(Helper::InverseLerp(10, 20, 1), 0);
    // Equal ends leave no span to divide by, and the answer is 1.
    EXPECT_FLOAT_EQ(Helper::InverseLerp(7, 7, 1), 1);

    // The value comes last, after the lower and upper limit, unlike in std::clamp.
    EXPECT_EQ(Helper::Clamp(std::uint64_t{3}, std::uint64_t{9}, std::uint64_t{1}), 3u);
    EXPECT_EQ(Helper::Clamp(std::uint64_t{3}, std::uint64_t{9}, std::uint64_t{12}), 9u);
    EXPECT_DOUBLE_EQ(Helper::Clamp(-1.0, 1.0, 0.5), 0.5);
}

TEST(MathHelpers, RandomPicksStayInsideTheirRanges) {
    engine::Engine engine(nullptr, 7);
    for (int i = 0; i < 200; ++i) {
        // Limits may come in either order, and both belong to the range.
        const std::uint64_t up = Helper::Random(100, 200);
        const std::uint64_t down = Helper::Random(200, 100);
        EXPECT_TRUE(up >= 100 && up <= 200) << up;
        EXPECT_TRUE(down >= 100 && down <= 200) << down;
        const Vec3 p = Helper::RandomInsideXZCircle();
        EXPECT_FLOAT_EQ(p.y, 0);
        // The small excess over 1 allows for float rounding at the rim.
        EXPECT_LE(std::hypot(p.x, p.z), 1.0001f);
    }
}

TEST(MathHelpers, DistributeSplitsIntoPartsThatAddUp) {
    engine::Engine engine(nullptr, 3);
    struct Case {
        int val, count;
        int sum;  // after raising val to count
    };
    // A value below the count is raised to it, so 2 over 5 adds up to 5 and -3 over 2 to 2. A
    // count of 0 still gives one part holding the whole value.
    const Case cases[] = {{100, 4, 100},    {7, 3, 7}, {2, 5, 5}, {-3, 2, 2},
                          {1000, 10, 1000}, {9, 1, 9}, {9, 0, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.val << " over " << c.count);
        for (int round = 0; round < 20; ++round) {
            const std::vector<int> parts = ExtensionMethods::Distribute(c.val, c.count);
            ASSERT_EQ(parts.size(), static_cast<size_t>(std::max(c.count, 1)));
            EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), 0), c.sum);
            if (c.count >= 2) {
                // The first part lies within half the even share of it.
                const int q = std::max(c.val, c.count) / c.count;
                EXPECT_GE(parts[0], q - q / 2);
                EXPECT_LE(parts[0], q + q / 2);
            }
        }
    }
}

TEST(MathHelpers, BetweenAndRectOverlap) {
    // The last argument tells whether the limits themselves count as between.
    EXPECT_FALSE(ExtensionMethods::Between(5, 5, 10, false));
    EXPECT_TRUE(ExtensionMethods::Between(5, 5, 10, true));
    EXPECT_TRUE(ExtensionMethods::Between(7, 5, 10, false));
    EXPECT_FALSE(ExtensionMethods::Between(10.5f, 5.0f, 10.0f, true));
    EXPECT_TRUE(ExtensionMethods::Between(10.0f, 5.0f, 10.0f, true));

    // x and y are centres: two 2 x 2 boxes 2 apart touch and collide, 2.1 apart they do not.
    const engine::Rect a{0, 0, 2, 2};
    EXPECT_TRUE(ExtensionMethods::CollidesWith(a, {2, 0, 2, 2}));
    EXPECT_TRUE(ExtensionMethods::CollidesWith(a, {1, 1, 2, 2}));
    EXPECT_FALSE(ExtensionMethods::CollidesWith(a, {2.1f, 0, 2, 2}));
    EXPECT_FALSE(ExtensionMethods::CollidesWith(a, {0, -2.1f, 2, 2}));
    EXPECT_FALSE(ExtensionMethods::CollidesWith({-3, 0, 2, 2}, a));
}

TEST(MathHelpers, LinesAndRotation) {
    // The distance is the length of the cross product of direction and offset, which is the true
    // distance for a direction of length 1.
    EXPECT_FLOAT_EQ(ExtensionMethods::DistanceToLine({3, 4, 0}, {0, 0, 0}, {1, 0, 0}), 4);
    // Scaled by the direction's length, unlike the ray form.
    EXPECT_FLOAT_EQ(ExtensionMethods::DistanceToLine({3, 4, 0}, {0, 0, 0}, {2, 0, 0}), 8);
    EXPECT_FLOAT_EQ(ExtensionMethods::DistanceToLine({3, 4, 0}, Ray({0, 0, 0}, {2, 0, 0})), 4);
    // The offset from the line's point is (2, 3, 5), and just its z part runs along the line. The
    // direction's length of 9 does not change the result.
    const Vec3 n = ExtensionMethods::NearestPointOnLine({3, 4, 5}, {1, 1, 0}, {0, 0, 9});
    EXPECT_EQ(n, Vec3(1, 1, 5));

    // Positive degrees turn counterclockwise.
    const Vec2 r = ExtensionMethods::Rotate({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6f);
    EXPECT_NEAR(r.y, 1, 1e-6f);
    // xz drops y and keeps (1, 3); xy0 then puts those two into x and y.
    EXPECT_EQ(ExtensionMethods::xy0(ExtensionMethods::xz({1, 2, 3})), Vec3(1, 3, 0));
}

TEST(MathHelpers, RandomListPicks) {
    engine::Engine engine(nullptr, 11);
    const std::vector<int> list{1, 2, 3, 4};
    const std::span<const int> all(list);
    EXPECT_FALSE(ExtensionMethods::GetRandom(std::vector<int>{}).has_value());
    // The last argument is the number of tries, and zero tries find nothing even without a
    // predicate.
    EXPECT_FALSE(ExtensionMethods::GetRandom<int>(all, nullptr, 0).has_value());
    // A predicate nothing passes gives none; one element passing is found.
    EXPECT_FALSE(ExtensionMethods::GetRandom<int>(
                     all, [](const int& v) { return v > 9; }, 10)
                     .has_value());
    // One element in four passes, so 500 tries practically cannot all miss it.
    EXPECT_EQ(ExtensionMethods::GetRandom<int>(
                  all, [](const int& v) { return v == 3; }, 500),
              3);
    // Returns the position, not the element: the value 4 sits at index 3. When the tries run out
    // the index is -1.
    EXPECT_EQ(ExtensionMethods::GetRandomIndex<int>(
                  all, [](const int& v) { return v == 4; }, 500),
              3);
    EXPECT_EQ(ExtensionMethods::GetRandomIndex<int>(
                  all, [](const int&) { return false; }, 5),
              -1);

    const std::vector<int> taken{1, 2, 4};
    EXPECT_EQ(ExtensionMethods::GetRandomDistinct<int>(all, taken, 500), 3);
    // Every element taken: the last draw comes back anyway.
    EXPECT_TRUE(ExtensionMethods::GetRandomDistinct<int>(all, all, 3).has_value());
    // Without a try there is no last draw to fall back on, so the result is empty.
    EXPECT_FALSE(ExtensionMethods::GetRandomDistinct<int>(all, taken, 0).has_value());

    std::vector<int> shuffled{1, 2, 3, 4, 5, 6, 7, 8};
    ExtensionMethods::Shuffle(shuffled);
    // Sorting a copy shows that the shuffle lost and doubled nothing, whatever order it produced.
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    EXPECT_EQ(ExtensionMethods::AddRange(std::vector<int>{1, 2}, std::vector<int>{3}),
              (std::vector<int>{1, 2, 3}));
}

TEST(MathHelpers, TransformsCentreAndVisibility) {
    engine::Engine engine;
    engine::SceneObject* parent = engine::CreateObject("group");
    engine::SceneObject* a = engine::CreateObject("a", parent->transform());
    engine::SceneObject* b = engine::CreateObject("b", parent->transform());
    a->transform()->SetPosition({2, 0, 0});
    b->transform()->SetPosition({4, 2, 0});
    // The parent goes to the mean of its children, (2 + 4) / 2 = 3 and (0 + 2) / 2 = 1, and the
    // children keep their world positions although they hang below it.
    Helper::CenterOnChildren(parent->transform());
    EXPECT_EQ(parent->transform()->position(), Vec3(3, 1, 0));
    EXPECT_EQ(a->transform()->position(), Vec3(2, 0, 0));
    EXPECT_EQ(b->transform()->position(), Vec3(4, 2, 0));
    engine::SceneObject* lone = engine::CreateObject("lone");
    lone->transform()->SetPosition({5, 5, 5});
    // With no children there is no mean to take, so the object stays put.
    Helper::CenterOnChildren(lone->transform());
    EXPECT_EQ(lone->transform()->position(), Vec3(5, 5, 5));

    // y keeps its value here, as x and z do in SetY below.
    ExtensionMethods::SetXZ(a->transform(), 7, 8);
    EXPECT_EQ(a->transform()->position(), Vec3(7, 0, 8));
    ExtensionMethods::SetY(a->transform(), -1);
    EXPECT_EQ(ExtensionMethods::Pose(a->transform()).position, Vec3(7, -1, 8));

    engine::SceneObject* cam = engine::CreateObject("cam");
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    engine::SceneObject* seen = engine::CreateObject("seen");
    engine::SceneObject* aside = engine::CreateObject("aside");
    // The camera sits ten units back, so fifty units sideways is well outside its view.
    aside->transform()->SetPosition({50, 0, 0});
    EXPECT_TRUE(ExtensionMethods::IsVisibleToCamera(seen->transform(), camera));
    EXPECT_FALSE(ExtensionMethods::IsVisibleToCamera(aside->transform(), camera));
    EXPECT_FALSE(ExtensionMethods::IsVisibleToCamera(seen->transform(), nullptr));
}

TEST(MathHelpers, ExplosionForceFadesWithDistance) {
    engine::Engine engine;
    engine::InstallFrameSystems(engine);
    auto body = [](Vec3 at) {
        engine::SceneObject* o = engine::CreateObject("body");
        o->transform()->SetPosition(at);
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        // Without gravity the velocity after the step comes from the explosion forces alone.
        rb->gravityScale = 0;
        return rb;
    };
    engine::Rigidbody2D* near = body({3, 0, 0});
    engine::Rigidbody2D* far = body({0, 7, 0});
    engine::Rigidbody2D* lifted = body({0, -9, 0});
    // The push fades linearly with distance: 10 * (1 - 3 / 6) = 5, pointing away from the centre.
    ExtensionMethods::AddExplosionForce(near, 10, {0, 0, 0}, 6);       // (5, 0)
    ExtensionMethods::AddExplosionForce(far, 10, {0, 0, 0}, 6);        // beyond the radius
    ExtensionMethods::AddExplosionForce(lifted, 10, {0, 0, 0}, 6, 3);  // only the uplift (0, 5)
    // A zero radius would mean dividing by zero in the fading; the call must add nothing to the
    // force already on this body.
    ExtensionMethods::AddExplosionForce(near, 10, {0, 0, 0}, 0);       // no radius, no push
    engine.Tick(0.02f);
    // One fixed step of 0.02 s: velocity = force / mass * dt.
    EXPECT_NEAR(near->velocity.x, 0.1f, 1e-5f);
    EXPECT_NEAR(near->velocity.y, 0, 1e-5f);
    EXPECT_EQ(far->velocity, Vec2(0, 0));
    // Nine units is beyond the radius of 6, so no radial push mixes with the uplift.
    EXPECT_NEAR(lifted->velocity.y, 0.1f, 1e-5f);
    EXPECT_NEAR(lifted->velocity.x, 0, 1e-5f);
}

TEST(MathHelpers, EaseInExpoHasNoSpecialCaseAtZero) {
    // The curve is 2^(10(t - 1)), which at t = 0 is 2^-10, so the motion begins slightly off its
    // start value.
    EXPECT_FLOAT_EQ(engine::Ease::EaseInExpo(0, 1, 0), 1.0f / 1024);
}

}  // namespace
}  // namespace lumen
