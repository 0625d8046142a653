/*
 * Tests of the document's volume storage, run on a DocumentFixture: the empty start, the
 * three-level pointer layout that AllocateVolume builds over row and slice blocks, allocation and
 * release when a size is zero, and NewDocument keeping a loaded volume. A death test shows the
 * fatal-error box and then ends the process with status one.
 */
#include "DocumentFixture.h"

#include "document/FatalError.h"

#include <cstdio>
#include <cstdlib>

using DocumentStore = DocumentFixture;

TEST_F(DocumentStore, StartsEmpty) {
    EXPECT_TRUE(m_doc.m_bEmpty);
    EXPECT_FALSE(m_doc.m_bNewVolume);
    EXPECT_EQ(m_doc.GetVolume(), nullptr);
    // An empty document's header encodes to all-zero bytes, the same as a value-initialised array.
    EXPECT_EQ(m_doc.m_header.Encode(), (std::array<unsigned char, kScanHeaderBytes>{}));
    EXPECT_EQ(m_doc.m_cropXMin + m_doc.m_cropXMax + m_doc.m_cropYMin + m_doc.m_cropYMax +
                  m_doc.m_cropZMin + m_doc.m_cropZMax,
              0);
    EXPECT_FALSE(m_doc.m_bCropBox);
    EXPECT_FALSE(m_doc.m_bReal);
    m_doc.ReleaseVolumes();
    EXPECT_TRUE(m_doc.m_bEmpty);
    EXPECT_EQ(m_doc.GetVolume(), nullptr);
}

TEST_F(DocumentStore, ThreeLevelLayout) {
    m_doc.m_header = SmallHeader(3, 4, 5);
    m_doc.AllocateVolume();
    unsigned char*** v = m_doc.GetVolume();
    ASSERT_NE(v, nullptr);
    for (int z = 0; z < 5; ++z) {
        // Each v[z] starts at block z of Y = 4 row pointers in m_rows, and each row pointer steps
        // through slice z at X = 3 bytes.
        EXPECT_EQ(v[z], m_doc.m_rows + z * 4);
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(v[z][y], m_doc.m_slices[z] + y * 3);
    }
    EXPECT_EQ(&v[2][1][1] + 3, &v[2][2][1]); // rows X bytes apart in one block
    m_doc.AllocateRealVolume();
    // For the 3×4×5 header, the real voxel at x = 2, y = 3, z = 4 is 3 × 3 + 2 = 11 elements into
    // real slice 4.
    EXPECT_EQ(&m_doc.m_realVolume[4][3][2], m_doc.m_realSlices[4] + 11);
    m_doc.ReleaseVolumes();
    EXPECT_EQ(m_doc.m_volume, nullptr);
    EXPECT_EQ(m_doc.m_rows, nullptr);
    EXPECT_EQ(m_doc.m_slices, nullptr);
    EXPECT_EQ(m_doc.m_realVolume, nullptr);
    EXPECT_TRUE(m_doc.m_bEmpty);
}

TEST_F(DocumentStore, SizeZeroAllocatesAndReleases) {
    // Each header makes one dimension zero; allocation and release must still pair up and leave no
    // volume behind.
    for (const ScanHeader& h : {SmallHeader(0, 4, 5), SmallHeader(3, 0, 5), SmallHeader(3, 4, 0)}) {
        m_doc.m_header = h;
        m_doc.AllocateVolume();
        m_doc.AllocateRealVolume();
        m_doc.ReleaseVolumes();
        EXPECT_EQ(m_doc.GetVolume(), nullptr);
    }
}

TEST_F(DocumentStore, NewDocumentKeepsTheVolume) {
    LoadSmallQel();
    const auto header = m_doc.m_header.Encode();
    EXPECT_TRUE(m_template.NewDocument());
    EXPECT_FALSE(m_doc.m_bEmpty);
    EXPECT_NE(m_doc.GetVolume(), nullptr);
    EXPECT_EQ(m_doc.m_header.Encode(), header);
    EXPECT_EQ(m_doc.GetTitle(), "Untitled");
    // Voxel x = 2, y = 3, z = 4 still holds the pattern value after NewDocument.
    EXPECT_EQ(m_doc.GetVolume()[4][3][2], QelVoxel(2, 3, 4));
}

namespace {

void PrintShownBoxes() {
    for (const platform::test::ShownBox& b : platform::test::ShownBoxes())
        std::fprintf(stderr, "[%s|%s|%s]\n", b.caption.c_str(), b.text.c_str(),
                     b.icon == platform::Icon::Stop ? "stop" : "other");
}

} // namespace

TEST(FatalError, ShowsTheBoxThenExitsWithStatusOne) {
    // The block runs in a child process. The atexit handler prints the intercepted boxes to
    // stderr, and the regex matches that output, so the box is shown before exit(1).
    EXPECT_EXIT(
        {
            platform::test::InterceptMessageBoxes(true);
            std::atexit(PrintShownBoxes);
            ShowFatalError("Insufficient Memory");
        },
        ::testing::ExitedWithCode(1), "\\[Error\\|Insufficient Memory\\|stop\\]");
}
