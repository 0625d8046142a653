#include "core/FullPath.h"

#include <filesystem>
#include <gtest/gtest.h>

TEST(FullPath, FoldedLexically) {
    const struct {
        const char* folder;
        const char* path;
        const char* full;
    } cases[] = {
        {"/home/ann", "one.qel", "/home/ann/one.qel"},
        {"/home/ann", "./scans/../one.qel", "/home/ann/one.qel"},
        {"/home/ann", "../../../one.qel", "/one.qel"},
        {"/home/ann", "scans//a.b/./one.qel", "/home/ann/scans/a.b/one.qel"},
        {"/home/ann", "/data/x/../one.qel", "/data/one.qel"},
        {"/", "one.qel", "/one.qel"},
        {"/home/ann", "..", "/home"},
        {"/home/ann", "/", "/"},
        {"/home/ann", "...qel", "/home/ann/...qel"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FullPathFrom(c.folder, c.path), c.full) << c.path;
}

TEST(FullPath, RelativeToTheCurrentFolder) {
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(FullPath("a/../one.qel"), (std::filesystem::path(here) / "one.qel").string());
    EXPECT_EQ(FullPath("/x/./one.qel"), "/x/one.qel");
    EXPECT_EQ(FullPath(""), "");
}
