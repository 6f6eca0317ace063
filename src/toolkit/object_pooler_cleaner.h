#pragma once

#include "platform/core/component.h"

namespace lumen {

// Returns every pooled copy to the pool when it is created (placed on an object that takes
// over a screen whose pooled children must not linger).
class ObjectPoolerCleaner : public engine::Script {
  protected:
    void Awake() override;
};

}  // namespace lumen
