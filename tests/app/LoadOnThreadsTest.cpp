// Volumes large enough to load on several threads: every voxel lands in its place, and a
// failure on any thread is the failed open of a one-thread load.
#include "DocumentFixture.h"

#include "core/GreyMap.h"
#include "core/SliceWorkers.h"
#include "resources/Resource.h"

#include <QFile>

using LoadOnThreads = DocumentFixture;

namespace {

// 5 MiB of voxels, or 5 MiB of floats and grey levels together.
const ScanHeader kQel = SmallHeader(256, 256, 80);
// The static asserts keep both volumes at or above kParallelBytes, so these tests take the
// threaded path.
const ScanHeader kRealQel = SmallHeader(128, 128, 64);
static_assert(uint64_t{256} * 256 * 80 >= kParallelBytes, "the Qel volume loads on threads");
static_assert(uint64_t{128} * 128 * 64 * 5 >= kParallelBytes, "so does the RealQel volume");

// A pattern of 1000 values repeating from -0.5 up in steps of 0.003; i = 1000 gives -0.5 again.
std::vector<float> Values(std::size_t n) {
    std::vector<float> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<float>(i % 1000) * 0.003f - 0.5f;
    return v;
}

} // namespace

TEST_F(LoadOnThreads, QelEveryVoxel) {
    ASSERT_TRUE(Open(m_dir.Write("large.qel", QelBytes(kQel))));
    EXPECT_TRUE(Boxes().empty());
    ASSERT_FALSE(m_doc.m_bEmpty);
    for (int z = 0; z < kQel.zSize; ++z)
        for (int y = 0; y < kQel.ySize; ++y)
            for (int x = 0; x < kQel.xSize; ++x)
                ASSERT_EQ(m_doc.GetVolume()[z][y][x], QelVoxel(x, y, z))
                    << x << " " << y << " " << z;
}

TEST_F(LoadOnThreads, RealQelEveryValueAndGreyLevelAlsoAfterARescale) {
    const std::vector<float> values = Values(128 * 128 * 64);
    // Queues a driver for the scale dialog that fills in the scale and offset and presses OK.
    auto answer = [](const char* scale, const char* offset) {
        platform::test::QueueDialogDriver([scale, offset](CDialog& d) {
            d.SetDlgItemText(IDC_SCALE, scale);
            d.SetDlgItemText(IDC_OFFSET, offset);
            d.ClickButton(IDOK);
        });
    };
    auto expectVolume = [&](float scale, float offset) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            // i = 16384 z + 128 y + x; i = 16513 gives z = 1, y = 1, x = 1.
            const std::size_t z = i / (128 * 128), y = i / 128 % 128, x = i % 128;
            ASSERT_EQ(m_doc.m_realVolume[z][y][x], values[i]) << i;
            ASSERT_EQ(m_doc.GetVolume()[z][y][x], RealToGrey(values[i], scale, offset)) << i;
        }
    };
    answer("250", "0.25");
    ASSERT_TRUE(Open(m_dir.Write("large.realqel", RealQelBytes(kRealQel, values))));
    ASSERT_FALSE(m_doc.m_bEmpty);
    expectVolume(250.0f, 0.25f);
    answer("-80", "-0.5");
    // Reads the second queued scale and offset and recomputes every grey level from the kept
    // floats.
    m_doc.RescaleVolume();
    expectVolume(-80.0f, -0.5f);
}

TEST_F(LoadOnThreads, AShortReadOnAnyThreadIsAFailedOpenThatKeepsNothing) {
    // One slice of 4-byte floats.
    const std::size_t slice = 4 * 128 * 128;
    // The file ends inside the first slice, inside a middle one, or one byte before its end.
    for (std::size_t keep : {slice / 2, 32 * slice + 100, 64 * slice - 1}) {
        SCOPED_TRACE(keep);
        Boxes().clear();
        const std::string path =
            m_dir.Write("shrink.realqel", RealQelBytes(kRealQel, Values(128 * 128 * 64)));
        platform::test::QueueDialogDriver([path, keep](CDialog& d) {
            // The file is cut while the dialog is open, so the length is shortened before the
            // voxel data are read; keep counts bytes after the first 512.
            QFile::resize(QString::fromStdString(path), static_cast<qint64>(512 + keep));
            d.ClickButton(IDOK);
        });
        EXPECT_FALSE(Open(path));
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, "Failed to open document.\nAn attempt was made to access " +
                                       path + " past its end.");
        // A failed open leaves the document empty, with neither volume held.
        EXPECT_TRUE(m_doc.m_bEmpty);
        EXPECT_FALSE(m_doc.m_bReal);
        EXPECT_EQ(m_doc.m_volume, nullptr);
        EXPECT_EQ(m_doc.m_realVolume, nullptr);
    }
}
