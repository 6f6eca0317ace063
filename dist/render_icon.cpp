// Rasterises the game's SVG icon to a square PNG with SDL2_image, the game's own rasteriser,
// for the desktop's hicolor icon theme.
//
//     render_icon IN.svg SIZE OUT.png

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: render_icon IN.svg SIZE OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 1 || size > 4096) {
        std::fprintf(stderr, "render_icon: SIZE '%s' is not 1 to 4096\n", argv[2]);
        return 2;
    }
    SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!icon) {
        std::fprintf(stderr, "render_icon: cannot read %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    const int saved = IMG_SavePNG(icon, argv[3]);
    SDL_FreeSurface(icon);
    if (saved != 0) {
        std::fprintf(stderr, "render_icon: cannot write %s: %s\n", argv[3], SDL_GetError());
        return 1;
    }
    return 0;
}
