// Rasterises SVG art on a worker thread, so a large picture never holds up a frame: the main
// thread hands in jobs and, once a frame, takes the finished surfaces to make textures of
// (textures belong to the renderer's thread; surfaces do not).
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine::sdl {

// What to rasterise: the SVG at `rasterWidth` (its own aspect), brought to exactly
// width x height when those are above 0, mirrored by the SDL_FLIP_ bits of `mirror`.
struct RasterJob {
    std::string key;  // the cache's, handed back with the result
    std::filesystem::path path;
    int rasterWidth = 0;
    int width = 0, height = 0;
    int mirror = 0;
};

// Mirrors a 32-bit surface in place: left to right, top to bottom or both (SDL_FLIP_ bits).
void MirrorSurface(SDL_Surface* surface, int mirror);

// Does the job now, on the calling thread; null (SDL_GetError says why) when it fails.
SDL_Surface* Rasterise(const RasterJob& job);

class BackgroundRasteriser {
  public:
    BackgroundRasteriser();
    // Waits for the job in hand, drops the rest and frees what was not taken.
    ~BackgroundRasteriser();
    BackgroundRasteriser(const BackgroundRasteriser&) = delete;
    BackgroundRasteriser& operator=(const BackgroundRasteriser&) = delete;

    void Submit(RasterJob job);

    struct Done {
        std::string key;
        SDL_Surface* surface = nullptr;  // the caller's to free; null when it failed
    };
    // The jobs finished since the last call, in the order they finished.
    std::vector<Done> TakeDone();

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<RasterJob> jobs_;
    std::vector<Done> done_;
    bool stopping_ = false;
    std::thread worker_;  // last: started once everything above exists
};

}  // namespace engine::sdl
