#include "platform/sdl/sdl_libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string_view>

namespace engine::sdl {
namespace {

// Backends may overlap (tests open several); SDL_image and SDL_ttf are started by the first
// and stopped by the last.
int& Users() {
    static int users = 0;
    return users;
}

}  // namespace

SdlLibraries::SdlLibraries(Video video) {
    // Our own loop decides when to quit; keep SDL from installing signal handlers that would
    // swallow Ctrl+C in headless runs.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Offscreen drawing needs surfaces and the software renderer only, which work without
    // any subsystem; starting the event loop would also reach for the desktop's message bus.
    if (video == Video::Display) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            error_ = std::string("SDL: ") + SDL_GetError();
            return;
        }
        sdl_ = true;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("cannot open a display: ") + SDL_GetError();
            return;
        }
        video_ = true;
        // With no window system SDL falls back on its driver-less video drivers; for us that
        // means there is no display, unless someone asked for that driver on purpose.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
        const std::string_view name = driver ? driver : "";
        if ((name == "offscreen" || name == "dummy") && !(wanted && name == wanted)) {
            error_ = "cannot open a display: no window system was found";
            return;
        }
    }
    if (Users() == 0) {
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
            error_ = std::string("SDL_image: ") + IMG_GetError();
            return;
        }
        if (TTF_Init() != 0) {
            error_ = std::string("SDL_ttf: ") + TTF_GetError();
            IMG_Quit();
            return;
        }
    }
    ++Users();
    libraries_ = true;
}

SdlLibraries::~SdlLibraries() {
    if (libraries_ && --Users() == 0) {
        TTF_Quit();
        IMG_Quit();
    }
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (sdl_) {
        SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
}

}  // namespace engine::sdl
