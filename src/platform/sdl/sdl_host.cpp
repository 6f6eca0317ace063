// The desktop as the program's host: SDL's window or offscreen renderer, SDL's application
// facts, SDL's sound and the picture sheet.
#include "platform/audio/audio_device.h"
#include "platform/backend/host.h"
#include "platform/sdl/gallery.h"
#include "platform/sdl/sdl_application.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/services/analytics_service.h"

namespace engine {

std::unique_ptr<HostScreen> OpenHostScreen(const HostScreenOptions& options, std::string& error) {
    if (options.offscreen) {
        sdl::OffscreenOptions offscreen;
        offscreen.width = options.width;
        offscreen.height = options.height;
        offscreen.assetsRoot = options.assetsRoot;
        return sdl::CreateOffscreenBackend(offscreen, error);
    }
    sdl::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.title = options.title;
    window.assetsRoot = options.assetsRoot;
    window.windowWidth = options.windowWidth;
    window.windowHeight = options.windowHeight;
    window.firstPicture = options.firstPicture;
    return sdl::CreateWindowBackend(window, error);
}

void FillHostApplication(Application& app, const std::optional<std::string>& dataDir) {
    sdl::FillApplication(app, dataDir);
}

std::unique_ptr<AudioDevice> OpenHostAudio(std::string&) {
    // The window's first frame does not wait for the sound card.
    return sdl::OpenSdlAudioInBackground();
}

std::unique_ptr<AnalyticsService> OpenHostAnalytics(std::function<double()>) {
    return nullptr;
}

int RenderHostGallery(const std::filesystem::path& assetsRoot, const std::filesystem::path& file,
                      std::string& error) {
    return sdl::RenderGallery(assetsRoot, file, error);
}

}  // namespace engine
