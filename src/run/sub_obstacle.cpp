/*
 * Binds the message name "DeathEnd" to the method, which does nothing.
 */
#include "run/sub_obstacle.h"

namespace lumen::run {

void SubObstacle::Awake() {
    OnMessage("DeathEnd", [this] { DeathEnd(); });
}

}  // namespace lumen::run
