#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class SceneObject;
}

namespace lumen {

// The rating prompt: its button opens the game's page in the platform's app store (the
// maker's web site on a desktop). Offered once, the first time the garage shows after level
// Base.likeCarLv is completed. Reached as UIManager::Instance()->likePanel.
class LikePanel : public engine::Script {
  public:
    static constexpr const char* PACKAGE_NAME = "com.tidewell.lumenroad";
    std::string APP_ID;  // the App Store id, from the settings at start

    // Preference entry set once the prompt has been offered (1).
    static constexpr const char* kShownKey = "LikePanelShown";

    void Show();
    void OnClickLike();
    void OnClickClose();
    void OutFinsh();

    // The address OnClickLike opens on this platform.
    std::string StoreAddress() const;
    // Shows the prompt if it is due and has never been offered; true when it opened.
    bool ShowIfDue();

  protected:
    void Awake() override;

  private:
    bool offered_ = false;  // for a game without a preference store
};

// Watches the garage from an always-active object and offers the rating prompt after the
// garage comes back into view (the return from a run), at the first calm moment: once the
// garage has shown for kCalmFor real seconds with no reward flying in and no other panel
// open or popping in.
class LikePrompt : public engine::Script {
  public:
    static constexpr float kCalmFor = 0.5f;

    engine::Ref<LikePanel> likePanel;
    engine::Ref<engine::SceneObject> garage;  // set by the scene

    // Whether nothing on the canvas moves or asks for the player now.
    bool IsCalm() const;

  protected:
    void LateUpdate() override;

  private:
    bool garageWasShown_ = true;  // the garage at start is no return
    bool waiting_ = false;        // a return seen, the prompt not offered yet
    float calmTime_ = 0;          // real seconds calm in a row
};

}  // namespace lumen
