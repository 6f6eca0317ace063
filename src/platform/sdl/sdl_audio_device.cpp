#include "platform/sdl/sdl_audio_device.h"

#include <SDL.h>

#include <cstdint>
#include <mutex>
#include <optional>

#include "platform/audio/audio_clip.h"
#include "platform/audio/late_audio_device.h"
#include "platform/core/log.h"
#include "platform/sdl/sound_decoding.h"

namespace engine::sdl {

SdlAudioDevice::SdlAudioDevice(bool openNow) {
    // SDL's subsystems are started on the main thread; only opening the device may move.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    if (openNow) Open();
}

void SdlAudioDevice::Open() {
    if (output_ != 0 || !error_.empty()) return;
    // Mixed in the sounds' own format; SDL converts for the output. 512 frames at 22.05 kHz
    // are 23 ms of latency.
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlAudioDevice::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    output_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (output_ == 0) {
        error_ = SDL_GetError();
        return;
    }
    SDL_PauseAudioDevice(output_, 0);
}

void SdlAudioDevice::Fill(void* self, Uint8* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    device->mixer_.MixInto(reinterpret_cast<std::int16_t*>(stream),
                           static_cast<std::size_t>(length) / sizeof(std::int16_t));
}

SdlAudioDevice::~SdlAudioDevice() {
    if (output_ != 0) SDL_CloseAudioDevice(output_);  // waits for the callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const MixedSound> SdlAudioDevice::SoundFor(
    const std::shared_ptr<const AudioClip>& clip) {
    std::string error;
    if (!clip->file.empty()) {
        auto it = files_.find(clip->file);
        if (it != files_.end()) return it->second;
        auto sound = DecodeSoundFile(clip->file, error);
        if (!sound) Log::Warning("audio: cannot decode " + clip->file + ": " + error);
        files_.emplace(clip->file, sound);
        return sound;
    }
    if (clip->samples.empty()) return nullptr;
    auto it = made_.find(clip.get());
    if (it != made_.end()) {
        if (it->second.clip.lock() == clip) return it->second.sound;
        made_.erase(it);  // a new clip at a dead one's address
    }
    auto sound = SoundOfSamples(*clip, error);
    if (!sound) {
        Log::Warning("audio: cannot play clip " + clip->name + ": " + error);
        return nullptr;
    }
    made_[clip.get()] = {clip, sound};
    return sound;
}

std::uint64_t SdlAudioDevice::decodedBytes() const {
    std::uint64_t samples = 0;
    for (const auto& [path, sound] : files_) samples += sound ? sound->size() : 0;
    for (const auto& [clip, made] : made_) samples += made.sound->size();
    return samples * sizeof(std::int16_t);
}

namespace {

// The device's lock for one scope: the audio callback does not run while it is held.
class Locked {
  public:
    explicit Locked(SDL_AudioDeviceID output) : output_(output) { SDL_LockAudioDevice(output_); }
    ~Locked() { SDL_UnlockAudioDevice(output_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

  private:
    SDL_AudioDeviceID output_;
};

}  // namespace

int SdlAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (output_ == 0 || !clip) return 0;
    auto sound = SoundFor(clip);
    if (!sound) return 0;
    Locked locked(output_);
    return mixer_.Start(std::move(sound), volume, loop);
}

void SdlAudioDevice::Stop(int voice) {
    if (output_ == 0) return;
    Locked locked(output_);
    mixer_.Stop(voice);
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    if (output_ == 0) return;
    Locked locked(output_);
    mixer_.SetVolume(voice, volume);
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    if (output_ == 0) return false;
    Locked locked(output_);
    return mixer_.IsPlaying(voice);
}

void SdlAudioDevice::Advance(float) {
    if (output_ == 0) return;
    // What ended is let go here, on the frame's thread, never in the callback.
    Locked locked(output_);
    mixer_.ReleaseEnded();
}

}  // namespace engine::sdl

namespace engine::sdl {

std::unique_ptr<AudioDevice> CreateSdlAudioDevice(std::string& error) {
    auto device = std::make_unique<SdlAudioDevice>();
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
    std::unique_ptr<SdlAudioDevice> device;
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

std::unique_ptr<AudioDevice> OpenSdlAudioInBackground() {
    using Opened = LateAudioDevice::Opened;
    auto device = std::make_unique<SdlAudioDevice>(false);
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
