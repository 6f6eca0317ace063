#pragma once

#include "platform/core/component.h"

namespace lumen {

// Sits on a canvas next to its scaler: before the first frame it scales the canvas by the
// reference width on tall screens (height / width above 1.4) and by the reference height on
// squarer ones. The ratio is taken once; later size changes are not followed.
class CanvasScale : public engine::Script {
  protected:
    void Start() override;
};

}  // namespace lumen
