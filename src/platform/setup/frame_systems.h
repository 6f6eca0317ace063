#pragma once
// The engine's frame systems in one call, for the game's main and the test harness:
// input, the UI event system, 2D physics and trigger contacts, animation clips and
// particles, audio, and rendering.

namespace engine {

class Engine;
class AudioDevice;

// Adds the systems to `engine` (owned by it). `audio` is not owned; null plays through a
// silent device that keeps time. Call once, before the scene is built.
void InstallFrameSystems(Engine& engine, AudioDevice* audio = nullptr);

}  // namespace engine
