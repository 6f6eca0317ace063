#pragma once
// Frame: what one present shows. The render step builds one per present and moves it into
// the backend, which keeps it for as long as it needs it (a later screenshot, a test).

#include <cstdint>
#include <map>
#include <set>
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
    // Render textures an active graphic shows, drawn in this frame or not (at alpha 0, say):
    // the backend may let go of the kept picture of every other name.
    std::set<std::string, std::less<>> texturesShown;

    // A frame of the screen alone, for tools and tests that draw a list of their own.
    static Frame OfScreen(DrawList screen) {
        Frame frame;
        frame.screen = std::move(screen);
        return frame;
    }
};

}  // namespace engine
