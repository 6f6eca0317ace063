#pragma once

#include <cstdint>
#include <span>

#include "platform/core/math.h"

namespace lumen {

// Game utilities of the toolkit (the formatting half of Helper is helper_format.h; the car
// picture loaders, which read the car table, are data/car_images.h).
namespace Helper {

// A notched phone: screen height / width above 2.01.
bool IsIPhoneX();

// Sum of the weights; 0 for none.
int Sum(std::span<const int> weights);

// Weighted pick from the shared generator: draws r in 0..Sum inclusive and returns the first
// index whose running total reaches r, so entry i has weights[i] / (Sum + 1) of the draws and
// entry 0 also takes r = 0. -1 for no weights, and -1 without drawing when the weights sum
// below 0 (the draw range would be empty).
int GetPriorityRandomIndex(std::span<const int> weights);

}  // namespace Helper

namespace ExtensionMethods {

// RRGGBBAA: red in bits 31-24 ... alpha in bits 7-0, each byte / 255.
engine::Color ToColor(std::uint32_t code);
inline engine::Color ToColor(int code) {
    return ToColor(static_cast<std::uint32_t>(code));
}

engine::Color ChangeAlpha(engine::Color color, float alpha);

}  // namespace ExtensionMethods

}  // namespace lumen
