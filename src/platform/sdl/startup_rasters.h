// What a window's first frame needs drawn, rasterised on a worker thread while the renderer
// starts (tens of milliseconds with a software GL, time the main thread only waits): the
// window's icon, the picture that covers the first frame (the splash's backdrop) at the size
// it is drawn, and which font files the text is drawn from.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

namespace engine::sdl {

class StartupRasters {
  public:
    // `picture` is a resource path of an SVG ("UI/splash_bg"), wanted at width x height
    // pixels; an empty one is skipped.
    StartupRasters(std::filesystem::path assetsRoot, std::string picture, int width, int height);
    // Waits for the worker; frees what was not taken.
    ~StartupRasters();
    StartupRasters(const StartupRasters&) = delete;
    StartupRasters& operator=(const StartupRasters&) = delete;

    // Each waits for the worker, then hands over its surface (the caller's to free); null when
    // it could not be made, `error` saying why for the icon.
    SDL_Surface* TakeIcon(std::string& error);
    SDL_Surface* TakePicture();

    const std::string& picture() const { return picture_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void Run();
    void Wait();

    std::filesystem::path assetsRoot_;
    std::string picture_;
    int width_ = 0, height_ = 0;
    SDL_Surface* icon_ = nullptr;
    std::string iconError_;
    SDL_Surface* rastered_ = nullptr;
    // An SDL thread: SDL frees what it keeps per thread (its error text) when one ends.
    SDL_Thread* worker_ = nullptr;
};

}  // namespace engine::sdl
