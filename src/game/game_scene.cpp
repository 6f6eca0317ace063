#include "game/game_scene.h"

#include "game/demo_scene.h"

namespace lumen {

// Stands in until the game's own scene is composed here.
void BuildGameScene(engine::Engine& engine, const AppContext& context) {
    BuildDemoScene(engine, context);
}

}  // namespace lumen
