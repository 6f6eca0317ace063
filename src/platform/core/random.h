#pragma once
// The shared random number generator (PCG32): seedable, the same sequence on every platform.

#include <cstdint>

#include "platform/core/math.h"

namespace engine {

class RandomGenerator {
  public:
    explicit RandomGenerator(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    float value();                  // [0, 1], both ends included
    int Range(int a, int b);        // [a, b); a when b <= a
    float Range(float a, float b);  // [a, b], both ends included
    Vec2 insideUnitCircle();
    Vec3 insideUnitSphere();

  private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

// The current engine's generator.
class Random {
  public:
    static void InitState(uint64_t seed);
    static float value();
    static int Range(int a, int b);
    static float Range(float a, float b);
    static Vec2 insideUnitCircle();
    static Vec3 insideUnitSphere();
    static RandomGenerator& generator();
};

}  // namespace engine
