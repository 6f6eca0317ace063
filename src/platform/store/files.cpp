#include "platform/store/files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "platform/core/assets_folder.h"
#include "platform/core/log.h"
#include "platform/core/resource_path.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText() {
    return std::strerror(errno);
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes a rename in the folder durable; a failure here loses nothing already renamed.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Files::Files(fs::path base) : base_(std::move(base)) {}

std::optional<fs::path> Files::PathOf(std::string_view relative) const {
    return AssetPath(relative, base_);
}

std::optional<std::string> Files::Read(std::string_view relative) const {
    const auto path = PathOf(relative);
    if (!path) return std::nullopt;
    return ReadText(*path);
}

bool Files::Write(std::string_view relative, std::string_view text) const {
    const auto path = PathOf(relative);
    return path && WriteAtomic(*path, text);
}

bool Files::Has(std::string_view relative) const {
    const auto path = PathOf(relative);
    return path && Exists(*path);
}

std::optional<std::string> Files::ReadText(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        Log::Error("Files: cannot read " + file.string());
        return std::nullopt;
    }
    return text;
}

bool Files::WriteAtomic(const fs::path& file, std::string_view text) {
    if (file.has_parent_path() && !MakeDirs(file.parent_path())) return false;
    // A unique temporary name, so two writers of the same file never share one.
    std::string temp = file.string() + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Error("Files: cannot write " + file.string() + " (" + ErrnoText() + ")");
        return false;
    }
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const std::string why = written ? std::string() : ErrnoText();
    ::close(fd);
    if (!written || ::rename(temp.c_str(), file.c_str()) != 0) {
        Log::Error("Files: cannot write " + file.string() + " (" + (written ? ErrnoText() : why) +
                   ")");
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(file.has_parent_path() ? file.parent_path() : fs::path("."));
    return true;
}

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::MakeDirs(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (fs::is_directory(folder, ec)) return true;
    Log::Error("Files: cannot create the folder " + folder.string() +
               (ec ? " (" + ec.message() + ")" : std::string()));
    return false;
}

fs::path Files::AssetsRoot() {
    return AssetsFolder();
}

std::optional<fs::path> Files::AssetPath(std::string_view resourcePath, const fs::path& root) {
    if (!IsSafeResourcePath(resourcePath)) {
        Log::Warning("Files: refused the path \"" + std::string(resourcePath) + "\"");
        return std::nullopt;
    }
    std::string relative(resourcePath);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return root / fs::path(relative);
}

}  // namespace engine
