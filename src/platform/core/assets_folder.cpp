#include "platform/core/assets_folder.h"

namespace engine {
namespace {

// Process-wide like the log: sprites and clips load by resource path before and outside any
// Engine, so the folder cannot live in one.
std::filesystem::path& Folder() {
    static std::filesystem::path folder = SourceTreeAssetsFolder();
    return folder;
}

}  // namespace

const std::filesystem::path& AssetsFolder() {
    return Folder();
}

void SetAssetsFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
}

std::filesystem::path SourceTreeAssetsFolder() {
    return std::filesystem::path(LUMEN_ASSETS_DIR);
}

}  // namespace engine
