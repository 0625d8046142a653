/*
 * Checks FullPathFrom, which makes a path absolute against a given folder, and FullPath, which
 * uses the current folder. The folding of '.', '//' and '..' is checked against folders that do
 * not exist, and against real folders and symbolic links made in a fresh temporary folder.
 */
#include "core/FullPath.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

// Paths whose folders do not exist fold "." and "//"; a ".." behind a folder that is not there
// stays, as the kernel fails there too.
TEST(FullPath, FoldedWhereNoFolderIsAsked) {
    // At the root '..' stays at the root, so '../../one.qel' from '/' becomes '/one.qel'; '...qel'
    // is an ordinary name, not a dot entry.
    const struct {
        const char* folder;
        const char* path;
        const char* full;
    } cases[] = {
        {"/nowhere/ann", "one.qel", "/nowhere/ann/one.qel"},
        {"/nowhere/ann", "scans//a.b/./one.qel", "/nowhere/ann/scans/a.b/one.qel"},
        {"/nowhere/ann", "./scans/../one.qel", "/nowhere/ann/scans/../one.qel"},
        {"/", "one.qel", "/one.qel"},
        {"/", "../../one.qel", "/one.qel"},
        {"/nowhere/ann", "/", "/"},
        {"/nowhere/ann", "...qel", "/nowhere/ann/...qel"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FullPathFrom(c.folder, c.path), c.full) << c.path;
}

// A ".." goes up from where the kernel stands: behind a link, from the link's target.
TEST(FullPath, DotDotGoesUpFromTheFolderTheKernelReached) {
    // mkdtemp replaces the XXXXXX in place and makes the folder. canonical then resolves any link
    // on the way to it, so the expected paths match what FullPathFrom returns.
    char pattern[] = "/tmp/quarvel-fullpath-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path base = fs::canonical(pattern);
    fs::create_directories(base / "real/sub");
    // L points to real/sub and R to real, both relative to base, so 'L/..' lands in real, not in
    // base.
    fs::create_symlink("real/sub", base / "L");
    fs::create_symlink("real", base / "R");
    const std::string b = base.string();
    // 'L/sub2/..' and 'missing/..' keep their '..' because L/sub2 and missing do not exist.
    const struct {
        const char* path;
        std::string full;
    } cases[] = {
        {"L/../v.qel", b + "/real/v.qel"},
        {"L/sub2/../v.qel", b + "/L/sub2/../v.qel"},
        {"./real//sub/./../v.qel", b + "/real/v.qel"},
        {"R/sub/../../v.qel", b + "/v.qel"},
        {"L/v.qel", b + "/L/v.qel"},
        {"real/sub/..", b + "/real"},
        {"missing/../v.qel", b + "/missing/../v.qel"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FullPathFrom(b, c.path), c.full) << c.path;
    {
        // This makes a file where a folder might be: a '..' after a file name is kept, as the
        // kernel cannot go through a file.
        std::FILE* f = std::fopen((base / "real/v.qel").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    EXPECT_EQ(FullPathFrom(b, "real/v.qel/../v.qel"), b + "/real/v.qel/../v.qel");
    fs::remove_all(base);
}

TEST(FullPath, RelativeToTheCurrentFolder) {
    const std::string here = fs::current_path().string();
    EXPECT_EQ(FullPath("a.qel"), (fs::path(here) / "a.qel").string());
    EXPECT_EQ(FullPath("/x/./one.qel"), "/x/one.qel");
    // An empty path stays empty rather than becoming the current folder.
    EXPECT_EQ(FullPath(""), "");
}
