#pragma once
// The folder resource paths are read under ("Data/level.csv", "Car/3.svg", "Sound/coin").
// The program sets it once at start, before any scene is built (the installed data folder,
// the folder beside the binary or --assets); until then it is the assets folder of the
// source tree this build came from, which is what tests and build-tree runs use.

#include <filesystem>

namespace engine {

const std::filesystem::path& AssetsFolder();
void SetAssetsFolder(std::filesystem::path folder);

// The source tree's assets folder of this build (may not exist on an installed machine).
std::filesystem::path SourceTreeAssetsFolder();

}  // namespace engine
