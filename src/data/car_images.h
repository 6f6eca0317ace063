#pragma once

#include "platform/core/sprite.h"

namespace lumen::Helper {

// The car seen from behind ("Car/" + image + "_0") and from the front ("Car/" + image), by
// the Car row of carId (past the table: its last row). An empty sprite before the load.
engine::Sprite LoadCarUpImage(int carId);
engine::Sprite LoadCarDownImage(int carId);

}  // namespace lumen::Helper
