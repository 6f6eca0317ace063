/*
 * Static access to the current engine's clock readings. Nothing is cached here: each call goes
 * through Engine::Current() again, and the two setters write straight into that engine's TimeState
 * through the reference now() returns.
 */
#include "platform/core/time.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace engine {
namespace {

TimeState& now() {
    return Engine::Current().time();
}

}  // namespace

float Time::deltaTime() {
    const TimeState& t = now();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return now().unscaledDeltaTime;
}
float Time::time() {
    // Narrowing to float costs precision as time grows: past 131072 seconds neighbouring values
    // lie 1/64 s apart, so long-running sums are better served by timeAsDouble().
    return static_cast<float>(now().time);
}
float Time::unscaledTime() {
    return static_cast<float>(now().unscaledTime);
}
double Time::timeAsDouble() {
    return now().time;
}
double Time::unscaledTimeAsDouble() {
    return now().unscaledTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Engine::Current().realtimeSinceStartup());
}
int Time::frameCount() {
    return now().frameCount;
}
float Time::timeScale() {
    return now().timeScale;
}
void Time::SetTimeScale(float scale) {
    now().timeScale = std::max(0.0f, scale);
}
float Time::fixedDeltaTime() {
    return now().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // A zero step would make the fixed loop spin for ever.
    now().fixedDeltaTime = std::max(seconds, 0.0001f);
}
float Time::maximumDeltaTime() {
    return now().maximumDeltaTime;
}

}  // namespace engine
