#pragma once
// PauseMenu: the run's pause, opened from the HUD's pause button. While it is open the run
// stands still (game time and the segment timer); it offers Resume and the sound and music
// switches. Registered as UIManager::Instance()->pauseMenu.

#include "platform/core/ref.h"
#include "toolkit/cached_behaviour.h"

namespace engine {
class Image;
}  // namespace engine

namespace lumen {

class PauseMenu : public CachedBehaviour {
  public:
    engine::Ref<engine::Image> soundIcon;
    engine::Ref<engine::Image> musicIcon;

    // The open menu, if any.
    static PauseMenu* Instance();

    // Shows the menu and holds the run.
    void Open();
    bool IsOpen() const;
    // Closes the menu; the run goes on once nothing else holds it.
    void OnClickResume();
    void OnClickSound();
    void OnClickMusic();

  private:
    void RefreshSwitches();
};

}  // namespace lumen
