/*
 * Tests how the document reads volume files: byte Qel files, real-valued Qel files that ask for a
 * grey scale and offset, refusals of malformed or wrongly sized files, volumes without voxels, and
 * files that are missing, empty or shrink during a load. Each test builds bytes with QelBytes or
 * RealQelBytes, writes them to the test folder, opens them, and checks the document's fields, the
 * message boxes shown and the dialogs run. A real file goes through the scale dialog, so its
 * driver is queued before Open. After a refusal Open still succeeds and the document is empty;
 * after a read failure Open fails.
 */
#include "DocumentFixture.h"

#include "core/GreyMap.h"
#include "resources/Resource.h"

#include <QLineEdit>

#include <QFile>
#include <fstream>
#include <random>
#include <string>

using Reader = DocumentFixture;

namespace {

// Exactly one box, the refusal.
void ExpectRefusalBox(const std::vector<platform::test::ShownBox>& boxes) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Not a Qel file or incorrect size.");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].icon, platform::Icon::Stop);
}

// Values from -0.1 upward in steps of 0.01: index 0 gives -0.1 and index 10 gives 0, so the first
// ten values are negative.
std::vector<float> Ramp(std::size_t n) {
    std::vector<float> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = 0.01f * static_cast<float>(i) - 0.1f;
    return v;
}

// A line "Name:   N kB" of /proc/self/status, in bytes.
uint64_t StatusBytes(const std::string& name) {
    // Each line is "Name:" followed by spaces, a count and " kB"; stoull skips the spaces and
    // stops at " kB", so "VmHWM:   2048 kB" gives 2097152.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name + ":", 0) == 0)
            return std::stoull(line.substr(name.size() + 1)) * 1024;
    ADD_FAILURE() << name << " not in /proc/self/status";
    return 0;
}

// Sets the peak resident memory of the process (VmHWM) back to what it holds now.
bool ResetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    // On Linux, writing 5 to clear_refs resets the peak resident size.
    clear << "5";
    clear.flush();
    return bool(clear);
}

} // namespace

TEST_F(Reader, QelLoadsEveryVoxelWhateverTheExtension) {
    // The .dat extension still goes to the Qel reader.
    const std::string path = m_dir.Write("block.dat", QelBytes(SmallHeader(3, 4, 5)));
    ASSERT_TRUE(Open(path));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(m_doc.m_bEmpty);
    EXPECT_TRUE(m_doc.m_bNewVolume);
    EXPECT_FALSE(m_doc.m_bReal);
    EXPECT_EQ(m_doc.m_filePath, path);
    EXPECT_EQ(m_doc.m_fileName, "block.dat");
    EXPECT_EQ(m_doc.GetTitle(), "block.dat");
    EXPECT_EQ(m_doc.m_header.Specimen(), "test block");
    for (int z = 0; z < 5; ++z)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 3; ++x)
                ASSERT_EQ(m_doc.GetVolume()[z][y][x], QelVoxel(x, y, z));
    // A byte Qel file runs no dialog.
    EXPECT_EQ(platform::test::DialogsRun(), 0);
}

TEST_F(Reader, RealQelCancelKeepsTheFileScale) {
    const ScanHeader h = SmallHeader(4, 3, 2);
    const std::vector<float> values = Ramp(24);
    platform::test::QueueDialogDriver([](CDialog& d) {
        // The dialog shows the file's scale of 100 and offset of 0; Cancel keeps them.
        EXPECT_EQ(d.TemplateId(), IDD_SCALE);
        EXPECT_EQ(d.GetDlgItemText(IDC_SCALE), "100");
        EXPECT_EQ(d.GetDlgItemText(IDC_OFFSET), "0");
        d.ClickButton(IDCANCEL);
    });
    ASSERT_TRUE(Open(m_dir.Write("r.realqel", RealQelBytes(h, values))));
    EXPECT_TRUE(m_doc.m_bReal);
    EXPECT_EQ(platform::test::DialogsRun(), 1);
    EXPECT_EQ(m_doc.m_header.greyScale, 100.0f);
    for (int i = 0; i < 24; ++i) {
        // x varies fastest, then y, then z: i = 13 gives z 1, y 0, x 1.
        const int z = i / 12, y = (i % 12) / 4, x = i % 4;
        EXPECT_EQ(m_doc.m_realVolume[z][y][x], values[i]);
        EXPECT_EQ(m_doc.GetVolume()[z][y][x], RealToGrey(values[i], 100.0f, 0.0f));
    }
    // Ramp(24)[0] is -0.1, and a negative value becomes grey 0.
    EXPECT_EQ(m_doc.GetVolume()[0][0][0], 0); // negative
}

