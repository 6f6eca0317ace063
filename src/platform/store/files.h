#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file reads and writes for settings, table overrides and logs.
//
// An instance works under one base folder (the persistent-data folder, the assets folder)
// and takes relative names that may come from outside (table cells, settings): a name that
// is empty, absolute, has a drive letter or climbs out with ".." never reaches the file
// system. The static helpers take paths the program built itself.
class Files {
  public:
    explicit Files(std::filesystem::path base);

    const std::filesystem::path& base() const { return base_; }

    // base/relative for a safe relative name; none (logged as a warning) otherwise.
    std::optional<std::filesystem::path> PathOf(std::string_view relative) const;

    // The file's bytes; none when the name is refused, the file is missing or unreadable.
    std::optional<std::string> Read(std::string_view relative) const;

    // WriteAtomic under the base folder; false when the name is refused or the write fails.
    bool Write(std::string_view relative, std::string_view text) const;

    // A file or folder of that name is there (false for a refused name).
    bool Has(std::string_view relative) const;

    // The file's bytes; none when it is missing or cannot be read (the latter is logged).
    static std::optional<std::string> ReadText(const std::filesystem::path& file);

    // Replaces the file in one step: the text goes to a temporary file beside it, is synced,
    // then renamed over the old one, so a crash leaves either the old or the new file.
    // Missing folders are created. False (and logged) on failure; the old file is untouched.
    static bool WriteAtomic(const std::filesystem::path& file, std::string_view text);

    static bool Exists(const std::filesystem::path& path);
    // A regular file (not a folder) is there.
    static bool IsFile(const std::filesystem::path& path);

    // A folder of that name is there.
    static bool IsFolder(const std::filesystem::path& path);
    // The size of the file in bytes; none when it is not there.
    static std::optional<std::uintmax_t> Size(const std::filesystem::path& file);
    // Empties the file; false when it cannot.
    static bool Truncate(const std::filesystem::path& file);
    // Renames a file or folder over `to` where the system allows it; false with the reason.
    static bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                       std::string* why = nullptr);
    // Removes the file, or the folder with everything in it; a missing path is no error.
    static void RemoveAll(const std::filesystem::path& path);
    // The regular files directly in `folder`, by name; empty when it cannot be read.
    static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder);

    // Creates the folder and its parents; true when it exists afterwards (failure is logged).
    static bool MakeDirs(const std::filesystem::path& folder);

    // The assets folder of this build.
    static std::filesystem::path AssetsRoot();

    // root/resourcePath for a safe resource path ("Data/level.csv", "Car/3.svg"); none for an
    // absolute path, a drive letter, a ".." segment or an empty path (logged as a warning).
    static std::optional<std::filesystem::path> AssetPath(
        std::string_view resourcePath, const std::filesystem::path& root = AssetsRoot());

  private:
    std::filesystem::path base_;
};

}  // namespace engine
