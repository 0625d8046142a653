#include "DocumentFixture.h"

#include "core/ExportText.h"
#include "resources/Resource.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

class Export : public DocumentFixture {
protected:
    std::string Load(const std::string& folder, const std::string& name, const ScanHeader& h) {
        QDir().mkpath(QString::fromStdString(m_dir.Path(folder)));
        const std::string path = m_dir.Write(folder + "/" + name, QelBytes(h));
        EXPECT_TRUE(Open(path));
        Boxes().clear();
        return path;
    }
    static std::string Read(const std::string& path) {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<none>");
    }
};

} // namespace

TEST_F(Export, OutputsLandBesideTheFileCutAtTheFirstDotOfItsName) {
    const std::string path = Load("scans.new", "bone.part1.qel", SmallHeader(3, 4, 5));
    ASSERT_TRUE(m_doc.OnCmdMsg(ID_EXPORT_IMAGEJ));
    ASSERT_TRUE(m_doc.OnCmdMsg(ID_EXPORT_DRISHTI));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Read(m_dir.Path("scans.new/bone.ijm")), ImageJMacro(path, m_doc.m_header));
    EXPECT_EQ(Read(m_dir.Path("scans.new/bone.pvl.nc")),
              DrishtiHeader("bone.part1.qel", m_doc.m_header));
    EXPECT_NE(Read(m_dir.Path("scans.new/bone.ijm")).find("open=[" + path + "]"),
              std::string::npos);
    // Again, after the header changed: the files are replaced.
    m_doc.m_header.voxelSize = 12.5f;
    m_doc.OnExportDrishti();
    EXPECT_NE(Read(m_dir.Path("scans.new/bone.pvl.nc")).find("<voxelsize>12.500000 "),
              std::string::npos);
    EXPECT_EQ(QDir(QString::fromStdString(m_dir.Path("scans.new"))).count(), 2u + 3u);
}

TEST_F(Export, APathWithoutADotIsUsedWhole) {
    Load("plain", "bone", SmallHeader(3, 4, 5));
    m_doc.OnExportImageJ();
    EXPECT_NE(Read(m_dir.Path("plain/bone.ijm")), "<none>");
}

TEST_F(Export, OnlyQelFilesAreDescribed) {
    ASSERT_TRUE(Open(m_dir.Write("r.realqel", RealQelBytes(SmallHeader(1, 1, 1), {1.0f}))));
    Boxes().clear();
    m_doc.OnExportImageJ();
    m_doc.OnExportDrishti();
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].text, "Only a Qel file can be exported for ImageJ or Drishti.");
    EXPECT_EQ(Boxes()[0].caption, "Error");
    EXPECT_EQ(Read(m_dir.Path("r.ijm")), "<none>");
    EXPECT_EQ(Read(m_dir.Path("r.pvl.nc")), "<none>");
}

TEST_F(Export, AFailedWriteIsReportedAndLeavesWhatWasThere) {
    Load("f", "bone.qel", SmallHeader(3, 4, 5));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(m_dir.Path("f/bone.ijm/inside"))));
    m_doc.OnExportImageJ();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].icon, platform::Icon::Stop);
    EXPECT_NE(Boxes()[0].text.find(m_dir.Path("f/bone.ijm")), std::string::npos);
    EXPECT_TRUE(QDir(QString::fromStdString(m_dir.Path("f/bone.ijm/inside"))).exists());
    EXPECT_EQ(QDir(QString::fromStdString(m_dir.Path("f"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{"bone.qel"});
}

// The macro opened in ImageJ itself: the raw data with the right size, flipped, scaled and
// calibrated.
TEST_F(Export, ImageJOpensTheVolumeThroughTheMacro) {
    const QString jar = "/usr/share/java/ij.jar";
    if (!QFile::exists(jar) || QStandardPaths::findExecutable("xvfb-run").isEmpty() ||
        QStandardPaths::findExecutable("java").isEmpty())
        GTEST_SKIP() << "ImageJ is not installed";
    ScanHeader h = SmallHeader(7, 5, 3);
    h.voxelSize = 12.5f;
    h.greyScale = 20.0f;
    h.greyOffset = 0.5f;
    Load("sc ans.new", "bo\\ne.qel", h);
    m_doc.OnExportImageJ();
    const std::string macro = m_dir.Path("sc ans.new/bo\\ne.ijm");
    QFile file(QString::fromStdString(macro));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\r\ngetPixelSize(unit, pw, ph);\r\nsetSlice(2);\r\n"
               "print(\"QUARVEL \" + getWidth() + \" \" + getHeight() + \" \" + nSlices + \" \" + "
               "getPixel(1, 0) + \" \" + calibrate(40) + \" \" + pw + \" \" + unit);\r\n");
    file.close();
    QProcess ij;
    ij.setProcessChannelMode(QProcess::MergedChannels);
    ij.start("timeout", {"120", "xvfb-run", "-a", "java", "-jar", jar, "-batch",
                         QString::fromStdString(macro)});
    ASSERT_TRUE(ij.waitForFinished(150000));
    const QString out = QString::fromLocal8Bit(ij.readAll());
    // Slice 2 flipped: its top row is row 4 of the volume.
    const QString expected = QString("QUARVEL 7 5 3 %1 1.5 0.0125 mm").arg(QelVoxel(1, 4, 1));
    EXPECT_TRUE(out.contains(expected)) << out.toStdString();
}
