/*
 * Tests the ImageJ macro and Drishti header exports of a loaded Qel volume. Load writes a small
 * volume into a subfolder, opens it and clears the boxes. Each test then runs OnExportImageJ or
 * OnExportDrishti, directly or through OnCmdMsg, and reads the output beside the volume, comparing
 * it with ImageJMacro and DrishtiHeader or with the box text. The cases cover output naming and
 * replacement, a RealQel file, an empty volume, outputs that are the loaded file under another
 * name, names that neither reader could read back, and reads of the written files by Qt's XML
 * reader and by ImageJ.
 */
#include "DocumentFixture.h"

#include "core/ExportText.h"
#include "resources/Resource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <iterator>
#include <map>
#include <unistd.h>

namespace {

class Export : public DocumentFixture {
protected:
    // The folder is made first because m_dir.Write is given a nested name. The boxes are cleared
    // after the open so that each test counts only the export's boxes.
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
    // Both the folder and the name hold dots; the base is cut at the first dot of the name only,
    // so scans.new/bone.part1.qel gives scans.new/bone.
    const std::string path = Load("scans.new", "bone.part1.qel", SmallHeader(3, 4, 5));
    ASSERT_TRUE(m_doc.OnCmdMsg(ID_EXPORT_IMAGEJ));
    ASSERT_TRUE(m_doc.OnCmdMsg(ID_EXPORT_DRISHTI));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Read(m_dir.Path("scans.new/bone.ijm")), ImageJMacro(path, m_doc.m_header));
    EXPECT_EQ(Read(m_dir.Path("scans.new/bone.pvl.nc")),
              DrishtiHeader("bone.part1.qel", m_doc.m_header));
    // The macro opens the volume by its full path in square brackets.
    EXPECT_NE(Read(m_dir.Path("scans.new/bone.ijm")).find("open=[" + path + "]"),
              std::string::npos);
    // Again, after the header changed: the files are replaced.
    m_doc.m_header.voxelSize = 12.5f;
    // A second export with a changed voxel size replaces the header; 12.5 is written with six
    // decimals.
    m_doc.OnExportDrishti();
    EXPECT_NE(Read(m_dir.Path("scans.new/bone.pvl.nc")).find("<voxelsize>12.500000 "),
              std::string::npos);
    // The folder holds the volume and its two outputs, plus the . and .. entries that QDir's
    // default filter counts.
    EXPECT_EQ(QDir(QString::fromStdString(m_dir.Path("scans.new"))).count(), 2u + 3u);
}

TEST_F(Export, APathWithoutADotIsUsedWhole) {
    Load("plain", "bone", SmallHeader(3, 4, 5));
    // A name with no dot is the base in whole: bone gives bone.ijm.
    m_doc.OnExportImageJ();
    EXPECT_NE(Read(m_dir.Path("plain/bone.ijm")), "<none>");
}

