// The desktop window: the game's portrait screen scaled to fit the desktop, drawn with an
// accelerated renderer when there is one. Mouse, touch, keys, resizes, focus and quit come
// in as backend events.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>

#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_libraries.h"

namespace engine::sdl {

class WindowBackend : public SdlBackend {
  public:
    // Check ok() before use; error() says what failed (no display, no renderer).
    explicit WindowBackend(const WindowOptions& options);
    ~WindowBackend() override;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    std::string_view name() const override { return "sdl-window"; }
    int screenWidth() const override { return outputWidth_; }
    int screenHeight() const override { return outputHeight_; }
    void PollEvents(std::vector<BackendEvent>& out) override;
    void Present(Frame frame) override;

    bool SavePng(const std::filesystem::path& file, std::string& error) override;
    Pixels ReadPixels() override;

    // The window size for a game screen of width x height on a usable desktop area: the
    // largest whole-pixel size with the same aspect that fits, never above the game's own.
    static SDL_Point FitWindow(int width, int height, const SDL_Rect& usable);

  private:
    void UpdateOutputSize();
    // Window coordinates (top-left origin) to engine screen pixels (bottom-left origin).
    Vec2 ToScreen(float windowX, float windowY) const;
    int PointerForFinger(SDL_FingerID finger, bool allocate);
    void Translate(const SDL_Event& e, std::vector<BackendEvent>& out);

    SdlLibraries libraries_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DrawListRenderer> drawer_;
    int outputWidth_ = 0, outputHeight_ = 0;
    std::map<SDL_FingerID, int> fingers_;  // SDL finger -> pointer id
    std::string error_;
};

}  // namespace engine::sdl
