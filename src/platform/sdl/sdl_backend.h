// The SDL backends as the rest of the program sees them, with no SDL header in sight: a
// window on the desktop or an offscreen software renderer, both drawing the engine's draw
// list, both taking scripted events (the --input player) besides the platform's own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/frame.h"
#include "platform/backend/host.h"

namespace engine::sdl {

// A frame read back from the renderer: RGBA bytes, top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    struct Rgba {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Rgba&) const = default;
    };
    // The pixel at engine screen coordinates: x from the left, y from the BOTTOM.
    Rgba At(int x, int y) const;
};

class SdlBackend : public HostScreen {
  public:
    void Inject(const BackendEvent& event) override { injected_.push_back(event); }
    const Frame& lastFrame() const override { return last_; }

    // The last presented frame's pixels.
    virtual Pixels ReadPixels() = 0;

  protected:
    void TakeInjected(std::vector<BackendEvent>& out);

    Frame last_;

  private:
    std::vector<BackendEvent> injected_;
};

struct WindowOptions {
    int width = 720;  // the size the game is laid out for; the window is scaled to fit
    int height = 1280;
    std::string title = "Lumen Road";
    std::filesystem::path assetsRoot;
    int windowWidth = 0;  // desktop points; 0: the game's size scaled to fit the desktop
    int windowHeight = 0;
    // An SVG by resource path that covers the first frame (the splash's backdrop),
    // rasterised at the window's size while the renderer starts; "" for none.
    std::string firstPicture;
};

// A desktop window. Null, with the reason in `error`, when no display can be opened.
std::unique_ptr<SdlBackend> CreateWindowBackend(const WindowOptions& options, std::string& error);

struct OffscreenOptions {
    int width = 720;
    int height = 1280;
    std::filesystem::path assetsRoot;
    // Rasterise at every Present. Off, frames are kept and drawn only when their pixels are
    // asked for, so headless runs go as fast as the game code allows.
    bool renderEveryFrame = false;
    // Rasterise large art on a worker thread as a window does (frames then depend on
    // timing: for measuring, not for screenshots).
    bool rasteriseInBackground = false;
};

// Renders into memory with SDL's software renderer; needs no display. Null, with the reason
// in `error`, when SDL cannot start.
std::unique_ptr<SdlBackend> CreateOffscreenBackend(const OffscreenOptions& options,
                                                   std::string& error);

}  // namespace engine::sdl

namespace engine {
class AudioDevice;
}

namespace engine::sdl {

// Sound through SDL's audio on the default output. Null, with the reason in `error`, when there
// is no audio device; the game then plays through the silent device.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice(std::string& error);

// The same, opened on a worker thread: plays silently until the device is open, then on it
// (see LateAudioDevice); never null.
std::unique_ptr<AudioDevice> OpenSdlAudioInBackground();

}  // namespace engine::sdl
