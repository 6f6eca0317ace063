// SDL, SDL_image and SDL_ttf started for the life of one object (SDL audio is the audio
// device's). Video can be the real display or SDL's offscreen driver-free mode: the offscreen
// renderer needs only the SDL core, so a machine with no display still renders.
#pragma once

#include <string>

namespace engine::sdl {

class SdlLibraries {
  public:
    enum class Video { None, Display };
    // With Video::Display, SDL's video subsystem is started too; ok() is false (and error()
    // says why) when it cannot be, e.g. when no display can be opened.
    explicit SdlLibraries(Video video);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

  private:
    std::string error_;
    bool sdl_ = false, video_ = false, libraries_ = false;
};

}  // namespace engine::sdl
