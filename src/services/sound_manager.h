#pragma once

#include <cstdint>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/core/ref.h"
#include "services/reorderable_list.h"
#include "services/sound_object.h"
#include "toolkit/scene_singleton.h"

namespace engine {
class Prefs;
}

namespace lumen {

// The sound cues; the value is the index into the clip and group lists.
enum class AudioTypes : int32_t {
    Explosion,
    HappySuccess,
    MenuButtonDown,
    MenuButtonUp,
    MenuScroll,
    Popup,
    RopeFling,
    GemCollect,
    Tick,
    Tock,
    LevelUp,
    DailyClaim,
    DailyCarUnlock,
    UnlockCar,
    GemBonus,
    Error,
    SlideOpen,
    LightningShock,
    VIPActivate,
    GameEnd,
    BGMusic,
    AT_Fail,
    AT_Start,
    AT_Merge,
    AT_Delete,
    AT_RoadFish,
    AT_START01,
    AT_CAR01,
    AT_CARATTACK,
    AT_COIN_TIPS,
};
inline constexpr int kAudioTypesCount = 30;

// The cue's own name ("MenuButtonDown"); its clip is the resource "Sound/" + name.
std::string_view AudioTypesName(AudioTypes sound);

class AudioClipList : public ReorderableList<engine::AudioClipPtr> {};
class AudioMixerGroupList : public ReorderableList<engine::AudioMixerGroupPtr> {};

// Plays the sound cues on pooled players and the car's engine loop during a run, plays the
// garage's soft background music, and keeps the two switches in the preference store (read
// at every call, so a change takes effect at the next cue).
class SoundManager : public SceneSingleton<SoundManager> {
  public:
    // Not owned; null keeps the switches in a private in-memory store.
    explicit SoundManager(engine::Prefs* prefs);
    ~SoundManager() override;

    AudioClipList clips;
    AudioMixerGroupList groups;
    inline static engine::Ref<SoundObject> musicObject;
    inline static engine::Ref<SoundObject> carRunObject;
    static constexpr const char* SOUND_SETTING_KEY = "SoundSettingKey";
    static constexpr const char* MUSIC_SETTING_KEY = "MusicSettingKey";

    // The stored switch is 0 (a missing value counts as on). Setting stores 0 or 1.
    static bool IsSoundDisabled();
    static void SetSoundDisabled(bool disabled);
    static bool IsMusicDisabled();
    static void SetMusicDisabled(bool disabled);

    // One cue on a pooled player; nothing when sound is off or no player is free.
    static void PlaySound(AudioTypes sound);
    // The engine loop (AT_CAR01): started at the end of the countdown, stopped when a
    // segment is cleared or the car is hit. Starting stops a loop still playing.
    static void PlayRunCarSound();
    static void RePlayRunCarSound();
    static void StopRunCarSound();

    // Starts the background music loop (BGMusic) unless it plays already.
    static void PlayMusic();
    // Music volume 0 while music is off, else 0.1.
    static void RefreshMusic();
    static void PauseMusic();   // silent while a run plays
    static void ResumeMusic();  // back to 0.1 unless music is off

    static constexpr float kMusicVolume = 0.1f;

  protected:
    void Start() override;

  private:
    engine::Prefs& prefs();
    static bool Switch(const char* key);
    static void SetSwitch(const char* key, bool disabled);
    static SoundObject* TakePlayer();
    engine::AudioClipPtr ClipOf(AudioTypes sound) const;
    engine::AudioMixerGroupPtr GroupOf(AudioTypes sound) const;

    engine::Prefs* prefs_;
    std::unique_ptr<engine::Prefs> ownPrefs_;
};

}  // namespace lumen
