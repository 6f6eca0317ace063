/*
 * Assembles the sound system: it registers a pool of SoundObject players with the scene's
 * ObjectPooler, then creates the SoundManager and fills its clip and group lists. The manager
 * later draws its players from that pool and looks up both lists by cue value. A missing pooler is
 * logged and the manager is still built, so music, which uses no pooled player, can play.
 */
#include "services/sound_manager_view.h"

#include <memory>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "services/sound_manager.h"
#include "toolkit/object_pooler.h"

namespace lumen {

namespace {

constexpr int kPlayers = 8;
// The engine loop hums under the cues rather than over them.
constexpr float kEngineVolume = 0.5f;

}  // namespace

ObjectPoolItem SoundPlayerPoolItem() {
    engine::Prefab player("SoundObject", [](engine::Transform* parent) {
        engine::SceneObject* obj = engine::CreateObject("SoundObject", parent);
        // The source is added before the SoundObject, whose source() then finds this one instead
        // of adding its own.
        obj->AddComponent<engine::AudioSource>()->playOnAwake = false;
        obj->AddComponent<SoundObject>();
        return obj;
    });
    // Grows one player at a time when a burst of cues finds every player busy.
    return ObjectPoolItem::Of<SoundObject>(std::move(player), kPlayers, "", true);
}

SoundManager* BuildSoundManager(engine::Prefs* prefs) {
    if (ObjectPooler* pooler = engine::FindObjectOfType<ObjectPooler>()) {
        pooler->ItemsToPool.push_back(SoundPlayerPoolItem());
    } else {
        engine::Log::Error("BuildSoundManager: no ObjectPooler in the scene; cues stay silent");
    }
    auto effects = std::make_shared<engine::AudioMixerGroup>("Effects");
    auto music = std::make_shared<engine::AudioMixerGroup>("Music");
    auto engineLoop = std::make_shared<engine::AudioMixerGroup>("Engine", kEngineVolume);

    auto* sounds = engine::CreateObject("SoundManager")->AddComponent<SoundManager>(prefs);
    // Each pass adds one clip and one group, so list position equals cue value: at i = 27 both
    // lists receive the entry for AT_CAR01, with the quieter engine group.
    for (int i = 0; i < kAudioTypesCount; ++i) {
        const auto cue = static_cast<AudioTypes>(i);
        sounds->clips.Add(engine::AudioClip::Load("Sound/" + std::string(AudioTypesName(cue))));
        sounds->groups.Add(cue == AudioTypes::BGMusic    ? music
                           : cue == AudioTypes::AT_CAR01 ? engineLoop
                                                         : effects);
    }
    return sounds;
}

}  // namespace lumen
