#pragma once

namespace engine {
class Transform;
}

namespace lumen {

class RandPanel;

// The lucky wheel's layout: dimmed backdrop, counters, the turning wheel of eight slices
// under a fixed pointer, the spin and extra-spin buttons and "closeBtn". Starts inactive.
RandPanel* BuildRandPanel(engine::Transform* canvas);

}  // namespace lumen
