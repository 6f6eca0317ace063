#pragma once
// UiBehaviour: the base of the components a canvas walk looks at (graphics, buttons, scroll
// views, canvas groups, masks). One cast to it and a look at the role tell what a component
// is, which keeps the per-frame walks cheap.

#include "platform/core/component.h"

namespace engine {

class UiBehaviour : public Behaviour {
  public:
    enum class Role { Graphic, Button, ScrollRect, CanvasGroup, RectMask };
    virtual Role uiRole() const = 0;
};

}  // namespace engine
