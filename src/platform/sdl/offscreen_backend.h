// The offscreen backend: SDL's software renderer drawing into a surface in memory. Needs no
// display, so screenshots and pixel tests work on a machine without an X server.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>

#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_libraries.h"

namespace engine::sdl {

class OffscreenBackend : public SdlBackend {
  public:
    // Check ok() before use; error() says what failed.
    explicit OffscreenBackend(const OffscreenOptions& options);
    ~OffscreenBackend() override;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    std::string_view name() const override { return "sdl-offscreen"; }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    void PollEvents(std::vector<BackendEvent>& out) override;
    bool WantsFrame() const override { return renderEveryFrame_ || wantNext_; }
    void WantNextFrame() override { wantNext_ = true; }
    void Present(Frame frame) override;

    bool SavePng(const std::filesystem::path& file, std::string& error) override;
    Pixels ReadPixels() override;

    DrawListRenderer& renderer() { return *drawer_; }
    // Draws the kept frame now if it has not been drawn yet.
    void RenderPending();

  private:
    SdlLibraries libraries_;
    int width_, height_;
    bool renderEveryFrame_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DrawListRenderer> drawer_;
    bool pending_ = false;
    bool wantNext_ = false;
    std::string error_;
};

}  // namespace engine::sdl
