#include "platform/core/random.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace engine {

// PCG32 (XSH RR) with a fixed stream, so a seed gives the same numbers everywhere.
void RandomGenerator::Seed(uint64_t seed) {
    state_ = 0;
    inc_ = (0xda3e39cb94b95bdbULL << 1u) | 1u;
    NextU32();
    state_ += seed;
    NextU32();
}

uint32_t RandomGenerator::NextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float RandomGenerator::value() {
    // Divide by the largest draw so both 0 and 1 can come out.
    return static_cast<float>(static_cast<double>(NextU32()) / 4294967295.0);
}

int RandomGenerator::Range(int a, int b) {
    if (b <= a) return a;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    // Reject the top sliver so every value of the span is equally likely.
    uint32_t threshold = (0u - span) % span;
    uint32_t r;
    do r = NextU32();
    while (r < threshold);
    return static_cast<int>(static_cast<int64_t>(a) + r % span);
}

float RandomGenerator::Range(float a, float b) {
    float t = value();
    float v = a * (1 - t) + b * t;  // exactly a at 0 and b at 1
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

Vec2 RandomGenerator::insideUnitCircle() {
    for (;;) {
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1) return p;
    }
}

Vec3 RandomGenerator::insideUnitSphere() {
    for (;;) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1) return p;
    }
}

void Random::InitState(uint64_t seed) {
    generator().Seed(seed);
}
float Random::value() {
    return generator().value();
}
int Random::Range(int a, int b) {
    return generator().Range(a, b);
}
float Random::Range(float a, float b) {
    return generator().Range(a, b);
}
Vec2 Random::insideUnitCircle() {
    return generator().insideUnitCircle();
}
Vec3 Random::insideUnitSphere() {
    return generator().insideUnitSphere();
}
RandomGenerator& Random::generator() {
    return Engine::Current().random();
}

}  // namespace engine
