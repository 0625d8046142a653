/*
 * Tests the bitmap-series export. Export queues the save dialog's answer, and the command then
 * writes one 8-bit palette BMP per slice of the shown plane, named by the answer's base plus a
 * four-digit number. ExpectFile checks each file byte by byte against the BMP layout and the
 * view's palette, and then reads it back through QImage. The other tests cover the plane choice, a
 * dot in a folder name, a cancel, a file that cannot be written and a document with no volume.
 */
#include "ViewFixture.h"

#include "core/LittleEndian.h"
#include "platform/AfxRes.h"
#include "platform/FileDialog.h"
#include "resources/Resource.h"

#include <QDir>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::vector<unsigned char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, which then fails the size check in
    // ExpectFile.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ExportBitmaps : public ViewFixture {
protected:
    // Runs the command with the given answer to its save dialog.
    void Export(const std::string& answer) {
        platform::test::QueueFileDialogAnswer(answer);
        ASSERT_TRUE(m_view.OnCmdMsg(ID_EXPORT_BITMAPS));
    }
    std::vector<std::string> FilesIn(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // The names are sorted because directory_iterator gives no fixed order, so the lists can
        // be compared as vectors.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Checks one series file field by field against the view's palette and the voxels, and
    // that Qt reads it to the same pixels and colours.
    void ExpectFile(const std::string& path, int width, int height,
                    const std::function<unsigned char(int h, int r)>& voxel) {
        SCOPED_TRACE(path);
        const std::vector<unsigned char> b = ReadAll(path);
        // BMP rows are padded to a multiple of four bytes: width 6 gives stride 8, and width 100
        // stays 100.
        const int stride = (width + 3) / 4 * 4;
        const std::size_t imageBytes = static_cast<std::size_t>(stride) * height;
        // 1078 = a 14-byte file header + a 40-byte info header + 256 palette entries of four bytes
        // each.
        ASSERT_EQ(b.size(), imageBytes + 1078);
        EXPECT_EQ(std::string(b.begin(), b.begin() + 2), "BM");
        EXPECT_EQ(LoadU32(&b[2]), imageBytes + 1078);
        EXPECT_EQ(LoadU32(&b[6]), 0u);
        EXPECT_EQ(LoadU32(&b[10]), 1078u);
        EXPECT_EQ(LoadU32(&b[14]), 40u);
        EXPECT_EQ(LoadI32(&b[18]), width);
        EXPECT_EQ(LoadI32(&b[22]), height);
        EXPECT_EQ(LoadU16(&b[26]), 1u);
        EXPECT_EQ(LoadU16(&b[28]), 8u);
        // Compression, image size, both resolutions and the important-colour count are zero; the
        // colours-used field at 46 is 256.
        for (std::size_t at : {30u, 34u, 38u, 42u, 50u})
            EXPECT_EQ(LoadU32(&b[at]), 0u) << at;
        EXPECT_EQ(LoadU32(&b[46]), 256u);
        const RGBQUAD* palette = m_view.m_bmi.bmiColors;
        for (int i = 0; i < 256; ++i) {
            const unsigned char* entry = &b[54 + 4 * i];
            ASSERT_EQ(entry[0], palette[i].rgbBlue) << i;
            ASSERT_EQ(entry[1], palette[i].rgbGreen) << i;
            ASSERT_EQ(entry[2], palette[i].rgbRed) << i;
            ASSERT_EQ(entry[3], 0) << i;
        }
        // File row r holds voxel row r, and the pad bytes past the width are zero.
        for (int r = 0; r < height; ++r)
            for (int h = 0; h < stride; ++h)
                ASSERT_EQ(b[1078 + r * stride + h], h < width ? voxel(h, r) : 0)
                    << "row " << r << " column " << h;
        const QImage decoded(QString::fromStdString(path));
        ASSERT_EQ(decoded.format(), QImage::Format_Indexed8);
        ASSERT_EQ(decoded.size(), QSize(width, height));
        ASSERT_EQ(decoded.colorCount(), 256);
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(decoded.color(i) & 0xFFFFFF,
                      static_cast<unsigned>(palette[i].rgbRed << 16 | palette[i].rgbGreen << 8 |
                                            palette[i].rgbBlue));
        // QImage puts the first stored row at the bottom, so file row r is image line height − 1 −
        // r.
        for (int r = 0; r < height; ++r)
            for (int h = 0; h < width; ++h)
                ASSERT_EQ(decoded.pixelIndex(h, height - 1 - r), voxel(h, r));
    }
};

} // namespace

