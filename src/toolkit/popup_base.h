#pragma once

#include <functional>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "toolkit/cached_behaviour.h"

namespace engine {
class Image;
}

namespace lumen {

// A dialog shown through PopupManager: its content scales in while its backdrop fades in,
// and closing it returns its pooled children and destroys it. A popup is shown once;
// showing again means a new instance.
class PopupBase : public CachedBehaviour {
  public:
    PopupBase();

    // Optional backdrop whose alpha fades in to the alpha it was authored with.
    engine::Ref<engine::Image> background;
    // What scales in; none means the popup's own object (filled in on first use).
    engine::Ref<engine::SceneObject> popupContent;
    // Full-screen entrance (from 1.2, EaseOutSine) instead of the pop-up one (from 0.001,
    // EaseOutBack).
    bool isFullScreen = false;
    // Set again before every show; left for derived popups to read.
    bool ShowBackground = true;
    // Called with the popup when it closes, and when its entrance has finished.
    std::vector<std::function<void(PopupBase*)>> OnClose;
    std::vector<std::function<void(PopupBase*)>> OnShowComplete;

    // Closes now, or after `delay` seconds of game time: OnClose, pooled children back to the
    // pool, then the object is destroyed. A second close does nothing.
    virtual void Close(float delay);
    // The entrance over `animationDuration` seconds of game time (the backdrop takes 0.2 s).
    virtual void Show(float animationDuration);
    // Sets the backdrop's alpha.
    virtual void OnFadeUpdate(float newAlpha);
    // Full scale, opaque backdrop and OnShowComplete at once.
    virtual void ShowInstantly();
    virtual void OnShowCompleted();
    virtual void OnPreInit();

  protected:
    // Hides the backdrop before the first frame unless a show has already set it.
    void Start() override;

  private:
    engine::SceneObject* Content();
    engine::Routine CloseAfter(float delay);

    bool shown_ = false;
    bool closed_ = false;
};

}  // namespace lumen
