// The application facts of the browser build: its own platform name, the language from
// the browser's preferred languages, addresses opened in a new tab.
#pragma once

#include <string>

#include "platform/store/application.h"

namespace engine::web {

// The folder the preference store and the settings override are named by; the page keeps
// preferences in localStorage, not in files.
inline constexpr const char* kDataFolder = "/data";

class WebUrlOpener : public UrlOpener {
  public:
    bool Open(const std::string& url) override;
};

// The first of the browser's languages ("zh-CN", "en-US"); empty when it names none.
std::string BrowserLanguage();

void FillApplication(Application& app);

}  // namespace engine::web
