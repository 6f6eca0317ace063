// A contact sheet of the art: every SVG and PNG under the assets folder drawn in a grid with
// its resource path under it, written as one PNG (lumenroad --gallery FILE), so the whole art
// set can be reviewed at a glance.
#pragma once

#include <filesystem>
#include <string>

namespace engine::sdl {

// Returns the number of pictures drawn, or -1 with the reason in `error`.
int RenderGallery(const std::filesystem::path& assetsRoot, const std::filesystem::path& file,
                  std::string& error);

}  // namespace engine::sdl
