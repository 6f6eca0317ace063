#include "platform/sdl/offscreen_backend.h"

#include "platform/sdl/pixel_readback.h"

namespace engine::sdl {

OffscreenBackend::OffscreenBackend(const OffscreenOptions& options)
    : libraries_(SdlLibraries::Video::None),
      width_(options.width),
      height_(options.height),
      renderEveryFrame_(options.renderEveryFrame) {
    if (!libraries_.ok()) {
        error_ = libraries_.error();
        return;
    }
    if (width_ <= 0 || height_ <= 0) {
        error_ = "offscreen size must be above 0";
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error_ = std::string("offscreen renderer: ") + SDL_GetError();
        return;
    }
    drawer_ = std::make_unique<DrawListRenderer>(renderer_, options.assetsRoot,
                                                 options.rasteriseInBackground);
    last_.screen.width = width_;
    last_.screen.height = height_;
}

OffscreenBackend::~OffscreenBackend() {
    drawer_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenBackend::PollEvents(std::vector<BackendEvent>& out) {
    TakeInjected(out);
}

void OffscreenBackend::Present(Frame frame) {
    last_ = std::move(frame);
    pending_ = true;
    wantNext_ = false;
    // A frame that draws into a render texture is drawn now: its picture is kept for later
    // frames, which would otherwise show nothing when only a later frame is looked at.
    if (renderEveryFrame_ || !last_.textures.empty()) RenderPending();
}

void OffscreenBackend::RenderPending() {
    if (!pending_ || !drawer_) return;
    drawer_->Render(last_);
    SDL_RenderPresent(renderer_);  // the software renderer flushes its queue into the surface
    pending_ = false;
}

Pixels OffscreenBackend::ReadPixels() {
    if (!drawer_) return {};
    if (last_.screen.items.empty() && !pending_) {
        // Nothing presented yet: the background alone.
        pending_ = true;
    }
    RenderPending();
    return PixelsOfSurface(surface_);
}

bool OffscreenBackend::SavePng(const std::filesystem::path& file, std::string& error) {
    if (!drawer_) {
        error = error_;
        return false;
    }
    return SavePixelsPng(ReadPixels(), file, error);
}

std::unique_ptr<SdlBackend> CreateOffscreenBackend(const OffscreenOptions& options,
                                                   std::string& error) {
    auto backend = std::make_unique<OffscreenBackend>(options);
    if (!backend->ok()) {
        error = backend->error();
        return nullptr;
    }
    return backend;
}

}  // namespace engine::sdl
