#pragma once
// Host: what the program needs from the platform it runs on, besides a backend for the
// frame: a screen it can script and photograph, the application's facts and a sound device.
// Declared here; defined by the backend library the program is linked with (sdl/ on the
// desktop), so the program itself names no platform.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/backend.h"
#include "platform/backend/frame.h"

namespace engine {

struct Application;
class AnalyticsService;
class AudioDevice;

// A backend the program drives from outside: scripted input, screenshots.
class HostScreen : public Backend {
  public:
    // Queues an event as if the platform had sent it; the next PollEvents returns it after
    // the platform's own.
    virtual void Inject(const BackendEvent& event) = 0;
    // The next frame will be read (a screenshot after it): build it even where frames are
    // otherwise not drawn. Screens that draw every frame ignore it.
    virtual void WantNextFrame() {}
    // The last frame handed to Present (empty before the first).
    virtual const Frame& lastFrame() const = 0;
    // Writes the last presented frame as a PNG. False, with a reason in `error`, when the
    // file cannot be written.
    virtual bool SavePng(const std::filesystem::path& file, std::string& error) = 0;
};

struct HostScreenOptions {
    int width = 720;  // the size the game is laid out for
    int height = 1280;
    // In memory, with no display: screenshots and headless runs.
    bool offscreen = false;
    std::string title = "Lumen Road";
    std::filesystem::path assetsRoot;
    // A window's size in desktop points, any shape; 0: the game's size fitted to the desktop.
    int windowWidth = 0;
    int windowHeight = 0;
    // A picture (resource path of an SVG) that covers the whole first frame, such as a
    // splash's backdrop: a window may rasterise it while it starts. "" for none.
    std::string firstPicture;
};

// Null, with the reason in `error`, when the screen cannot be opened (no display).
std::unique_ptr<HostScreen> OpenHostScreen(const HostScreenOptions& options, std::string& error);

// Platform, language, persistent-data folder (dataDir when given) and the URL opener.
void FillHostApplication(Application& app, const std::optional<std::string>& dataDir);

// The platform's sound output. Null, with the reason in `error`, when there is none. It may
// still be opening (the desktop opens its device on a worker thread): it then plays silently
// until it is open, and logs the reason if it never opens.
std::unique_ptr<AudioDevice> OpenHostAudio(std::string& error);

// The platform's own analytics sink (the browser's console), stamping events by `now`; null
// where the desktop's file log in the persistent-data folder serves.
std::unique_ptr<AnalyticsService> OpenHostAnalytics(std::function<double()> now);

// A contact sheet of every picture under assetsRoot written to `file`: the number drawn, or
// -1 with the reason in `error` (also where the platform cannot write one).
int RenderHostGallery(const std::filesystem::path& assetsRoot, const std::filesystem::path& file,
                      std::string& error);

}  // namespace engine
