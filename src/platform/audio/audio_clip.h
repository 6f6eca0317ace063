#pragma once
// AudioClip: a sound, either a file under assets named by resource path ("Sound/coin", with
// or without ".wav" / ".ogg"), or samples made in code. Clips are shared assets: sources and
// devices hold them by shared_ptr.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
  public:
    std::string name;
    std::string file;            // absolute path of the file; "" for made-up samples
    std::vector<float> samples;  // interleaved, -1..1; empty for file clips
    int channels = 1;
    int frequency = 44100;  // samples a second per channel

    // Seconds of one pass (read from the file's header for files).
    float length() const { return length_; }

    // The clip of a file under assets. Unsafe or missing paths log one error naming the path
    // and give null; a file whose length cannot be read logs a warning and has length 0.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // A clip from samples (interleaved when channels > 1).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency);

    // Length of a WAV or Ogg Vorbis file from its bytes; negative when it cannot tell.
    static float LengthOfWav(std::string_view bytes);
    static float LengthOfOgg(std::string_view bytes);

  private:
    float length_ = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