TEST_F(Reader, RealQelOkStoresTheEditedValues) {
    platform::test::QueueDialogDriver([](CDialog& d) {
        // Text after a leading number is ignored and leading spaces are skipped: "2.5abc" gives
        // 2.5 and " 1e-3" gives 0.001.
        d.SetDlgItemText(IDC_SCALE, "2.5abc");
        d.SetDlgItemText(IDC_OFFSET, " 1e-3");
        d.ClickButton(IDOK);
    });
    ASSERT_TRUE(Open(m_dir.Write("r.realqel", RealQelBytes(SmallHeader(2, 2, 1), {1, 2, 3, 400}))));
    EXPECT_EQ(m_doc.m_header.greyScale, 2.5f);
    EXPECT_EQ(m_doc.m_header.greyOffset, 0.001f);
    EXPECT_EQ(m_doc.GetVolume()[0][0][0], 2);
    // 400 * 2.5 is far above 255, so the grey is capped at 255.
    EXPECT_EQ(m_doc.GetVolume()[0][1][1], 255);
}

TEST_F(Reader, BadNumbersPromptAndFocusTheEdit) {
    platform::test::QueueDialogDriver([this](CDialog& d) {
        d.SetDlgItemText(IDC_SCALE, "abc");
        d.SetDlgItemText(IDC_OFFSET, "");
        d.ClickButton(IDOK);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, "Enter a number.");
        EXPECT_EQ(Boxes()[0].caption, "Quarvel");
        EXPECT_EQ(d.GetFocusId(), IDC_SCALE); // the scale is reported first
        EXPECT_EQ(qobject_cast<QLineEdit*>(d.GetDlgItem(IDC_SCALE))->selectedText(), "abc");
        EXPECT_TRUE(d.isVisible());
        d.SetDlgItemText(IDC_SCALE, "7");
        d.ClickButton(IDOK);
        // A second box, this time for the empty offset.
        ASSERT_EQ(Boxes().size(), 2u);
        EXPECT_EQ(d.GetFocusId(), IDC_OFFSET);
        d.SetDlgItemText(IDC_OFFSET, "-0.5");
        d.ClickButton(IDOK);
    });
    ASSERT_TRUE(Open(m_dir.Write("r.realqel", RealQelBytes(SmallHeader(1, 1, 1), {1.0f}))));
    EXPECT_EQ(m_doc.m_header.greyScale, 7.0f);
    EXPECT_EQ(m_doc.m_header.greyOffset, -0.5f);
    EXPECT_EQ(m_doc.GetVolume()[0][0][0], 3);
}

TEST_F(Reader, RescaleOkRoundsToSixDigitsAndCancelKeepsEveryVoxel) {
    ScanHeader h = SmallHeader(3, 2, 2);
    // A scale of 123.4567 with more digits than the dialog shows.
    h.greyScale = 0.1234567f * 1000.0f;
    h.greyOffset = 0.1234567f;
    ASSERT_TRUE(Open(m_dir.Write("r.realqel", RealQelBytes(h, Ramp(12)))));
    std::vector<unsigned char> before(m_doc.m_slices[1], m_doc.m_slices[1] + 6);
    platform::test::QueueDialogDriver([](CDialog& d) { d.ClickButton(IDCANCEL); });
    m_doc.RescaleVolume();
    // Cancel leaves the offset unrounded and the voxels unchanged.
    EXPECT_EQ(m_doc.m_header.greyOffset, 0.1234567f);
    EXPECT_EQ(std::vector<unsigned char>(m_doc.m_slices[1], m_doc.m_slices[1] + 6), before);
    platform::test::QueueDialogDriver([](CDialog& d) {
        // The dialog shows the offset rounded to six significant digits.
        EXPECT_EQ(d.GetDlgItemText(IDC_OFFSET), "0.123457");
        d.ClickButton(IDOK);
    });
    m_doc.RescaleVolume();
    EXPECT_EQ(m_doc.m_header.greyOffset, 0.123457f);
    // OK stores the rounded values and recomputes the voxels from the floats.
    EXPECT_EQ(m_doc.m_header.greyScale, 123.457f);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m_doc.m_slices[1][i], RealToGrey(m_doc.m_realSlices[1][i], 123.457f, 0.123457f));
}

