// The icon the desktop shows for the game's window (title bar, task switcher).
#pragma once

#include <filesystem>

struct SDL_Window;

namespace engine::sdl {

// The picture under the assets folder that is the game's icon, as a resource path.
inline constexpr const char* kWindowIconPath = "UI/app_icon.svg";

// Rasterises the icon and hands it to the window; a missing icon is logged and the window
// keeps the desktop's default.
void SetWindowIcon(SDL_Window* window, const std::filesystem::path& assetsRoot);

}  // namespace engine::sdl
