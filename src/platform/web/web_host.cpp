// The browser as the program's host: the page's canvas as the screen (offscreen or not, the
// page draws every frame), the browser's facts, Web Audio, analytics queued in its storage.
#include "platform/audio/audio_device.h"
#include "platform/backend/host.h"
#include "platform/services/analytics_service.h"
#include "platform/store/application.h"
#include "platform/web/web_analytics.h"
#include "platform/web/web_application.h"
#include "platform/web/web_audio_device.h"
#include "platform/web/web_backend.h"

namespace engine {

std::unique_ptr<HostScreen> OpenHostScreen(const HostScreenOptions& options, std::string&) {
    return std::make_unique<web::WebBackend>(options.width, options.height);
}

void FillHostApplication(Application& app, const std::optional<std::string>& dataDir) {
    web::FillApplication(app);
    // A fixed-step run keeps nothing, as a headless desktop run without --data-dir.
    if (dataDir) app.persistentDataPath = *dataDir;
}

std::unique_ptr<AudioDevice> OpenHostAudio(std::string&) {
    return std::make_unique<web::WebAudioDevice>();
}

std::unique_ptr<AnalyticsService> OpenHostAnalytics(std::function<double()> now) {
    return std::make_unique<web::BrowserAnalytics>(std::move(now));
}

int RenderHostGallery(const std::filesystem::path&, const std::filesystem::path&,
                      std::string& error) {
    error = "the picture sheet is drawn by the desktop build";
    return -1;
}

}  // namespace engine
