/*
 * Creates the frame systems and gives each to the engine, which owns them from then on.
 */
#include "platform/setup/frame_systems.h"

#include <memory>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_frame_system.h"
#include "platform/world/animation_system.h"
#include "platform/world/physics_system.h"
#include "platform/world/render_registry.h"

namespace engine {

void InstallFrameSystems(Engine& engine, AudioDevice* audio) {
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<UiFrameSystem>());
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    engine.AddSystem(std::make_unique<AnimationSystem>());
    engine.AddSystem(std::make_unique<AudioSystem>(audio));
    // AddSystem returns a pointer to the object it now owns. The registry has to be added first,
    // because the render system's constructor takes a reference to it.
    RenderRegistry* drawables = engine.AddSystem(std::make_unique<RenderRegistry>());
    engine.AddSystem(std::make_unique<RenderSystem>(*drawables));
}

}  // namespace engine
