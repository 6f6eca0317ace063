#pragma once

namespace engine {
class Prefs;
}

namespace lumen {

class SoundManager;
struct ObjectPoolItem;

// The pool's sound players: an object with an audio source and a SoundObject.
ObjectPoolItem SoundPlayerPoolItem();

// Adds "SoundManager" to the scene with one clip per cue (resource "Sound/<cue name>") and
// its mixer groups, and gives the scene's ObjectPooler its sound players (build the pooler
// first). `prefs` holds the sound and music switches.
SoundManager* BuildSoundManager(engine::Prefs* prefs);

}  // namespace lumen
