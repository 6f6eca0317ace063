#pragma once

#include "platform/core/ease.h"
#include "platform/core/math.h"

namespace lumen {

// Parameters of one gem's homing flight. Each gem gets its own record; the bend fade lowers
// DistortionMagnitude while the gem flies.
struct DistortedMovementSettings {
    engine::Vec2 DistortionDirection{0, 0};  // the bend's direction; (0, 0) bends nothing
    float DistortionMagnitude = 1;           // the bend's strength against the homing direction
    float DistortionFadeTime = 1;            // seconds; 0.1 or less keeps the bend at full
    float Speed = 1000;                      // units a second far from the target
    float Delay = 0;                         // seconds before the gem appears
};

// Parameters of one gem's spring-out-then-fly flight.
struct TwoStepMovementSettings {
    float Delay = 0;             // seconds before the spring starts
    float SpreadTime = 1;        // seconds of the outward spring
    float SpreadMinSpeed = 25;   // least outward distance, units
    float SpreadMaxSpeed = 100;  // greatest outward distance, units
    float MoveTime = 1;          // seconds of the flight to the target
    engine::Vec2 SpreadDirection{0, 0};
    engine::EaseCurve SpreadEaseType = engine::EaseCurve::EaseInQuad;
    engine::EaseCurve MoveEaseType = engine::EaseCurve::EaseInQuad;
};

}  // namespace lumen
