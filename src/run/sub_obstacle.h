#pragma once
// SubObstacle: the marker on an obstacle's parts; their clips may call DeathEnd by name.

#include "platform/core/component.h"

namespace lumen::run {

class SubObstacle : public engine::Script {
  public:
    void DeathEnd() {}

  protected:
    void Awake() override;
};

}  // namespace lumen::run