TEST_F(Export, OnlyQelFilesAreDescribed) {
    // A RealQel file loads, but each export refuses it with its own Error box and writes no file.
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
    // A folder stands where bone.ijm would go, so the write fails. The folder and its content
    // stay, and the listing includes hidden files to show that no temporary file is left beside
    // the volume.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(m_dir.Path("f/bone.ijm/inside"))));
    m_doc.OnExportImageJ();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].icon, platform::Icon::Stop);
    EXPECT_NE(Boxes()[0].text.find(m_dir.Path("f/bone.ijm")), std::string::npos);
    EXPECT_TRUE(QDir(QString::fromStdString(m_dir.Path("f/bone.ijm/inside"))).exists());
    EXPECT_EQ(QDir(QString::fromStdString(m_dir.Path("f"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{"bone.qel"});
}

TEST_F(Export, AVolumeWithoutVoxelsIsNotDescribed) {
    // X size 0: both exports refuse with the same message, which names the path, and write
    // nothing.
    const std::string path = Load("e", "flat.qel", SmallHeader(0, 4, 4));
    m_doc.OnExportImageJ();
    m_doc.OnExportDrishti();
    ASSERT_EQ(Boxes().size(), 2u);
    for (const auto& box : Boxes())
        EXPECT_EQ(box.text, "Nothing was exported: the volume of " + path + " holds no voxels.");
    EXPECT_EQ(QDir(QString::fromStdString(m_dir.Path("e"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{"flat.qel"});
}

// An output name that is the loaded file itself (by its name, a link or a second name) is
// never written: the volume stays as it was.
TEST_F(Export, TheLoadedFileIsNeverReplaced) {
    // In each case the volume's own name is one export's output name. That export must refuse and
    // leave the volume byte for byte, while the other export still writes its own output.
    const struct {
        const char* name;
        int command;
        const char* other; // the other export's output, which is written
    } cases[] = {
        {"vol.ijm", ID_EXPORT_IMAGEJ, "vol.pvl.nc"},
        {"vol.pvl.nc", ID_EXPORT_DRISHTI, "vol.ijm"},
    };
    for (const auto& c : cases) {
        const std::string folder = std::string("same-") + c.name;
        const std::string path = Load(folder, c.name, SmallHeader(3, 4, 5));
        const std::string before = Read(path);
        m_doc.OnCmdMsg(c.command);
        ASSERT_EQ(Boxes().size(), 1u) << c.name;
        EXPECT_EQ(Boxes()[0].text, "Nothing was exported: the output would be " + path +
                                       ", which is the loaded volume file itself.");
        EXPECT_EQ(Read(path), before) << c.name;
        m_doc.OnCmdMsg(c.command == ID_EXPORT_IMAGEJ ? ID_EXPORT_DRISHTI : ID_EXPORT_IMAGEJ);
        EXPECT_NE(Read(m_dir.Path(folder + "/" + c.other)), "<none>") << c.name;
        EXPECT_EQ(Read(path), before) << c.name;
    }
    const std::string path = Load("linked", "bone.qel", SmallHeader(3, 4, 5));
    const std::string before = Read(path);
    // bone.ijm becomes a symbolic link and bone.pvl.nc a hard link to the volume; both exports
    // must see the volume behind these names and refuse.
    ASSERT_EQ(::symlink("bone.qel", m_dir.Path("linked/bone.ijm").c_str()), 0);
    ASSERT_EQ(::link(path.c_str(), m_dir.Path("linked/bone.pvl.nc").c_str()), 0);
    m_doc.OnExportImageJ();
    m_doc.OnExportDrishti();
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Read(path), before);
}

// The file the volume was read from stays the loaded file whatever names it is given after the
// load: renamed in a file manager, or reached through a folder link swapped since.
TEST_F(Export, TheLoadedFileIsKnownByWhatWasReadNotByItsName) {
    const std::string path = Load("w", "vol.qel", SmallHeader(3, 4, 5));
    const std::string before = Read(path);
    // After the rename, the file that was read carries the macro's name, and the export still
    // knows it as the loaded file.
    ASSERT_EQ(::rename(path.c_str(), m_dir.Path("w/vol.ijm").c_str()), 0);
    m_doc.OnExportImageJ();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Nothing was exported: the output would be " +
                                   m_dir.Path("w/vol.ijm") +
                                   ", which is the loaded volume file itself.");
    EXPECT_EQ(Read(m_dir.Path("w/vol.ijm")), before);

    QDir().mkpath(QString::fromStdString(m_dir.Path("A")));
    QDir().mkpath(QString::fromStdString(m_dir.Path("B")));
    const std::string inA = m_dir.Write("A/scan.qel", QelBytes(SmallHeader(3, 4, 5)));
    // cur points to A when the volume is opened. B/scan.pvl.nc is then made a hard link to A's
    // volume and cur is switched to B, so the Drishti output reached through cur is the very file
    // that was read.
    ASSERT_EQ(::symlink("A", m_dir.Path("cur").c_str()), 0);
    ASSERT_TRUE(Open(m_dir.Path("cur/scan.qel")));
    Boxes().clear();
    ASSERT_EQ(::link(inA.c_str(), m_dir.Path("B/scan.pvl.nc").c_str()), 0);
    ASSERT_EQ(::unlink(m_dir.Path("cur").c_str()), 0);
    ASSERT_EQ(::symlink("B", m_dir.Path("cur").c_str()), 0);
    m_doc.OnExportDrishti();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("which is the loaded volume file itself"), std::string::npos);
    EXPECT_EQ(Read(inA), before);
}

// Names that the outside programs would read back as another file, or not at all, get a
// message naming the path and what is at fault, and no file.
TEST_F(Export, NamesTheReaderCannotReadBackWriteNothing) {
    // Each case is a folder and name that one export must refuse. fault is the wording that ends
    // the macro's refusal; it is null for the Drishti refusals, which share one text.
    const struct {
        const char* folder;
        const char* name;
        int command;
        const char* fault; // the macro's; none for the Drishti header
    } cases[] = {
        {"n1", "x]\n);File.saveString('pwned','pwned');s='.qel", ID_EXPORT_IMAGEJ,
         "the control character U+000A"},
        {"n2", "x\r);File.saveString('pwned','pwned');s='.qel", ID_EXPORT_IMAGEJ,
         "the control character U+000D"},
        {"n3", "a]b.qel", ID_EXPORT_IMAGEJ, "the character ']'"},
        {"n4", "a[b.qel", ID_EXPORT_IMAGEJ, "the character '['"},
        {"off x offset=0 y", "v.qel", ID_EXPORT_IMAGEJ, "the option \"offset=\""},
        {"n6", "v number=2 .qel", ID_EXPORT_IMAGEJ, "the option \"number=\""},
        {"n7", "v width=8 .qel", ID_EXPORT_IMAGEJ, "the option \"width=\""},
        {"n8", "v height=1.qel", ID_EXPORT_IMAGEJ, "the option \"height=\""},
        {"n9", "v gap=1.qel", ID_EXPORT_IMAGEJ, "the option \"gap=\""},
        {"n10", "v image=16-bit.qel", ID_EXPORT_IMAGEJ, "the option \"image=\""},
        {"n11", "\xC4\x89.qel", ID_EXPORT_IMAGEJ,
         "the character U+0109, which ISO-8859-1 has no form for"},
        {"n12", "\xEF\xBF\xBE.qel", ID_EXPORT_DRISHTI, nullptr},
        {"n13", "\xEF\xBF\xBF.qel", ID_EXPORT_DRISHTI, nullptr},
        {"n14", "a\x01.qel", ID_EXPORT_DRISHTI, nullptr},
    };
    for (const auto& c : cases) {
        const std::string path = Load(c.folder, c.name, SmallHeader(3, 4, 5));
        m_doc.OnCmdMsg(c.command);
        ASSERT_EQ(Boxes().size(), 1u) << c.name;
        EXPECT_EQ(Boxes()[0].caption, "Error");
        EXPECT_EQ(Boxes()[0].icon, platform::Icon::Stop);
        // The macro refusal names the path and its fault; the Drishti refusal says only that the
        // name holds a character XML cannot hold.
        const std::string expected =
            c.fault ? "No ImageJ macro was written: ImageJ could not open " + path +
                          " through it, as the path holds " + c.fault + "."
                    : "No Drishti header was written: the name of " + path +
                          " holds a character that XML cannot hold.";
        EXPECT_EQ(Boxes()[0].text, expected);
        // Only the volume is in the folder, hidden files included: the refused export left
        // nothing.
        EXPECT_EQ(QDir(QString::fromStdString(m_dir.Path(c.folder)))
                      .entryList(QDir::Files | QDir::Hidden)
                      .size(),
                  1)
            << c.name;
    }
    // A control character in a header text, and not in the name, stops the Drishti header with a
    // message of its own.
    ScanHeader h = SmallHeader(3, 4, 5);
    h.SetText(ScanHeaderText::kOwner, ScanHeaderText::kOwnerWidth, "a\x02");
    const std::string path = Load("t", "t.qel", h);
    m_doc.OnExportDrishti();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "No Drishti header was written for " + path +
                                   ": the scan's header texts hold a character that XML cannot "
                                   "hold.");
    EXPECT_EQ(Read(m_dir.Path("t/t.pvl.nc")), "<none>");
}

// A name that is not text has no character for ImageJ or XML to name it by.
TEST_F(Export, ANameThatIsNotTextIsToldSo) {
    // The name's bytes are not UTF-8. The box shows the path as QFile::decodeName renders it, and
    // neither output is written.
    const std::string path = Load("l", "caf\xE9.qel", SmallHeader(3, 4, 5));
    m_doc.OnExportImageJ();
    m_doc.OnExportDrishti();
    ASSERT_EQ(Boxes().size(), 2u);
    const QString shown = QFile::decodeName(QByteArray::fromStdString(path));
    EXPECT_EQ(QString::fromStdString(Boxes()[0].text),
              "No ImageJ macro was written: the path " + shown +
                  " is not text in the system's encoding (UTF-8).");
    EXPECT_EQ(QString::fromStdString(Boxes()[1].text),
              "No Drishti header was written: the name of " + shown +
                  " is not text in the system's encoding (UTF-8).");
    EXPECT_EQ(Read(m_dir.Path("l/caf\xE9.ijm")), "<none>");
    EXPECT_EQ(Read(m_dir.Path("l/caf\xE9.pvl.nc")), "<none>");
    ::unlink(path.c_str());
}

// Drishti reads its header with Qt's XML reader: every element gives back its text.
TEST_F(Export, DrishtiHeaderReadsBackAsXml) {
    // Names holding XML's special characters, a CDATA end sequence, non-ASCII text, and a plain
    // name; each must read back unchanged.
    const char* names[] = {"a&b<c>.qel",
                           "q\"uote&amp;.qel",
                           "5 \xC2\xB5m.qel",
                           "x]]>y.qel",
                           "\xCE\xB1\xCE\xB2\xCE\xB3 \xF0\x9F\x94\xAC.qel",
                           "plain.qel"};
    for (const char* name : names) {
        ScanHeader h = SmallHeader(3, 4, 5);
        h.SetText(ScanHeaderText::kSpecimen, ScanHeaderText::kSpecimenWidth, "Dr A & B <lab>");
        h.SetText(ScanHeaderText::kScanComment, ScanHeaderText::kScanCommentWidth, "\"x\" > y");
        h.SetText(ScanHeaderText::kOwner, ScanHeaderText::kOwnerWidth, "5 \xB5m");
        h.SetText(ScanHeaderText::kScannedBy, ScanHeaderText::kScannedByWidth, "&lt;");
        h.SetText(ScanHeaderText::kDate, ScanHeaderText::kDateWidth, "]]>");
        // The volume is loaded with a plain header, and the texts are set on m_doc.m_header
        // afterwards, so the export takes them from the document, not from the file.
        const std::string path = Load("x", name, SmallHeader(3, 4, 5));
        m_doc.m_header = h;
        m_doc.OnExportDrishti();
        ASSERT_TRUE(Boxes().empty()) << Boxes()[0].text;
        // The base runs up to the first dot after the last slash, as the export cuts it.
        const std::string base = path.substr(0, path.find('.', path.rfind('/')));
        QXmlStreamReader xml(QByteArray::fromStdString(Read(base + ".pvl.nc")));
        std::map<QString, QString> texts;
        // Collects each child element's text by its name; the root is skipped so that
        // readElementText does not take in the whole document.
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                xml.name() != u"PvlDotNcFileHeader")
                texts[xml.name().toString()] = xml.readElementText();
        ASSERT_FALSE(xml.hasError()) << name << ": " << xml.errorString().toStdString();
        EXPECT_EQ(texts["rawnames"], QString::fromUtf8(name));
        EXPECT_EQ(texts["pvlnames"], QString::fromUtf8(name));
        // The description is the five header texts joined by single spaces, in the order they were
        // set, with every special character given back as written.
        EXPECT_EQ(texts["description"],
                  QString::fromUtf8("Dr A & B <lab> \"x\" > y 5 \xC2\xB5m &lt; ]]>"));
        // The grid size lists Z, Y and X (5 4 3), each after a space.
        EXPECT_EQ(texts["gridsize"], " 5 4 3");
        // The header holds thirteen distinct child elements.
        EXPECT_EQ(texts.size(), 13u);
        QFile::remove(QString::fromStdString(base + ".pvl.nc"));
    }
}

