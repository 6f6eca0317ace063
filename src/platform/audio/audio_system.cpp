#include "platform/audio/audio_system.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace engine {

AudioSystem::AudioSystem(AudioDevice* device) : device_(device ? device : &null_) {
    if (Engine* engine = Engine::TryCurrent())
        for (auto* s : engine->scene().FindObjectsOfType<AudioSource>(true)) sources_.Add(s);
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSystem<AudioSystem>() : nullptr;
}

void AudioSystem::Track(AudioSource* source) {
    sources_.Add(source);
}

void AudioSystem::Animate(float deltaTime, float unscaledDeltaTime) {
    // Sound runs in real time: a paused game (time scale 0) still hears its clips end.
    device_->Advance(unscaledDeltaTime);
    for (AudioSource* s : sources_.Live()) s->Refresh();
}

}  // namespace engine
