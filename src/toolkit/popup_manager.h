#pragma once

#include <vector>

#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "toolkit/scene_singleton.h"

namespace lumen {

class PopupBase;

// The stack of open popups. Popups are placed under the manager's object, so it belongs
// under a canvas, above the panels it should cover.
class PopupManager : public SceneSingleton<PopupManager> {
  public:
    // The popups shown and not closed yet, in the order shown.
    std::vector<engine::Ref<PopupBase>> activePopups;

    // Opens `popup` under the manager: at once and at full scale when withoutAnimation (OnShow-
    // Complete has run when this returns), else after `delay` seconds of game time with the
    // 0.25 s entrance. A popup already open is not shown again.
    void Show(PopupBase* popup, float delay, bool withoutAnimation);
    // Open popups still in the scene.
    int ActivePopupCount() const;
    bool HasActivePopup() const { return ActivePopupCount() > 0; }

  protected:
    void Awake() override;

  private:
    engine::Routine ShowAfter(engine::Ref<PopupBase> popup, float delay);
    void Place(PopupBase* popup);
    void Forget(PopupBase* popup);
};

}  // namespace lumen
