#pragma once
// Button: runs onClick when a pointer presses and releases on it (or a script clicks it by
// path). It tints its target graphic: pressed while held, dimmed while not interactable.

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_behaviour.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Button : public UiBehaviour {
  public:
    bool interactable = true;
    UiEvent<> onClick;
    // The graphic that shows the state; none: the first Graphic on this object. Keep it on
    // this object or below it.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};  // the tint when not interactable

    // Active and enabled, its own flag, and every canvas group above allowing interaction.
    bool IsInteractable() const;
    // Runs onClick when interactable; returns whether it ran.
    bool Click();
    bool pressed() const { return pressed_; }

    Graphic* target() const;
    // The multiplier for the target graphic, given whether the groups above allow
    // interaction.
    Color CurrentTint(bool groupsInteractable) const;

    Role uiRole() const final { return Role::Button; }

  private:
    friend class EventSystem;
    bool pressed_ = false;
};

}  // namespace engine
