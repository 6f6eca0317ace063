#include "platform/sdl/background_rasteriser.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>

namespace engine::sdl {

void MirrorSurface(SDL_Surface* s, int mirror) {
    if (s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return;
    auto* pixels = static_cast<std::uint8_t*>(s->pixels);
    const auto row = [&](int y) { return pixels + static_cast<size_t>(y) * s->pitch; };
    if (mirror & SDL_FLIP_HORIZONTAL) {
        for (int y = 0; y < s->h; ++y) {
            auto* px = reinterpret_cast<std::uint32_t*>(row(y));
            std::reverse(px, px + s->w);
        }
    }
    if (mirror & SDL_FLIP_VERTICAL) {
        for (int top = 0, bottom = s->h - 1; top < bottom; ++top, --bottom) {
            std::swap_ranges(row(top), row(top) + s->w * 4, row(bottom));
        }
    }
    SDL_UnlockSurface(s);
}

SDL_Surface* Rasterise(const RasterJob& job) {
    SDL_RWops* rw = SDL_RWFromFile(job.path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, job.rasterWidth, 0);
    SDL_RWclose(rw);
    // Drawn at another aspect than the document's (a squashed shadow), or a pixel off from
    // rounding: brought to the drawn size once here, not at every copy.
    if (surface && job.width > 0 && (surface->w != job.width || surface->h != job.height)) {
        SDL_Surface* exact =
            SDL_CreateRGBSurfaceWithFormat(0, job.width, job.height, 32, surface->format->format);
        // A pixel over is the document's size rounded up: that last row or column is only
        // partly covered, so it is cut off. Squeezing it in would blur the picture and leave
        // a see-through edge on art that is opaque (a full-screen backdrop hides what is
        // under it only if it is opaque to the last pixel).
        const int overW = surface->w - job.width, overH = surface->h - job.height;
        bool made = false;
        if (exact && overW >= 0 && overW <= 1 && overH >= 0 && overH <= 1) {
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
            SDL_Rect part{0, 0, job.width, job.height};
            made = SDL_BlitSurface(surface, &part, exact, nullptr) == 0;
        } else if (exact) {
            made = SDL_SoftStretchLinear(surface, nullptr, exact, nullptr) == 0;
        }
        if (made) {
            SDL_FreeSurface(surface);
            surface = exact;
        } else if (exact) {
            SDL_FreeSurface(exact);
        }
    }
    if (surface && job.mirror) MirrorSurface(surface, job.mirror);
    return surface;
}

BackgroundRasteriser::BackgroundRasteriser() : worker_([this] { Run(); }) {}

BackgroundRasteriser::~BackgroundRasteriser() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_one();
    worker_.join();
    for (Done& d : done_) SDL_FreeSurface(d.surface);
}

void BackgroundRasteriser::Submit(RasterJob job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

std::vector<BackgroundRasteriser::Done> BackgroundRasteriser::TakeDone() {
    std::lock_guard lock(mutex_);
    return std::exchange(done_, {});
}

void BackgroundRasteriser::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        RasterJob job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        SDL_Surface* surface = Rasterise(job);
        lock.lock();
        done_.push_back({std::move(job.key), surface});
    }
}

}  // namespace engine::sdl