TEST_F(Reader, LengthOneByteOffIsRefusedAndLeavesNoVolume) {
    LoadSmallQel();
    const ScanHeader previous = m_doc.m_header;
    for (int delta : {-1, +1}) {
        std::vector<unsigned char> bytes = QelBytes(SmallHeader(7, 2, 2));
        // The file is one byte too short, then one byte too long.
        bytes.resize(bytes.size() + delta);
        Boxes().clear();
        const std::string path = m_dir.Write("off.qel", bytes);
        EXPECT_TRUE(Open(path)); // a refusal is no failure for the open
        ExpectRefusalBox(Boxes());
        EXPECT_TRUE(m_doc.m_bEmpty);
        EXPECT_EQ(m_doc.GetVolume(), nullptr);
        // The header is still the one from the earlier file.
        EXPECT_EQ(m_doc.m_header.Encode(), previous.Encode());
        // The name and title still change to the refused file.
        EXPECT_EQ(m_doc.m_fileName, "off.qel");
        EXPECT_EQ(m_doc.GetTitle(), "off.qel");
    }
}

TEST_F(Reader, BadFilesAreRefusedWithoutReadingOutsideTheFile) {
    std::mt19937 random(7);
    std::vector<std::vector<unsigned char>> files;
    files.push_back({1, 0, 1});                          // shorter than the sizes
    files.push_back(std::vector<unsigned char>(300, 0)); // shorter than a header
    files.push_back(QelBytes(SmallHeader(3, 4, 5)));
    files.back().resize(400); // truncated
    {
        std::vector<unsigned char> big = QelBytes(SmallHeader(1, 1, 1));
        big[0] = 0x40;
        // Little-endian bytes 0x40, 0x9C give an x size of 40000.
        big[1] = 0x9C; // x = 40000 read unsigned
        big.resize(512 + 40000, 0);
        files.push_back(big);
    }
    {
        // Every size byte is 0xFF, so the sizes are 65535 each.
        std::vector<unsigned char> over(600, 0xFF); // 65535^3 overflows 32 bits
        files.push_back(over);
    }
    // The fixed seed 7 makes the noise the same on every run; lengths range from 1 to 2000 bytes.
    for (int k = 0; k < 20; ++k) {
        std::vector<unsigned char> noise(1 + random() % 2000);
        for (unsigned char& b : noise)
            b = static_cast<unsigned char>(random());
        files.push_back(noise);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        Boxes().clear();
        EXPECT_TRUE(Open(m_dir.Write("bad" + std::to_string(i), files[i]))) << i;
        ExpectRefusalBox(Boxes());
        EXPECT_TRUE(m_doc.m_bEmpty) << i;
        EXPECT_EQ(m_doc.GetVolume(), nullptr) << i;
    }
}

TEST_F(Reader, A512ByteFileWithoutVoxelsLoadsAsAnEmptyVolume) {
    ASSERT_TRUE(Open(m_dir.Write("none.qel", QelBytes(SmallHeader(0, 4, 5)))));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(m_doc.m_bEmpty);
    EXPECT_FALSE(m_doc.m_bReal);
    EXPECT_EQ(platform::test::DialogsRun(), 0);
}

