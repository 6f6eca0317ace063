// Finds the game's assets folder for this run, so an installed or moved binary plays.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdl {

// True when `folder` looks like the game's assets (it holds the Data tables).
bool IsAssetsFolder(const std::filesystem::path& folder);

// The folders looked in, in order, when no folder is given: the installed data folder
// relative to the binary, an "assets" folder beside the binary, then the source tree of
// this build (a build-tree run).
std::vector<std::filesystem::path> AssetsFolderCandidates();

// `given` (--assets DIR) when it is an assets folder, else the first candidate that is;
// none with `error` saying where it looked.
std::optional<std::filesystem::path> FindAssetsFolder(const std::optional<std::string>& given,
                                                      std::string& error);

}  // namespace engine::sdl
