/*
 * Checks WriteBmpFile byte by byte against a 5 x 3 indexed image, checks that it replaces an
 * existing file whole and that a failed write leaves the path as it was, and checks the series
 * name helpers SeriesBaseName and SeriesFileName. Each fixture test gets its own empty folder
 * under the temporary directory, made in SetUp and removed in TearDown, so FilesIn can count
 * exactly what the writer left behind.
 */
#include "core/BmpWriter.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads a little-endian 32-bit value at byte offset at. The top byte is cast first so that a byte
// above 127 shifted by 24 does not overflow int; for example, bytes 0x4E 0x04 0 0 give 1102.
uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

std::vector<unsigned char> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 5 x 3 image (stride 8) whose pixel (row r, column h) is 10 r + h, with a palette whose
// entry i is blue i, green 255 - i, red i / 2.
struct FiveByThree {
    // Rows are 8 bytes apart because BMP pads each row of five one-byte pixels to a multiple of 4;
    // the three padding bytes of each row stay 0.
    FiveByThree() : bits(8 * 3, 0) {
        bmi.bmiHeader = IndexedDibHeader(5, 3);
        for (int i = 0; i < 256; ++i)
            bmi.bmiColors[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                                static_cast<uint8_t>(i / 2), 0};
        for (int r = 0; r < 3; ++r)
            for (int h = 0; h < 5; ++h)
                bits[8 * r + h] = static_cast<unsigned char>(10 * r + h);
    }
    int Write(const fs::path& path) const {
        return WriteBmpFile(path.string(), bmi, bits.data(), static_cast<uint32_t>(bits.size()));
    }
    BITMAPINFO256 bmi = {};
    std::vector<unsigned char> bits;
};

class BmpWriter : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins the run's random seed and the test's name, so tests do not share a
        // folder; remove_all first clears whatever an earlier run left under that name.
        m_dir =
            fs::temp_directory_path() /
            ("quarvel-bmp-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // Counts only the entries directly in the folder, not those in subfolders.
    std::size_t FilesIn() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_dir), {}));
    }
    fs::path m_dir;
};

} // namespace

TEST_F(BmpWriter, WritesEveryFieldPaletteAndRowAsTheFormatLaysThemOut) {
    const FiveByThree image;
    ASSERT_EQ(image.Write(m_dir / "a.bmp"), 0);
    const std::vector<unsigned char> b = ReadAll(m_dir / "a.bmp");
    // 1078 is the 14-byte file header plus the 40-byte info header plus 256 four-byte palette
    // entries; 24 is 3 rows of 8 bytes.
    ASSERT_EQ(b.size(), 1078u + 24u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(U32(b, 2), 1102u);
    EXPECT_EQ(U32(b, 6), 0u);
    EXPECT_EQ(U32(b, 10), 1078u);
    EXPECT_EQ(U32(b, 14), 40u);
    EXPECT_EQ(U32(b, 18), 5u);
    EXPECT_EQ(U32(b, 22), 3u);
    EXPECT_EQ(U16(b, 26), 1u);
    EXPECT_EQ(U16(b, 28), 8u);
    // These offsets hold compression, image size, the two resolutions and the important-colour
    // count, all expected to be 0; offset 46, the colour count, must be 256.
    for (std::size_t at : {30u, 34u, 38u, 42u, 50u})
        EXPECT_EQ(U32(b, at), 0u) << at;
    EXPECT_EQ(U32(b, 46), 256u);
    for (int i = 0; i < 256; ++i) {
        const std::size_t at = 54 + 4 * i;
        ASSERT_EQ(b[at], i);
        ASSERT_EQ(b[at + 1], 255 - i);
        ASSERT_EQ(b[at + 2], i / 2);
        ASSERT_EQ(b[at + 3], 0);
    }
    // The rows are compared in stored order with the bits as given, so the writer must copy them
    // without reordering or dropping the padding.
    const std::vector<unsigned char> rows(b.begin() + 1078, b.end());
    EXPECT_EQ(rows, image.bits);
}

TEST_F(BmpWriter, ReplacesAnExistingFileWholeAndLeavesNoTemporaryFile) {
    const fs::path target = m_dir / "a.bmp";
    // A 5000-byte file, longer than the 1102-byte output, shows that the old file is cut rather
    // than overwritten in place; FilesIn then shows that no temporary file stays beside it.
    std::ofstream(target, std::ios::binary) << std::string(5000, 'x');
    ASSERT_EQ(FiveByThree().Write(target), 0);
    EXPECT_EQ(fs::file_size(target), 1102u);
    EXPECT_EQ(FilesIn(), 1u);
}

TEST_F(BmpWriter, FailureReportsTheErrorAndKeepsWhatThePathHeld) {
    const FiveByThree image;
    // A missing parent folder must fail with ENOENT as the return value.
    EXPECT_EQ(image.Write(m_dir / "absent" / "a.bmp"), ENOENT);
    const fs::path folder = m_dir / "taken.bmp";
    fs::create_directory(folder);
    std::ofstream(folder / "inside") << "kept";
    // Writing onto a folder that holds a file must fail and leave both in place; FilesIn still
    // being 1 shows that nothing else was made.
    EXPECT_NE(image.Write(folder), 0);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::exists(folder / "inside"));
    EXPECT_EQ(FilesIn(), 1u);
}

// The cut falls at the first dot of the last path component only: '/out/head.x.bmp' loses
// '.x.bmp', while the dot in 'data.old' is kept.
TEST(BmpSeriesName, CutsAtTheFirstDotOfTheFileNameOnly) {
    const struct {
        const char* path;
        const char* base;
    } cases[] = {
        {"/out/head.bmp", "/out/head"},
        {"/out/head.x.bmp", "/out/head"},
        {"/data.old/out.bmp", "/data.old/out"},
        {"/data.old/out", "/data.old/out"},
        {"plain", "plain"},
        {"/out/.bmp", "/out/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeriesBaseName(c.path), c.base) << c.path;
}

// The number is padded to four digits but never cut, so 10000 keeps all five.
TEST(BmpSeriesName, NumbersWithAtLeastFourDigits) {
    EXPECT_EQ(SeriesFileName("/out/head", 0), "/out/head0000.bmp");
    EXPECT_EQ(SeriesFileName("/out/head", 42), "/out/head0042.bmp");
    EXPECT_EQ(SeriesFileName("/out/head", 10000), "/out/head10000.bmp");
}
