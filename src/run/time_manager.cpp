/*
 * Scales engine time by shared factors. Player and enemy time build on DeltaTime, so a general
 * factor of 0.5 and an enemy factor of 0.5 give a quarter.
 */
#include "run/time_manager.h"

#include "platform/core/time.h"

namespace lumen {

TimeManager& TimeManager::instance() {
    static TimeManager _instance;
    return _instance;
}

float TimeManager::DeltaTime() {
    return engine::Time::deltaTime() * GeneralTimeMultiplier;
}

float TimeManager::FixedDeltaTime() {
    return engine::Time::fixedDeltaTime() * GeneralTimeMultiplier;
}

float TimeManager::PlayerDeltaTime() {
    return DeltaTime() * PlayerTimeMultiplier;
}

float TimeManager::EnemyDeltaTime() {
    return DeltaTime() * EnemyTimeMultiplier;
}

}  // namespace lumen
