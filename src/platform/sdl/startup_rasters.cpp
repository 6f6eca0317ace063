/*
 * Rasterises the window's icon and first picture on a worker and passes them to the main thread by
 * joining it. The constructor starts Run, and both Take methods and the destructor go through Wait
 * before they touch a result, so the fields need no lock.
 */
#include "platform/sdl/startup_rasters.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/resource_path.h"
#include "platform/sdl/background_rasteriser.h"
#include "platform/sdl/font_files.h"
#include "platform/sdl/svg_size.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/window_icon.h"

namespace engine::sdl {

StartupRasters::StartupRasters(std::filesystem::path assetsRoot, std::string picture, int width,
                               int height)
    : assetsRoot_(std::move(assetsRoot)),
      picture_(std::move(picture)),
      width_(width),
      height_(height) {
    // The worker gets a bare `this`, so it starts only once the members are set, and the object
    // must stay in place until the join.
    worker_ = SDL_CreateThread(
        [](void* self) {
            static_cast<StartupRasters*>(self)->Run();
            return 0;
        },
        "startup rasters", this);
    if (!worker_) Run();  // no thread to be had: at once, then
}

StartupRasters::~StartupRasters() {
    Wait();
    if (icon_) SDL_FreeSurface(icon_);
    if (rastered_) SDL_FreeSurface(rastered_);
}

void StartupRasters::Wait() {
    if (worker_) SDL_WaitThread(worker_, nullptr);
    // SDL_WaitThread frees the handle; clearing it lets Wait be called again.
    worker_ = nullptr;
}

void StartupRasters::Run() {
    const std::filesystem::path& assetsRoot = assetsRoot_;
    // Nothing here logs: the log belongs to the main thread.
    LookUpFontFiles();
    icon_ = RasteriseWindowIcon(assetsRoot, iconError_);
    // The icon is already made here, so a missing or refused picture does not cost the window its
    // icon.
    if (picture_.empty() || width_ <= 0 || height_ <= 0 || !IsSafeResourcePath(picture_)) return;
    const std::filesystem::path file = assetsRoot / (picture_ + ".svg");
    const auto natural = ReadSvgFileSize(file);
    if (!natural || natural->width <= 0 || natural->height <= 0) return;
    // The raster the texture cache would make for this size.
    const int rasterWidth =
        TextureCache::RasterWidth({std::max(1, static_cast<int>(std::lround(natural->width))),
                                   std::max(1, static_cast<int>(std::lround(natural->height)))},
                                  static_cast<float>(width_), static_cast<float>(height_));
    rastered_ = Rasterise({{}, file, rasterWidth, width_, height_, 0});
}

SDL_Surface* StartupRasters::TakeIcon(std::string& error) {
    Wait();
    error = iconError_;
    // The exchange leaves null behind: the destructor will not free a surface that was taken, and
    // a second call returns null.
    return std::exchange(icon_, nullptr);
}

SDL_Surface* StartupRasters::TakePicture() {
    Wait();
    return std::exchange(rastered_, nullptr);
}

}  // namespace engine::sdl
