#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/signal.h"
#include "platform/services/desktop_ad_mediation.h"

namespace engine {
class Image;
class Text;
class SceneObject;
}  // namespace engine

namespace lumen {

// The desktop's stand-in for an ad network's player: a full-screen overlay above every
// canvas that plays a short animated "video" with a progress bar and a close button.
// Watched to its end, a rewarded video reports its reward and then closes; closed early it
// reports only the close. Interstitials play the same way without a reward.
class DesktopAdOverlay : public engine::Script {
  public:
    static constexpr int kSortingOrder = 1000;
    // How long "reward earned" stays up before the overlay closes by itself.
    static constexpr float kLingerSeconds = 0.6f;

    // Plays `showing` from its start.
    void Present(engine::AdShowing showing);
    // An ad is on screen.
    bool presenting() const { return showing_.has_value(); }
    // Seconds of the current ad watched so far (real time).
    float elapsed() const { return elapsed_; }

    void OnClickClose();
    void OnClickVideo();

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    friend DesktopAdOverlay* BuildDesktopAdOverlay(engine::DesktopAdMediation& mediation);

    void Animate();
    void Finish();
    void Hide();

    std::optional<engine::AdShowing> showing_;
    float elapsed_ = 0;
    float length_ = 0;
    bool ended_ = false;
    float linger_ = 0;
    engine::Subscription presenter_;

    engine::Ref<engine::SceneObject> root_;
    engine::Ref<engine::Image> fill_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::SceneObject> car_;
    engine::Ref<engine::SceneObject> gem_;
    engine::Ref<engine::SceneObject> dashes_;
};

// Builds the overlay as a root canvas of its own (hidden until an ad plays) and makes it
// the mediation's player while it lives.
DesktopAdOverlay* BuildDesktopAdOverlay(engine::DesktopAdMediation& mediation);

}  // namespace lumen
