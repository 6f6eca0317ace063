#include "platform/ui/button.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas_group.h"

namespace engine {

Graphic* Button::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && UiGroupState::Of(*sceneObject()).interactable;
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    // Nothing of this button is touched after the listeners: one of them may destroy it.
    onClick.Invoke();
    return true;
}

Color Button::CurrentTint(bool groupsInteractable) const {
    if (!interactable || !groupsInteractable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

}  // namespace engine
