// Loaded into a program with LD_PRELOAD by bench/first_frame.sh: at the program's first
// SDL_RenderPresent it writes the wall-clock time (seconds, microsecond digits) to the file
// named by LUMEN_PRESENT_STAMP and ends the process at once, so the game and the bare SDL
// program are timed to the same event, by the same means, with nothing of their exit in it.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    if (auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent")))
        real(renderer);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (const char* file = std::getenv("LUMEN_PRESENT_STAMP")) {
        if (std::FILE* out = std::fopen(file, "w")) {
            std::fprintf(out, "%lld.%06ld\n", static_cast<long long>(now.tv_sec),
                         now.tv_nsec / 1000);
            std::fclose(out);
        }
    }
    _exit(0);
}
