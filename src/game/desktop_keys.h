#pragma once
// DesktopKeys: the keyboard's shortcuts on desktop and in the browser. Escape leaves the
// paused run's menu, or else closes the panel on top (the last shown close button, as the
// player would tap it); F12 writes a screenshot into the persistent-data folder.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/component.h"

namespace lumen {

class DesktopKeys : public engine::Script {
  public:
    // Writes the current frame as a PNG; false with the reason when it could not.
    using SaveShot = std::function<bool(const std::filesystem::path&, std::string&)>;

    // `shots` is the folder screenshots go to; empty (or no `save`) leaves F12 unanswered.
    DesktopKeys(std::filesystem::path shots, SaveShot save);

    // Closes what Escape closes; false when nothing was open.
    bool Back();
    // The screenshot F12 writes, named after the game clock; the path, or empty on failure.
    std::filesystem::path Screenshot();

  protected:
    void Update() override;

  private:
    std::filesystem::path shots_;
    SaveShot save_;
};

}  // namespace lumen