// The macros opened in ImageJ itself, for names that need escaping or a Latin-1 form, or that
// hold words of ImageJ's options where it does not look for them: each opens its volume with
// the right size, flipped, scaled and calibrated, and no name runs as code.
TEST_F(Export, ImageJOpensTheVolumeThroughTheMacro) {
    // The test is skipped unless the ImageJ jar, Xvfb and java are all found.
    const QString jar = "/usr/share/java/ij.jar";
    if (!QFile::exists(jar) || QStandardPaths::findExecutable("Xvfb").isEmpty() ||
        QStandardPaths::findExecutable("java").isEmpty())
        GTEST_SKIP() << "ImageJ is not installed";
    // The wrapper script is found relative to this source file, so the test does not depend on the
    // working directory.
    const QString withXvfb =
        QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath("../../scripts/with-xvfb.sh");
    const struct {
        const char* folder;
        const char* name;
    } cases[] = {
        {"sc ans.new", "bo\\ne.qel"},
        {"q\"d", "bo\\ne\"x.qel"},
        {"it's here", "a b (1).qel"},
        {"scans.v1.2", "\xC3\xA9t\xC3\xA9.qel"},
        {"white lab", "v&w.qel"},
        {"use virtual", "open all.qel"},
        {"v Width=2 Offset=0 Number=1", "x.qel"},
        {"a\");print(\"INJECTED", "x.qel"},
        {"q\");File.saveString(\"pwned\",\"pwned\");s=(\"", "x.qel"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Each case gets its own height (5, 6, …), so the printed size ties the output to this
        // case's volume.
        const int height = 5 + static_cast<int>(i);
        ScanHeader h = SmallHeader(7, height, 3);
        h.voxelSize = 12.5f;
        h.greyScale = 20.0f;
        h.greyOffset = 0.5f;
        const std::string path = Load(cases[i].folder, cases[i].name, h);
        m_doc.OnExportImageJ();
        ASSERT_TRUE(Boxes().empty()) << cases[i].name << ": " << Boxes()[0].text;
        const std::string macro = ExportBase(path) + ".ijm";
        QFile file(QFile::decodeName(QByteArray::fromStdString(macro)));
        ASSERT_TRUE(file.open(QIODevice::Append)) << macro;
        // Appended lines move to slice 2 and print, after a marker, the width, height, slice
        // count, pixel (1, 0), calibrate(40), the pixel width and the unit.
        file.write("\r\ngetPixelSize(unit, pw, ph);\r\nsetSlice(2);\r\n"
                   "print(\"QUARVEL \" + getWidth() + \" \" + getHeight() + \" \" + nSlices + "
                   "\" \" + getPixel(1, 0) + \" \" + calibrate(40) + \" \" + pw + \" \" + unit);"
                   "\r\n");
        file.close();
        QProcess ij;
        ij.setProcessChannelMode(QProcess::MergedChannels);
        // Java decodes its command line by the locale: give it one that holds every name.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LC_ALL", "C.UTF-8");
        ij.setProcessEnvironment(environment);
        ij.setWorkingDirectory(QString::fromStdString(m_dir.Path("")));
        // timeout ends ImageJ after 120 s, and waitForFinished waits 150 s, so a hung run ends
        // through timeout rather than leaving a process behind.
        ij.start("timeout", {"120", "bash", withXvfb, "java", "-XX:-UsePerfData", "-jar", jar,
                             "-batch", file.fileName()});
        ASSERT_TRUE(ij.waitForFinished(150000));
        const QString out = QString::fromLocal8Bit(ij.readAll());
        // Slice 2 flipped: its top row is the volume's last row.
        const QString expected =
            QString("QUARVEL 7 %1 3 %2 1.5 0.0125 mm").arg(height).arg(QelVoxel(1, height - 1, 1));
        EXPECT_TRUE(out.contains(expected)) << cases[i].name << "\n" << out.toStdString();
        // No name was run as code: the marker was never printed and no pwned file appeared.
        EXPECT_FALSE(out.contains("INJECTED")) << out.toStdString();
        EXPECT_FALSE(QFile::exists(QString::fromStdString(m_dir.Path("pwned"))));
    }
}
