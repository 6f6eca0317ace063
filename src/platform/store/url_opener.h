#pragma once

#include <string>
#include <vector>

namespace engine {

// Opens a web or store address through the system (the SDL backend uses SDL_OpenURL;
// nothing here ever goes through a shell).
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // True when the system accepted the address.
    virtual bool Open(const std::string& url) = 0;
};

// Records every address instead of opening it; answers `accept`.
class FakeUrlOpener : public UrlOpener {
  public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return accept;
    }

    std::vector<std::string> opened;
    bool accept = true;
};

}  // namespace engine
