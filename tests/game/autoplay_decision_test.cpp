// The bot's turn decision on a small road: one car, one crossing, no scene. A person's
// release comes a quarter of a second late, so it must judge a turn by where the car will be
// when the finger lifts, not by where it is now.
#include <gtest/gtest.h>

#include <vector>

#include "game/autoplay.h"
#include "run/crossing_forecast.h"

namespace lumen::test {
namespace {

constexpr int kAhead = 120;  // the bot's two seconds of look-ahead

// Car 1 (2.5 units a second) at local y = world y = `y`, its collider as the run sets it.
run::CarCourse Car(float y, bool up, bool full) {
    return {{-0.16f, y - 0.32f, 0.32f, 0.64f}, y, up, full, 2.5f};
}

// A crossing on the lane from `bottom` to `top`, its left edge at `left`, `width` wide.
run::CrossingBox Crossing(float left, float width, float bottom, float top, float vx) {
    return {{left, bottom, width, top - bottom}, vx, left + width / 2, false};
}

TEST(AutoplayDecision, APersonDoesNotTurnBackIntoACrossingDueWithinTheirReaction) {
    // Heading away after a dodge, just below a lane: a van on it is 0.57 s from the car's
    // path and stays there for most of a second. Turning back at once gets past before it
    // comes; a person's release leaves the car in the lane just as it does.
    const run::CarCourse car = Car(0, /*up=*/false, /*full=*/false);
    const std::vector<run::CrossingBox> boxes = {Crossing(1.3f, 1.2f, 0.5f, 0.8f, -2.0f)};

    EXPECT_TRUE(run::ShouldTurn(car, boxes, ReflexesOf(AutoplayStyle::Perfect), kAhead));
    EXPECT_FALSE(run::ShouldTurn(car, boxes, ReflexesOf(AutoplayStyle::Human), kAhead));

    const run::Outlook human = run::Foresee(car, boxes, ReflexesOf(AutoplayStyle::Human), kAhead);
    EXPECT_GT(human.turn, 0) << "turning back meets the van";
    EXPECT_EQ(human.keep, 0) << "going on down meets nothing";
}

TEST(AutoplayDecision, APersonTurnsBeforeACrossingAheadWhileThePerfectBotCanStillWait) {
    // Toward the pick-up with a crossing 0.35 s ahead. The perfect bot can leave
    // the turn to a later look; a person must decide now, and the turn comes through
    // whether the finger lifts at the quickest or the slowest.
    const run::CarCourse car = Car(0, /*up=*/true, /*full=*/false);
    const std::vector<run::CrossingBox> boxes = {Crossing(-3.0f, 3.3f, 1.2f, 1.5f, -1.0f)};

    EXPECT_FALSE(run::ShouldTurn(car, boxes, ReflexesOf(AutoplayStyle::Perfect), kAhead));
    EXPECT_TRUE(run::ShouldTurn(car, boxes, ReflexesOf(AutoplayStyle::Human), kAhead));

    const run::Outlook human = run::Foresee(car, boxes, ReflexesOf(AutoplayStyle::Human), kAhead);
    EXPECT_EQ(human.turn, 0);
    EXPECT_GT(human.keep, 0) << "waiting for a later look is too late for a person";
}

TEST(AutoplayDecision, ATurnCountsOnlyIfItComesThroughHoweverLateTheFingerLifts) {
    // Toward the pick-up, a crossing ahead that a release at the quickest still avoids
    // (the car stops short of its lane) but one at the slowest does not.
    const run::CarCourse car = Car(0, /*up=*/true, /*full=*/false);
    const std::vector<run::CrossingBox> boxes = {Crossing(-3.0f, 3.3f, 0.95f, 1.25f, -1.0f)};
    const run::Reflexes human = ReflexesOf(AutoplayStyle::Human);

    const run::Reflexes quickOnly{human.soonest, human.soonest, human.again};
    EXPECT_EQ(run::Foresee(car, boxes, quickOnly, kAhead).turn, 0);
    EXPECT_GT(run::Foresee(car, boxes, human, kAhead).turn, 0);
}

TEST(AutoplayDecision, LaterReversalsWaitUntilTheDriverCanReactAgain) {
    // Between two crossings that block the road for the next second: the car gets through
    // only by reversing again and again, faster than a person reacts. The perfect bot can.
    const run::CarCourse car = Car(0, /*up=*/true, /*full=*/false);
    const std::vector<run::CrossingBox> boxes = {
        Crossing(-3.0f, 3.8f, 0.9f, 1.2f, -1.0f),    // above, a quarter of a second away
        Crossing(-3.0f, 3.8f, -1.3f, -1.0f, -1.0f),  // below
    };
    run::Reflexes quick = ReflexesOf(AutoplayStyle::Perfect);
    EXPECT_EQ(run::Foresee(car, boxes, quick, kAhead).keep, 0) << "bouncing between the two";
    quick.again = ReflexesOf(AutoplayStyle::Human).again;
    EXPECT_GT(run::Foresee(car, boxes, quick, kAhead).keep, 0);
}

}  // namespace
}  // namespace lumen::test
