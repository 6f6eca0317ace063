/*
 * Locates the assets by testing folders for one known file. A folder given by the caller is the
 * only one tested; otherwise the candidates are tried in order and the first match wins.
 */
#include "platform/sdl/assets_location.h"

#include <SDL.h>

#include "lumen_install_layout.h"
#include "platform/core/assets_folder.h"

namespace engine::sdl {

namespace fs = std::filesystem;

bool IsAssetsFolder(const fs::path& folder) {
    // With an error code, an unreadable or absent path gives false instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(folder / "Data" / "level.csv", ec);
}

std::vector<fs::path> AssetsFolderCandidates() {
    std::vector<fs::path> out;
    // SDL may return null here, which leaves only the source tree. The string is the caller's to
    // free, once the path has copied it.
    if (char* base = SDL_GetBasePath()) {
        const fs::path binaryFolder(base);
        SDL_free(base);
        out.push_back((binaryFolder / LUMEN_ASSETS_FROM_BINARY).lexically_normal());
        out.push_back(binaryFolder / "assets");
    }
    out.push_back(SourceTreeAssetsFolder());
    return out;
}

std::optional<fs::path> FindAssetsFolder(const std::optional<std::string>& given,
                                         std::string& error) {
    if (given) {
        // Made absolute so that a later change of working directory doesn't move it.
        if (IsAssetsFolder(*given)) return fs::absolute(*given).lexically_normal();
        error =
            "--assets '" + *given + "' is not the game's assets folder (no Data/level.csv in it)";
        return std::nullopt;
    }
    std::string looked;
    for (const fs::path& folder : AssetsFolderCandidates()) {
        if (IsAssetsFolder(folder)) return folder;
        looked += "\n  " + folder.string();
    }
    error = "cannot find the game's assets; looked in:" + looked +
            "\ngive the folder with --assets DIR";
    return std::nullopt;
}

}  // namespace engine::sdl