TEST_F(ExportBitmaps, XyPlaneWritesOneFilePerSliceAndReturnsToTheShownSlice) {
    LoadPattern(100, 80, 3);
    // The shown slice is 1 of 3 before the export, and it must be shown again afterwards.
    ASSERT_EQ(m_view.m_nPosZ, 1);
    Export(m_dir.Path("head.bmp"));
    // The answer head.bmp gives base head and the numbers 0000 to 0002; the loaded pattern.qel is
    // the only other entry.
    EXPECT_EQ(FilesIn(m_dir.Path("")), (std::vector<std::string>{"head0000.bmp", "head0001.bmp",
                                                                 "head0002.bmp", "pattern.qel"}));
    for (int s = 0; s < 3; ++s)
        ExpectFile(m_dir.Path("head000" + std::to_string(s) + ".bmp"), 100, 80,
                   [s](int h, int r) { return QelVoxel(h, r, s); });
    EXPECT_EQ(m_view.m_nPosZ, 1);
    EXPECT_FALSE(m_view.HasInvalidArea());
    m_view.m_bSliceBars = FALSE;
    // With the slice bars off, the bottom-left device pixel shows voxel (0, 0, 1) of the restored
    // slice as grey.
    EXPECT_EQ(Pixel(Render(), 0, m_view.m_nZoom * 80 - 1), QelVoxel(0, 0, 1) * 0x010101u);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ExportBitmaps, YzPlaneRowsArePaddedAndThePaletteIsTheShownOne) {
    LoadPattern(5, 6, 7);
    m_view.m_nPlane = PLANE_YZ;
    m_view.m_bNegative = TRUE;
    m_view.m_nContrast = 2;
    m_view.m_nLevel = 100;
    Render();
    // The palette is rebuilt after the negative, contrast and level changes, so m_bmi holds the
    // colours that the files must copy.
    m_view.BuildPalette();
    Export(m_dir.Path("side"));
    // Five X slices plus the volume: the answer "side" has no extension and still gives .bmp
    // files.
    ASSERT_EQ(FilesIn(m_dir.Path("")).size(), 6u);
    // In the YZ plane, slice s is x = s; the file width is Y = 6 (stride 8, two pad bytes) and the
    // height is Z = 7.
    for (int s = 0; s < 5; ++s)
        ExpectFile(m_dir.Path("side000" + std::to_string(s) + ".bmp"), 6, 7,
                   [s](int h, int r) { return QelVoxel(s, h, r); });
    // The shown X slice, 2 of 5, is restored after the series.
    EXPECT_EQ(m_view.m_nPosX, 2);
}

TEST_F(ExportBitmaps, ADotInAFolderNameIsNoCut) {
    LoadPattern(4, 4, 2);
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(m_dir.Path("data.old"))));
    // The base is cut at the first dot of the file's name, not of the path: out.x.bmp gives out.
    Export(m_dir.Path("data.old/out.x.bmp"));
    EXPECT_EQ(FilesIn(m_dir.Path("data.old")),
              (std::vector<std::string>{"out0000.bmp", "out0001.bmp"}));
}

TEST_F(ExportBitmaps, CancelWritesNothing) {
    LoadPattern(4, 4, 2);
    // An empty answer stands for a cancelled dialog.
    Export("");
    EXPECT_EQ(FilesIn(m_dir.Path("")), std::vector<std::string>{"pattern.qel"});
}

TEST_F(ExportBitmaps, AFailedFileEndsTheSeriesWithAnErrorAndKeepsWhatWasThere) {
    LoadPattern(4, 4, 3);
    // A folder named like the second file makes that write fail. The series stops there: cut0000
    // stays and no cut0002 is made.
    const std::string blocked = m_dir.Path("cut0001.bmp");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(blocked)));
    Export(m_dir.Path("cut.bmp"));
    EXPECT_EQ(FilesIn(m_dir.Path("")),
              (std::vector<std::string>{"cut0000.bmp", "cut0001.bmp", "pattern.qel"}));
    EXPECT_TRUE(fs::is_directory(blocked));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Quarvel");
    EXPECT_EQ(Boxes()[0].icon, platform::Icon::Stop);
    // The Stop box names the path that could not be written.
    EXPECT_NE(Boxes()[0].text.find(blocked), std::string::npos) << Boxes()[0].text;
    EXPECT_EQ(m_view.m_nPosZ, 1);
}

TEST_F(ExportBitmaps, NothingIsAskedWithoutAVolume) {
    // With nothing loaded the folder is empty, and the command writes no file.
    Export(m_dir.Path("none.bmp"));
    EXPECT_TRUE(FilesIn(m_dir.Path("")).empty());
}
