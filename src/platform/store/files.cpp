/*
 * Reads, replaces, lists and removes files through POSIX calls. The instance methods turn a
 * relative name into a path under base_ with PathOf and AssetPath, then hand it to the static
 * helpers, which take paths as given. WriteAtomic ties several helpers together: MakeDirs for the
 * parent folder, WriteAll for the bytes, a rename to swap the file in, and SyncFolder to make that
 * rename last.
 */
#include "platform/store/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

#include "platform/core/assets_folder.h"
#include "platform/core/log.h"
#include "platform/core/resource_path.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Call it right after the failing call, before another one can overwrite errno.
std::string ErrnoText() {
    return std::strerror(errno);
}

// A single write may take fewer bytes than asked, so the loop drops what was written and goes on
// with the rest. A signal that interrupts the call (EINTR) leads to another try.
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

// Plain POSIX calls rather than std::filesystem's operations and streams: the browser
// build's C++ library has neither, and its WASI file system answers these.
std::optional<std::string> Files::ReadText(const fs::path& file) {
    // A missing file or a folder ends here without a log line; failures past this point are logged
    // as errors.
    if (!IsFile(file)) return std::nullopt;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    std::string text;
    bool ok = fd >= 0;
    char buffer[16384];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Zero bytes means the end of the file, a negative count an error. An empty file
            // therefore gives an empty string, not nullopt.
            ok = n == 0;
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    if (fd >= 0) ::close(fd);
    if (!ok) {
        Log::Error("Files: cannot read " + file.string());
        return std::nullopt;
    }
    return text;
}

bool Files::WriteAtomic(const fs::path& file, std::string_view text) {
    if (file.has_parent_path() && !MakeDirs(file.parent_path())) return false;
    // A unique temporary name, so two writers of the same file never share one.
    std::string temp;
    int fd = -1;
    std::random_device random;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".tmp-%08x", static_cast<unsigned>(random()));
        temp = file.string() + suffix;
        // O_EXCL makes the open fail if the name is taken, so an existing file is never reused.
        // Only that case draws a new suffix, for up to 8 tries; other errors end the loop.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Log::Error("Files: cannot write " + file.string() + " (" + ErrnoText() + ")");
        return false;
    }
    // The bytes are synced before the rename, so the final name can't come to point at data that
    // has not reached the disk.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Saved now because close may change errno.
    const std::string why = written ? std::string() : ErrnoText();
    ::close(fd);
    // The rename is skipped when the write failed. The message uses the saved text for a write
    // error and the current errno for a rename error; either way the temporary file is removed.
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
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool Files::IsFile(const fs::path& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Files::IsFolder(const fs::path& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::uintmax_t> Files::Size(const fs::path& file) {
    struct stat st;
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    return static_cast<std::uintmax_t>(st.st_size);
}

bool Files::Truncate(const fs::path& file) {
    return ::truncate(file.c_str(), 0) == 0;
}

bool Files::Rename(const fs::path& from, const fs::path& to, std::string* why) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    if (why) *why = ErrnoText();
    return false;
}

void Files::RemoveAll(const fs::path& path) {
    struct stat st;
    // lstat does not follow links, so a symbolic link to a folder is unlinked itself and the
    // folder's contents stay.
    if (::lstat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        if (DIR* dir = ::opendir(path.c_str())) {
            // Names are collected and the folder closed before anything is deleted, so removal
            // doesn't disturb the listing and recursion doesn't pile up open handles.
            std::vector<std::string> names;
            while (const dirent* entry = ::readdir(dir)) {
                const std::string_view name = entry->d_name;
                if (name != "." && name != "..") names.emplace_back(name);
            }
            ::closedir(dir);
            for (const std::string& name : names) RemoveAll(path / name);
        }
        ::rmdir(path.c_str());
    } else {
        ::unlink(path.c_str());
    }
}

std::vector<fs::path> Files::ListFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return files;
    while (const dirent* entry = ::readdir(dir)) {
        const fs::path file = folder / entry->d_name;
        // Also drops "." and "..", which are folders. A link to a regular file counts, since stat
        // follows it.
        if (IsFile(file)) files.push_back(file);
    }
    ::closedir(dir);
    // readdir gives no fixed order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

bool Files::MakeDirs(const fs::path& folder) {
    struct stat st;
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    // Creates parents first: for "a/b/c" it makes a, then a/b, then c. The comparison with the
    // parent stops the recursion at the root, which is its own parent.
    if (folder.has_parent_path() && folder.parent_path() != folder &&
        !MakeDirs(folder.parent_path())) {
        return false;
    }
    // EEXIST may mean another process made the folder in the meantime, or that a file has the
    // name; the second stat tells them apart.
    if (::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST) {
        if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    }
    Log::Error("Files: cannot create the folder " + folder.string() + " (" + ErrnoText() + ")");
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
    // The name is checked as given, then backslashes become slashes, so "Car\3.svg" and
    // "Car/3.svg" lead to the same file.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return root / fs::path(relative);
}

}  // namespace engine
