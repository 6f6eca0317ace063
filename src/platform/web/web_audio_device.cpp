/*
 * Passes sounds to the page and keeps no state of its own: the voice number the page answers is
 * the only handle. Zero stands for no voice, so the other methods ignore it.
 */
#include "platform/web/web_audio_device.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/store/files.h"
#include "platform/web/web_imports.h"

namespace engine::web {

int WebAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    const float v = std::clamp(volume, 0.0f, 1.0f);
    // A file takes precedence over samples when a clip has both.
    if (!clip->file.empty()) {
        // The page knows the assets by resource path, as they sit under the assets root.
        std::string path = clip->file;
        // The trailing slash keeps a sibling folder with a longer name from matching. With root
        // "/assets", "/assets/a/b.ogg" becomes "a/b.ogg"; a path outside the root goes unchanged.
        const std::string root = Files::AssetsRoot().string() + "/";
        if (path.starts_with(root)) path.erase(0, root.size());
        return lumen_web_audio_play_file(path.data(), static_cast<int>(path.size()), v,
                                         loop ? 1 : 0);
    }
    if (clip->samples.empty()) return 0;
    return lumen_web_audio_play_samples(
        clip->samples.data(), static_cast<int>(clip->samples.size()), std::max(1, clip->channels),
        std::max(1, clip->frequency), v, loop ? 1 : 0);
}

void WebAudioDevice::Stop(int voice) {
    if (voice) lumen_web_audio_stop(voice);
}

void WebAudioDevice::SetVolume(int voice, float volume) {
    if (voice) lumen_web_audio_volume(voice, std::clamp(volume, 0.0f, 1.0f));
}

bool WebAudioDevice::IsPlaying(int voice) const {
    return voice && lumen_web_audio_playing(voice) != 0;
}

}  // namespace engine::web
