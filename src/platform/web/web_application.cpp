/*
 * Supplies the browser's answers to the program's questions about its platform, language and data
 * folder, and opens addresses through the page.
 */
#include "platform/web/web_application.h"

#include <memory>

#include "platform/core/log.h"
#include "platform/web/web_imports.h"

namespace engine::web {

bool WebUrlOpener::Open(const std::string& url) {
    if (lumen_web_open_url(url.data(), static_cast<int>(url.size()))) return true;
    Log::Warning("OpenURL: the browser did not open " + url);
    return false;
}

std::string BrowserLanguage() {
    // The first call only measures, the second fills a buffer of that size. "zh-CN,en-US" gives
    // "zh-CN"; a list without a comma is returned whole.
    const int size = lumen_web_languages(nullptr, 0);
    if (size <= 0) return {};
    std::string all(static_cast<size_t>(size), '\0');
    lumen_web_languages(all.data(), size);
    // A comma-separated list, most preferred first.
    return all.substr(0, all.find(','));
}

void FillApplication(Application& app) {
    app.platform = RuntimePlatform::WebGLPlayer;
    app.isEditor = false;
    app.systemLanguage = LanguageFromLocale(BrowserLanguage());
    // A default: FillHostApplication overwrites it when given a data folder.
    app.persistentDataPath = kDataFolder;
    app.urlOpener = std::make_unique<WebUrlOpener>();
}

}  // namespace engine::web
