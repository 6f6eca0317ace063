/*
 * Checks file helpers on real folders: static operations that take full paths, and a Files object
 * that resolves names inside one base folder. Every test gets a temporary root holding an empty
 * base folder and a file beside it, which serves as a target that names must not reach. Beyond
 * return values, the tests look at the disk afterwards, counting entries to show that failed and
 * repeated writes leave nothing behind.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/store/files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FilesFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "lumen-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        fs::create_directories(root / "base");
        std::ofstream(root / "outside.txt") << "outside";
    }
    void TearDown() override { fs::remove_all(root); }

    // Counts direct entries, folders included; the empty braces make the end iterator.
    size_t EntriesIn(const fs::path& folder) const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
    }

    fs::path root;
};

// The folder operations the table download and the analytics sender rely on, written over
// POSIX calls (the browser build has no std::filesystem operations).
TEST_F(FilesFolder, FolderOperations) {
    const fs::path tree = root / "tree";
    ASSERT_TRUE(Files::MakeDirs(tree / "inner" / "deeper"));
    // b.csv is written before a.csv, so the listing below has to sort rather than follow creation
    // order.
    ASSERT_TRUE(Files::WriteAtomic(tree / "b.csv", "bb"));
    ASSERT_TRUE(Files::WriteAtomic(tree / "a.csv", "a"));
    ASSERT_TRUE(Files::WriteAtomic(tree / "inner" / "deeper" / "c.csv", "ccc"));
    EXPECT_TRUE(Files::IsFolder(tree));
    EXPECT_FALSE(Files::IsFolder(tree / "a.csv"));

    // Regular files only, by name; no folders, nothing from below.
    const std::vector<fs::path> listed = Files::ListFiles(tree);
    EXPECT_EQ(listed, (std::vector<fs::path>{tree / "a.csv", tree / "b.csv"}));
    EXPECT_TRUE(Files::ListFiles(root / "missing").empty());

    EXPECT_EQ(Files::Size(tree / "b.csv"), 2u);
    // A missing file has no size, which differs from the truncated file's size of 0 below.
    EXPECT_FALSE(Files::Size(tree / "missing.csv").has_value());
    EXPECT_TRUE(Files::Truncate(tree / "b.csv"));
    EXPECT_EQ(Files::Size(tree / "b.csv"), 0u);

    std::string why;
    EXPECT_TRUE(Files::Rename(tree, root / "moved", &why)) << why;
    EXPECT_FALSE(Files::Exists(tree));
    // A failed rename fills in why, which the next check relies on.
    EXPECT_FALSE(Files::Rename(root / "nothing", root / "else", &why));
    EXPECT_FALSE(why.empty());

    Files::RemoveAll(root / "moved");
    EXPECT_FALSE(Files::Exists(root / "moved"));
    Files::RemoveAll(root / "moved");  // already gone: no error
}

TEST_F(FilesFolder, RefusesNamesThatLeaveTheBaseFolder) {
    const Files files(root / "base");
    // Named so that the c_str pointer in the list stays valid for the whole test.
    const std::string absolute = (root / "outside.txt").string();
    // Backslash and drive-letter forms are ordinary file names on POSIX, yet they are refused here
    // as well.
    const char* refused[] = {"../outside.txt",
                             "..",
                             "a/../../outside.txt",
                             "..\\outside.txt",
                             absolute.c_str(),
                             "/etc/passwd",
                             "\\share\\x",
                             "C:\\x",
                             "C:x",
                             ""};
    LogCapture log;
    for (const char* name : refused) {
        EXPECT_EQ(files.PathOf(name), std::nullopt) << name;
        EXPECT_EQ(files.Read(name), std::nullopt) << name;
        EXPECT_FALSE(files.Write(name, "overwritten")) << name;
        EXPECT_FALSE(files.Has(name)) << name;
    }
    // At least one warning per name, since four calls use each name and more than one may warn.
    EXPECT_GE(log.Count(LogLevel::Warning), static_cast<int>(std::size(refused)));
    EXPECT_EQ(Files::ReadText(root / "outside.txt"), "outside");
    // Refused writes must not leave a folder or temporary file in the base either.
    EXPECT_EQ(EntriesIn(root / "base"), 0u);
}

TEST_F(FilesFolder, WritesReplaceWholeFilesAndLeaveNoTemporaries) {
    const Files files(root / "base");
    ASSERT_TRUE(files.Write("Data/level.csv", "first"));  // missing folders are made
    ASSERT_TRUE(files.Write("Data/level.csv", "2nd"));
    EXPECT_EQ(files.Read("Data/level.csv"), "2nd");
    EXPECT_TRUE(files.Has("Data/level.csv"));
    EXPECT_EQ(files.PathOf("Data/level.csv"), root / "base" / "Data" / "level.csv");
    // One entry after two writes: the second replaced the first and no temporary file remains.
    EXPECT_EQ(EntriesIn(root / "base" / "Data"), 1u);

    // The explicit length of 6 is needed because the text holds a zero byte, where a plain C
    // string would end after the first letter.
    const std::string binary("a\0b\r\n\xff", 6);
    ASSERT_TRUE(files.Write("blob", binary));
    EXPECT_EQ(files.Read("blob"), binary);
    EXPECT_EQ(files.Read("missing.txt"), std::nullopt);
}

TEST_F(FilesFolder, AFailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(Files::WriteAtomic(root / "keep.txt", "old"));
    fs::create_directories(root / "keep.txt.d");
    LogCapture log;
    // The target is a folder: the rename fails and nothing else changes.
    EXPECT_FALSE(Files::WriteAtomic(root / "keep.txt.d", "new"));
    // The parent is a file: the folder cannot be made.
    EXPECT_FALSE(Files::WriteAtomic(root / "keep.txt" / "x", "new"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(Files::ReadText(root / "keep.txt"), "old");
    EXPECT_TRUE(fs::is_directory(root / "keep.txt.d"));
    // A temporary file left in the root by either failed write would raise this count.
    EXPECT_EQ(EntriesIn(root), 4u);  // base, outside.txt, keep.txt, keep.txt.d
}

}  // namespace
}  // namespace engine
