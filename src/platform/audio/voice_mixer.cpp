/*
 * Mixes up to 32 sounds into 16-bit output from a fixed array of slots. Starting a sound claims a
 * slot and returns an id by which later calls find it; mixing advances each live slot and marks it
 * ended when its samples run out. An ended slot keeps its sound until it is released or reused.
 */
#include "platform/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

float Gain(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

int VoiceMixer::Start(std::shared_ptr<const MixedSound> sound, float volume, bool loop) {
    // Add relies on this: a looping voice with no samples would never advance, and its loop would
    // not end.
    if (!sound || sound->empty()) return 0;
    auto free = std::find_if(voices_.begin(), voices_.end(),
                             [](const Voice& v) { return v.id == 0 || v.ended; });
    if (free == voices_.end()) return 0;
    *free = Voice{nextVoice_++, std::move(sound), 0, Gain(volume), loop, false};
    // Ids wrap after two billion sounds; 0 stays "not playing".
    if (nextVoice_ == std::numeric_limits<int>::max()) nextVoice_ = 1;
    return free->id;
}

VoiceMixer::Voice* VoiceMixer::Find(int voice) {
    // Free slots carry id 0, so a search for 0 would return one of them.
    if (voice == 0) return nullptr;
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

const VoiceMixer::Voice* VoiceMixer::Find(int voice) const {
    return const_cast<VoiceMixer*>(this)->Find(voice);
}

void VoiceMixer::Stop(int voice) {
    if (Voice* v = Find(voice)) v->ended = true;
}

void VoiceMixer::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = Gain(volume);
}

bool VoiceMixer::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    return v && !v->ended;
}

void VoiceMixer::ReleaseEnded() {
    for (Voice& v : voices_)
        if (v.ended) v = Voice{};
}

void VoiceMixer::MixInto(std::int16_t* out, std::size_t frames) {
    // Summed in 32 bits, so loud voices together clip once at the end, not each other; in
    // pieces on the stack, so the audio thread allocates nothing.
    constexpr std::size_t kPiece = 256;
    std::array<std::int32_t, kPiece> sum;
    for (std::size_t done = 0; done < frames; done += kPiece) {
        const std::size_t count = std::min(kPiece, frames - done);
        sum.fill(0);
        for (Voice& v : voices_)
            if (v.id != 0 && !v.ended) Add(v, sum.data(), count);
        for (std::size_t i = 0; i < count; ++i)
            out[done + i] = static_cast<std::int16_t>(std::clamp(sum[i] / 256, -32768, 32767));
    }
}

void VoiceMixer::Add(Voice& v, std::int32_t* sum, std::size_t count) {
    const MixedSound& sound = *v.sound;
    // Volume in 256ths: 0.5 gives 128, so a sample of 1000 adds 128000, which MixInto's division
    // by 256 turns into 500. Even 32 full-scale voices sum to about 268 million, which fits in 32
    // bits.
    const auto gain = static_cast<std::int32_t>(std::lround(v.volume * 256.0f));
    std::size_t i = 0;
    while (i < count) {
        if (v.position >= sound.size()) {
            if (!v.loop) break;
            v.position = 0;
        }
        // Stops at the end of the piece or of the sound, whichever is nearer: a looping sound of
        // 100 samples fills 256 as 100, 100 and 56.
        const std::size_t n = std::min(count - i, sound.size() - v.position);
        const std::int16_t* from = sound.data() + v.position;
        for (std::size_t k = 0; k < n; ++k) sum[i + k] += from[k] * gain;
        i += n;
        v.position += n;
    }
    if (!v.loop && v.position >= sound.size()) v.ended = true;
}

}  // namespace engine
