#pragma once

namespace engine {
class Transform;
}

namespace lumen {

class MainTutorial;

// Adds the hidden guide panel "MainTutorial" under the main canvas (a dimmed backdrop and one
// group per step: tapBuy, drag2Merge, tap2Start) and registers it in UIManager. Its texts are
// "lan." keys for the canvas localisation.
MainTutorial* BuildMainTutorial(engine::Transform* canvas);

}  // namespace lumen
