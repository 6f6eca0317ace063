/*
 * Plays cues by enum value: the value indexes the clip and group lists, a pooled SoundObject is
 * taken, and it plays the pair. One-shots go back to the pool by themselves, while the car loop is
 * remembered in carRunObject until it is stopped. Music runs on a player of its own and is
 * silenced by volume alone. The static calls go through Instance() where they need the manager,
 * and do nothing audible without one.
 */
#include "services/sound_manager.h"

#include <array>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "toolkit/object_pooler.h"

namespace lumen {

namespace {

// Must stay in the order of AudioTypes, since the enum value is the index: AT_CAR01 is 27 and
// finds the 28th name. A surplus name fails to compile, but a missing one leaves an empty string
// at the end.
constexpr std::array<std::string_view, kAudioTypesCount> kNames = {
    "Explosion",   "HappySuccess", "MenuButtonDown", "MenuButtonUp", "MenuScroll",
    "Popup",       "RopeFling",    "GemCollect",     "Tick",         "Tock",
    "LevelUp",     "DailyClaim",   "DailyCarUnlock", "UnlockCar",    "GemBonus",
    "Error",       "SlideOpen",    "LightningShock", "VIPActivate",  "GameEnd",
    "BGMusic",     "AT_Fail",      "AT_Start",       "AT_Merge",     "AT_Delete",
    "AT_RoadFish", "AT_START01",   "AT_CAR01",       "AT_CARATTACK", "AT_COIN_TIPS",
};

}  // namespace

std::string_view AudioTypesName(AudioTypes sound) {
    // A negative value becomes a huge size_t, so the single comparison below rejects both ends of
    // the range.
    const auto i = static_cast<size_t>(sound);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

SoundManager::SoundManager(engine::Prefs* prefs) : prefs_(prefs) {
    // From here on prefs_ is never null, which lets prefs() dereference it unchecked.
    if (!prefs_) {
        ownPrefs_ = std::make_unique<engine::Prefs>();
        prefs_ = ownPrefs_.get();
    }
}

SoundManager::~SoundManager() = default;

engine::Prefs& SoundManager::prefs() {
    return *prefs_;
}

bool SoundManager::Switch(const char* key) {
    SoundManager* self = Instance();
    if (!self) return false;
    // A key that was never stored reads as 1, so the answer is false: not disabled.
    return self->prefs().GetInt(key, 1) == 0;
}

void SoundManager::SetSwitch(const char* key, bool disabled) {
    SoundManager* self = Instance();
    if (!self) {
        engine::Log::Warning(std::string("SoundManager: no sound manager to store ") + key);
        return;
    }
    self->prefs().SetInt(key, disabled ? 0 : 1);
}

bool SoundManager::IsSoundDisabled() {
    return Switch(SOUND_SETTING_KEY);
}
void SoundManager::SetSoundDisabled(bool disabled) {
    SetSwitch(SOUND_SETTING_KEY, disabled);
}
bool SoundManager::IsMusicDisabled() {
    return Switch(MUSIC_SETTING_KEY);
}
// Changes the stored value only; music already playing follows at the next RefreshMusic.
void SoundManager::SetMusicDisabled(bool disabled) {
    SetSwitch(MUSIC_SETTING_KEY, disabled);
}

engine::AudioClipPtr SoundManager::ClipOf(AudioTypes sound) const {
    // A list shorter than the enum gives a null clip rather than an exception.
    return clips.Get(static_cast<size_t>(sound), nullptr);
}

engine::AudioMixerGroupPtr SoundManager::GroupOf(AudioTypes sound) const {
    return groups.Get(static_cast<size_t>(sound), nullptr);
}

// Callers check Instance() first, because it is dereferenced here without a test. The volume is
// reset since a pooled player may still carry the level of its last use.
SoundObject* SoundManager::TakePlayer() {
    ObjectPooler* pooler = ObjectPooler::Instance();
    SoundObject* player = pooler ? pooler->GetPooledObject<SoundObject>("") : nullptr;
    if (player) {
        player->transform()->SetPosition(Instance()->transform()->position());
        player->SetVolume(1);
    }
    return player;
}

void SoundManager::PlaySound(AudioTypes sound) {
    if (IsSoundDisabled()) return;
    SoundManager* self = Instance();
    if (!self) return;
    SoundObject* player = TakePlayer();
    if (!player) return;  // no free player: the cue is skipped
    player->Play(self->ClipOf(sound), self->GroupOf(sound), false);
}

void SoundManager::PlayRunCarSound() {
    if (IsSoundDisabled()) return;
    SoundManager* self = Instance();
    if (!self) return;
    // A loop left playing would otherwise be orphaned and run on for ever.
    StopRunCarSound();
    // Taken after the old loop was stopped, so the player just given back can serve again.
    SoundObject* player = TakePlayer();
    if (!player) return;
    carRunObject = player;
    // Taken back by the pool some other way (an emptied pool): forget it, or a later stop
    // would silence whichever cue plays on that player next.
    player->OnDeactivate = [](PoolableObject* returned) {
        // The comparison keeps a newer loop on another player from being forgotten when an older
        // player returns.
        if (carRunObject.get() == returned) carRunObject = nullptr;
    };
    player->Play(self->ClipOf(AudioTypes::AT_CAR01), self->GroupOf(AudioTypes::AT_CAR01), true);
}

void SoundManager::StopRunCarSound() {
    // Stopped whatever the switch says: sound may have been switched off while it played.
    SoundObject* player = carRunObject.get();
    if (!player) return;
    player->Stop();
    // Play starts the automatic return for one-shots only, so a loop has to be handed back here.
    player->Deactivate();
    carRunObject = nullptr;
}

// Restarts the loop on the player it already holds; clip, group and looping stay as
// PlayRunCarSound set them. Without a running loop nothing starts.
void SoundManager::RePlayRunCarSound() {
    if (IsSoundDisabled()) return;
    SoundObject* player = carRunObject.get();
    if (!player) return;
    player->Stop();
    player->JustPlay();
}

void SoundManager::Start() {
    PlayMusic();
}

void SoundManager::PlayMusic() {
    SoundManager* self = Instance();
    if (!self || musicObject) return;
    // Its own player, not a pooled one: the loop lives for the whole game and must not be
    // taken back when the pool is emptied.
    engine::SceneObject* obj = engine::CreateObject("Music", self->transform());
    auto* music = obj->AddComponent<SoundObject>();
    music->source()->playOnAwake = false;
    musicObject = music;
    music->Play(self->ClipOf(AudioTypes::BGMusic), self->GroupOf(AudioTypes::BGMusic), true);
    // The loop starts even while music is off, at volume 0, so switching it on later needs only a
    // volume change.
    RefreshMusic();
}

void SoundManager::RefreshMusic() {
    if (SoundObject* music = musicObject.get())
        music->SetVolume(IsMusicDisabled() ? 0.0f : kMusicVolume);
}

// The loop runs on silently, so ResumeMusic does not continue from where it fell silent. The pause
// is not recorded: a RefreshMusic in between makes enabled music audible again.
void SoundManager::PauseMusic() {
    if (SoundObject* music = musicObject.get()) music->SetVolume(0);
}

void SoundManager::ResumeMusic() {
    if (SoundObject* music = musicObject.get())
        if (!IsMusicDisabled()) music->SetVolume(kMusicVolume);
}

}  // namespace lumen
