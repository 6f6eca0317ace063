#pragma once
// Frame: what one present shows. The render step builds one per present and moves it into
// the backend, which keeps it for as long as it needs it (a later screenshot, a test).

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/backend/draw_list.h"

namespace engine {

// Draw lists of cameras that draw into a named texture instead of the screen, by name.
using NamedDrawLists = std::map<std::string, DrawList, std::less<>>;

struct Frame {
    std::int64_t number = 0;  // the engine frame it was built in (Time frameCount)
    DrawList screen;
    NamedDrawLists textures;

    // A frame of the screen alone, for tools and tests that draw a list of their own.
    static Frame OfScreen(DrawList screen) {
        Frame frame;
        frame.screen = std::move(screen);
        return frame;
    }
};

}  // namespace engine
