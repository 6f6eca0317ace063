#pragma once
// RectMask2D: everything below its object draws (and takes pointers) only inside the
// object's rectangle. A ScrollRect clips its viewport the same way without one.

#include "platform/ui/ui_behaviour.h"

namespace engine {

class RectMask2D : public UiBehaviour {
  public:
    Role uiRole() const final { return Role::RectMask; }
};

}  // namespace engine
