// A soft blur of an RGBA picture in place: repeated box blurs, which together approach a
// Gaussian. For the backdrop behind dialogs; edges repeat their outermost pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::sdl {

void BoxBlur(std::vector<uint8_t>& rgba, int width, int height, int radius, int passes = 3);

}  // namespace engine::sdl
