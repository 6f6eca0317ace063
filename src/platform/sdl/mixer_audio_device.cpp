#include "platform/sdl/mixer_audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <optional>

#include "platform/audio/audio_clip.h"
#include "platform/audio/late_audio_device.h"
#include "platform/core/log.h"

namespace engine::sdl {
namespace {

constexpr int kChannels = 32;
constexpr int kMixRate = 22050;

void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::string MixerAudioDevice::WavOf(const AudioClip& clip) {
    const uint16_t channels = static_cast<uint16_t>(std::max(1, clip.channels));
    const uint32_t rate = static_cast<uint32_t>(std::max(1, clip.frequency));
    const uint32_t bytes = static_cast<uint32_t>(clip.samples.size() * 2);
    std::string wav;
    wav.reserve(44 + bytes);
    wav += "RIFF";
    Put32(wav, 36 + bytes);
    wav += "WAVEfmt ";
    Put32(wav, 16);
    Put16(wav, 1);  // PCM
    Put16(wav, channels);
    Put32(wav, rate);
    Put32(wav, rate * channels * 2);
    Put16(wav, static_cast<uint16_t>(channels * 2));
    Put16(wav, 16);
    wav += "data";
    Put32(wav, bytes);
    for (float s : clip.samples) {
        const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        Put16(wav, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
    }
    return wav;
}

MixerAudioDevice::MixerAudioDevice(bool openNow) {
    // SDL's subsystems are started on the main thread; only opening the device may move.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    Mix_Init(MIX_INIT_OGG);  // WAV needs nothing; without Ogg support such clips stay silent
    if (openNow) Open();
}

void MixerAudioDevice::Open() {
    if (opened_ || !error_.empty()) return;
    // The mixer decodes every sound into its own format. The game's sounds are all 22.05 kHz
    // mono (tools/sounds writes them so): mixed at that rate in one channel, each takes a
    // quarter of the memory it would at 44.1 kHz stereo and loses nothing; 512 frames keep
    // the 23 ms latency of 1024 at 44.1 kHz. SDL converts for the device.
    if (Mix_OpenAudio(kMixRate, AUDIO_S16SYS, 1, 512) != 0) {
        error_ = Mix_GetError();
        return;
    }
    opened_ = true;
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
}

MixerAudioDevice::~MixerAudioDevice() {
    if (opened_) {
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : files_)
            if (chunk) Mix_FreeChunk(chunk);
        for (auto& [key, made] : made_) Mix_FreeChunk(made.chunk);
        Mix_CloseAudio();
    }
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip->file.empty()) {
        auto it = files_.find(clip->file);
        if (it != files_.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(clip->file.c_str());
        if (!chunk) Log::Warning("audio: cannot decode " + clip->file + ": " + Mix_GetError());
        files_.emplace(clip->file, chunk);
        return chunk;
    }
    if (clip->samples.empty()) return nullptr;
    auto it = made_.find(clip.get());
    if (it != made_.end()) {
        if (it->second.clip.lock() == clip) return it->second.chunk;
        // A new clip at a dead one's address.
        Mix_FreeChunk(it->second.chunk);
        made_.erase(it);
    }
    const std::string wav = WavOf(*clip);
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        Log::Warning("audio: cannot play clip " + clip->name + ": " + Mix_GetError());
        return nullptr;
    }
    made_[clip.get()] = {clip, chunk};
    return chunk;
}

std::uint64_t MixerAudioDevice::decodedBytes() const {
    std::uint64_t bytes = 0;
    for (const auto& [path, chunk] : files_) bytes += chunk ? chunk->alen : 0;
    for (const auto& [clip, made] : made_) bytes += made.chunk->alen;
    return bytes;
}

int MixerAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!opened_ || !clip) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return 0;  // all busy
    Mix_Volume(channel, MixVolume(volume));
    const int voice = nextVoice_++;
    channelVoice_[static_cast<size_t>(channel)] = voice;
    voices_[voice] = channel;
    return voice;
}

int MixerAudioDevice::ChannelOf(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return -1;
    return channelVoice_[static_cast<size_t>(it->second)] == voice ? it->second : -1;
}

void MixerAudioDevice::Stop(int voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_HaltChannel(channel);
    voices_.erase(voice);
}

void MixerAudioDevice::SetVolume(int voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool MixerAudioDevice::IsPlaying(int voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioDevice::Advance(float) {
    // Forget voices whose sound has ended, so the map stays small.
    std::erase_if(voices_, [this](const auto& entry) {
        const int channel = entry.second;
        return channelVoice_[static_cast<size_t>(channel)] != entry.first ||
               Mix_Playing(channel) == 0;
    });
}

}  // namespace engine::sdl

namespace engine::sdl {

std::unique_ptr<AudioDevice> CreateMixerAudioDevice(std::string& error) {
    auto device = std::make_unique<MixerAudioDevice>();
    if (!device->ok()) {
        error = device->error();
        return nullptr;
    }
    return device;
}

namespace {

// The device being opened on its worker. Whoever drops the last hold on it waits for the
// worker, so an unopened or unwanted device is closed on the main thread.
struct Opening {
    std::mutex mutex;
    bool done = false;
    std::unique_ptr<MixerAudioDevice> device;
    // An SDL thread: SDL frees what it keeps per thread (its error text) when one ends.
    SDL_Thread* worker = nullptr;

    ~Opening() {
        if (worker) SDL_WaitThread(worker, nullptr);
    }
};

int OpenOnWorker(void* state) {
    auto* opening = static_cast<Opening*>(state);
    std::lock_guard lock(opening->mutex);
    opening->device->Open();
    opening->done = true;
    return 0;
}

}  // namespace

std::unique_ptr<AudioDevice> OpenMixerAudioInBackground() {
    using Opened = LateAudioDevice::Opened;
    auto device = std::make_unique<MixerAudioDevice>(false);
    if (!device->ok()) {
        return std::make_unique<LateAudioDevice>([error = device->error()] {
            return std::optional<Opened>(Opened{nullptr, error});
        });
    }
    auto opening = std::make_shared<Opening>();
    opening->device = std::move(device);
    // A thread of our own rather than std::async: asking whether an async result is ready
    // may wait for it.
    opening->worker = SDL_CreateThread(OpenOnWorker, "audio open", opening.get());
    if (!opening->worker) OpenOnWorker(opening.get());
    return std::make_unique<LateAudioDevice>([opening]() -> std::optional<Opened> {
        std::unique_lock lock(opening->mutex, std::try_to_lock);
        if (!lock.owns_lock() || !opening->done) return std::nullopt;
        // A device that did not open stays here: closing SDL's audio waits for its device
        // search to end, which the game should not.
        if (!opening->device->ok()) return Opened{nullptr, opening->device->error()};
        return Opened{std::move(opening->device), {}};
    });
}

}  // namespace engine::sdl
