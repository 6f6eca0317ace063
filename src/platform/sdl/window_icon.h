// The icon the desktop shows for the game's window (title bar, task switcher).
#pragma once

#include <filesystem>
#include <string>

struct SDL_Window;
struct SDL_Surface;

namespace engine::sdl {

// The picture under the assets folder that is the game's icon, as a resource path.
inline constexpr const char* kWindowIconPath = "UI/app_icon.svg";

// The icon rasterised (the caller frees it), on any thread; null, with the reason in `error`,
// when it is missing.
SDL_Surface* RasteriseWindowIcon(const std::filesystem::path& assetsRoot, std::string& error);

// Hands the icon to the window; a missing icon is logged and the window keeps the desktop's
// default.
void SetWindowIcon(SDL_Window* window, SDL_Surface* icon, const std::string& error);

}  // namespace engine::sdl
