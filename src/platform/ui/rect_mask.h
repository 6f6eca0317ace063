#pragma once
// RectMask2D: everything below its object draws (and takes pointers) only inside the
// object's rectangle. A ScrollRect clips its viewport the same way without one.

#include "platform/core/component.h"

namespace engine {

class RectMask2D : public Behaviour {};

}  // namespace engine
