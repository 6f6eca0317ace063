// The desktop window: the game's portrait screen scaled to fit the desktop, drawn with an
// accelerated renderer when there is one. The game keeps its shape in any window (the
// largest area of its aspect, centred, bars around it); F11 toggles fullscreen. Mouse,
// touch, keys, game controllers, resizes, focus and quit come in as backend events.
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
    int screenWidth() const override { return game_.w; }
    int screenHeight() const override { return game_.h; }
    void PollEvents(std::vector<BackendEvent>& out) override;
    void Present(Frame frame) override;

    bool SavePng(const std::filesystem::path& file, std::string& error) override;
    Pixels ReadPixels() override;

    // The window size for a game screen of width x height on a usable desktop area: the
    // largest whole-pixel size with the same aspect that fits, never above the game's own.
    static SDL_Point FitWindow(int width, int height, const SDL_Rect& usable);
    // The game's area in an output of outW x outH pixels: the largest of the aspect
    // width : height, centred (whole pixels, at least 1 x 1).
    static SDL_Rect Letterbox(int width, int height, int outW, int outH);

  private:
    void UpdateOutputSize();
    void ToggleFullscreen();
    void OpenControllers();
    void OpenController(int deviceIndex);
    // The bars around the game, and the game into its area of the window.
    void DrawWindow(const Frame& frame);
    // Window coordinates (top-left origin) to engine screen pixels (bottom-left origin).
    Vec2 ToScreen(float windowX, float windowY) const;
    int PointerForFinger(SDL_FingerID finger, bool allocate);
    void Translate(const SDL_Event& e, std::vector<BackendEvent>& out);
    // Once a minute, at debug level: what the process and the drawing caches hold.
    void LogMemory();

    SdlLibraries libraries_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DrawListRenderer> drawer_;
    int outputWidth_ = 0, outputHeight_ = 0;
    int aspectW_ = 720, aspectH_ = 1280;  // the game's shape
    SDL_Rect game_{0, 0, 0, 0};           // the game's area in the window's pixels
    bool controllersStarted_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<SDL_FingerID, int> fingers_;  // SDL finger -> pointer id
    Uint64 nextMemoryLog_ = 0;             // SDL ticks
    std::string error_;
};

}  // namespace engine::sdl