TEST_F(Reader, LargeSizesWithoutVoxelsObtainNoMemoryAndLoadAtOnce) {
    // Each header has one size of 0, so no voxels, whatever the other two sizes.
    for (const ScanHeader& h : {SmallHeader(0, 32767, 32767), SmallHeader(32767, 0, 32767),
                                SmallHeader(32767, 32767, 0)}) {
        const std::string path = m_dir.Write("wide.qel", QelBytes(h));
        ASSERT_TRUE(ResetPeakResident());
        const uint64_t before = StatusBytes("VmHWM");
        ASSERT_TRUE(Open(path));
        // Less than 64 MiB of new peak memory.
        EXPECT_LT(StatusBytes("VmHWM") - before, uint64_t{64} << 20);
        EXPECT_TRUE(Boxes().empty());
        EXPECT_FALSE(m_doc.m_bEmpty);
        EXPECT_EQ(m_doc.GetVolume(), nullptr);
        EXPECT_EQ(m_doc.m_header.Encode(), h.Encode());
    }
}

TEST_F(Reader, AFileThatShrinksDuringTheLoadIsAFailedOpen) {
    const std::string path =
        m_dir.Write("shrink.realqel", RealQelBytes(SmallHeader(4, 4, 4), Ramp(64)));
    platform::test::QueueDialogDriver([path](CDialog& d) {
        // Truncates the file while the scale dialog is open, after the header was read and before
        // the voxels are.
        QFile::resize(QString::fromStdString(path), 512 + 4 * 16 * 2 + 8);
        d.ClickButton(IDOK);
    });
    EXPECT_FALSE(Open(path));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Quarvel");
    EXPECT_EQ(Boxes()[0].text.rfind("Failed to open document.", 0), 0u);
    EXPECT_TRUE(m_doc.m_bEmpty);
    EXPECT_FALSE(m_doc.m_bReal);
    EXPECT_EQ(m_doc.m_volume, nullptr);
    EXPECT_EQ(m_doc.m_realVolume, nullptr);
    // The title falls back to Untitled.
    EXPECT_EQ(m_doc.GetTitle(), "Untitled");
}

TEST_F(Reader, EmptyAndMissingFilesKeepTheLoadedVolume) {
    LoadSmallQel();
    // An empty file shows no box and keeps the volume; only the title changes.
    EXPECT_TRUE(Open(m_dir.Write("empty.qel", {})));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(m_doc.m_bEmpty);
    EXPECT_EQ(m_doc.GetTitle(), "empty.qel");
    EXPECT_EQ(m_doc.m_fileName, "small.qel");

    // A missing file fails the open and shows one box naming the file.
    EXPECT_FALSE(Open(m_dir.Path("missing.qel")));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].icon, platform::Icon::Stop);
    EXPECT_NE(Boxes()[0].text.find("missing.qel"), std::string::npos);
    EXPECT_FALSE(m_doc.m_bEmpty);
    EXPECT_EQ(m_doc.GetTitle(), "empty.qel");
}

TEST_F(Reader, StoringWritesNothingAndChangesNothing) {
    LoadSmallQel();
    const std::string path = m_dir.Write("target.qel", {9});
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeWrite));
    // The archive is opened for storing into a one-byte file.
    CArchive archive(&file, true);
    m_doc.Serialize(archive);
    file.Close();
    // The file still holds its single byte.
    EXPECT_EQ(QFile(QString::fromStdString(path)).size(), 1);
    EXPECT_FALSE(m_doc.m_bEmpty);
    EXPECT_EQ(m_doc.m_fileName, "small.qel");
}

TEST_F(Reader, RvkNamesGoToTheRvkReader) {
    // Each name ends in rvk, in upper or lower case, with or without a dot before it.
    for (const char* name : {"scan.RVK", "a.xrvk", "scanrvk"}) {
        Boxes().clear();
        // A valid Qel layout: only the name decides.
        EXPECT_TRUE(Open(m_dir.Write(name, QelBytes(SmallHeader(3, 4, 5)))));
        ExpectRefusalBox(Boxes());
        EXPECT_TRUE(m_doc.m_bEmpty) << name;
    }
}
