/*
 * Starts SDL, then video if a display is asked for, then SDL_image and SDL_ttf, and stops at the
 * first failure with the reason in error_. A flag is set after each step that worked, so the
 * destructor undoes just those, in reverse order, even after a partial start.
 */
#include "platform/backend/sdl/sdl_libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace engine::sdl {

SdlLibraries::SdlLibraries(Video video) {
    // Our own loop decides when to quit; keep SDL from installing signal handlers that would
    // swallow Ctrl+C in headless runs.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error_ = std::string("SDL: ") + SDL_GetError();
        return;
    }
    sdl_ = true;
    if (video == Video::Display) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("cannot open a display: ") + SDL_GetError();
            return;
        }
        video_ = true;
    }
    // IMG_Init returns the formats that are ready, not an error code, hence the test for the PNG
    // bit.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error_ = std::string("SDL_image: ") + IMG_GetError();
        return;
    }
    image_ = true;
    if (TTF_Init() != 0) {
        error_ = std::string("SDL_ttf: ") + TTF_GetError();
        return;
    }
    ttf_ = true;
}

SdlLibraries::~SdlLibraries() {
    if (ttf_) TTF_Quit();
    if (image_) IMG_Quit();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (sdl_) SDL_Quit();
}

}  // namespace engine::sdl
