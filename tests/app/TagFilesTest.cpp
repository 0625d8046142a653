/*
 * Tests the tag files that the view's save, load and sphere commands write and read. `Choose`
 * queues the path that the next file dialog returns; a command whose dialog has no queued answer
 * acts as cancelled. A saved tag file has one CRLF-ended line per tag, with three integer
 * coordinates and a value. Loading reads three integers from each line and skips lines it can't
 * read. The tests also check that a failed save reports its cause and the path, and leaves no
 * stray file in the folder.
 */
#include "ViewFixture.h"

#include "platform/FileDialog.h"
#include "resources/Resource.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/resource.h>

namespace {

class TagFiles : public ViewFixture {
protected:
    void Choose(const std::string& path) { platform::test::QueueFileDialogAnswer(path); }
    std::string WriteText(const std::string& name, const std::string& text) {
        // The text's bytes are written as they are, so "\r\n" line ends reach the file unchanged.
        return m_dir.Write(name, std::vector<unsigned char>(text.begin(), text.end()));
    }
    static std::string ReadText(const std::string& path) {
        QFile file(QString::fromStdString(path));
        // A file that can't be opened reads as "<missing>", which no tag file contains, so
        // "missing" and "empty" stay apart.
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll().toStdString();
    }
    void SetTags(std::initializer_list<TagPoint> tags) {
        // Clears the count first, so the list holds exactly the given tags.
        m_view.m_nTags = 0;
        for (const TagPoint& t : tags)
            m_view.m_pTags[m_view.m_nTags++] = t;
    }
    Voxel Tag(int i) const {
        return {m_view.m_pTags[i].x, m_view.m_pTags[i].y, m_view.m_pTags[i].z};
    }
};

// Grey levels 171 at (1, 2, 3) and 170 at (0, 2, 3) of the pattern, at grey scale 100.
constexpr const char* kSavedLines = "   1    2    3   1.72\r\n"
                                    "  -3    2    3   1.71\r\n";

} // namespace

TEST_F(TagFiles, SavedTagsLoadBack) {
    LoadPattern(6, 5, 4);
    SetTags({{1, 2, 3}, {-3, 2, 3}});
    const std::string path = m_dir.Path("tags.ttg");
    Choose(path);
    ASSERT_TRUE(m_view.OnCmdMsg(ID_TAG_SAVE));
    EXPECT_EQ(ReadText(path), kSavedLines);
    EXPECT_TRUE(Boxes().empty());

    SetTags({{9, 9, 9}, {8, 8, 8}, {7, 7, 7}});
    m_view.m_nCurrentTag = 3;
    m_view.m_nTagRadius = 9;
    // Handles the pending paints, so HasInvalidArea afterwards reflects only the load.
    QApplication::processEvents();
    Choose(path);
    ASSERT_TRUE(m_view.OnCmdMsg(ID_TAG_LOAD));
    ASSERT_EQ(m_view.m_nTags, 2);
    EXPECT_EQ(Tag(0), (Voxel{1, 2, 3}));
    EXPECT_EQ(Tag(1), (Voxel{-3, 2, 3}));
    // A load restarts at tag 1 and keeps the tag radius that was set before it.
    EXPECT_EQ(m_view.m_nCurrentTag, 1);
    EXPECT_EQ(m_view.m_nTagRadius, 9);
    EXPECT_TRUE(m_view.HasInvalidArea()); // repainted at the next paint only
}

TEST_F(TagFiles, EachCommandsDialogHasItsFilterAndExtension) {
    LoadPattern(6, 5, 4);
    const char* tags = "qel tag files (*.ttg)|*.ttg|All files (*.*)|*.*||";
    const struct {
        UINT command;
        bool save;
        const char *filter, *extension, *initialName;
    } cases[] = {
        {ID_TAG_LOAD, false, tags, "ttg", ""},
        {ID_TAG_SAVE, true, tags, "ttg", "pattern.ttg"},
        {ID_TAG_SPHERE, false, "qel sph files (*.sph)|*.sph|All files (*.*)|*.*||", "sph", ""}};
    for (const auto& c : cases) {
        // No answer is queued, so each dialog is cancelled; the recorded request still shows its
        // filter and extension. The save's initial name comes from the loaded pattern.qel.
        ASSERT_TRUE(m_view.OnCmdMsg(c.command)); // cancelled
        const platform::test::FileDialogRequest& r = platform::test::FileDialogRequests().back();
        EXPECT_EQ(r.save, c.save) << c.command;
        EXPECT_EQ(r.filter, c.filter) << c.command;
        EXPECT_EQ(r.defaultExtension, c.extension) << c.command;
        EXPECT_EQ(r.initialName, c.initialName) << c.command;
    }
}

TEST_F(TagFiles, AveragedValuesAndTheirCoordinatesComeFromTheBlock) {
    LoadPattern(6, 5, 4);
    m_view.OnVoxelAverage();
    SetTags({{0, 2, 3}});
    const std::string path = m_dir.Path("mean.ttg");
    Choose(path);
    m_view.OnTagSave();
    // Block x 0..2, y 1..3, z 1..3 around (1, 2, 2): mean grey 1 + 20 + 100 = 121.
    EXPECT_EQ(ReadText(path), "   1    2    2   1.22\r\n");
}

TEST_F(TagFiles, SavingNoTagsMakesAnEmptyFileAndCancelWritesNothing) {
    LoadPattern(6, 5, 4);
    const std::string path = m_dir.Path("none.ttg");
    // No answer is queued, so this save is cancelled and creates no file.
    m_view.OnTagSave(); // cancelled
    EXPECT_EQ(ReadText(path), "<missing>");
    Choose(path);
    m_view.OnTagSave();
    EXPECT_EQ(ReadText(path), "");
    // Listing the hidden files too shows that the save left no extra file beside the tag file.
    EXPECT_EQ(QDir(QString::fromStdString(m_dir.Path(""))).entryList(QDir::Files | QDir::Hidden),
              QStringList({"none.ttg", "pattern.qel"}));
}

TEST_F(TagFiles, AFailedSaveLeavesTheOldFileAsItWas) {
    LoadPattern(6, 5, 4);
    const std::string path = WriteText("old.ttg", "old contents\r\n");
    SetTags({});
    for (int i = 0; i < 100; ++i)
        m_view.m_pTags[m_view.m_nTags++] = {1, 2, 3};
    // Files may grow to 1000 bytes: the 2300 bytes of the new file cannot be written.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 1000;
    // Past the size limit the system sends SIGXFSZ, which would end the process. When the signal
    // is ignored, the write fails with an error instead; both the limit and the handler are
    // restored right after the save.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    Choose(path);
    m_view.OnTagSave();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(ReadText(path), "old contents\r\n");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].icon, platform::Icon::Stop);
    EXPECT_NE(Boxes()[0].text.find(path), std::string::npos);
    // Neither the old file nor the folder shows any trace of the failed write.
    EXPECT_EQ(QDir(QString::fromStdString(m_dir.Path(""))).entryList(QDir::Files | QDir::Hidden),
              QStringList({"old.ttg", "pattern.qel"}));
}

TEST_F(TagFiles, SaveIntoAMissingFolderIsReported) {
    LoadPattern(6, 5, 4);
    const std::string path = m_dir.Path("missing/tags.ttg");
    Choose(path);
    m_view.OnTagSave();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].icon, platform::Icon::Stop);
    EXPECT_NE(Boxes()[0].text.find(path), std::string::npos);
}

TEST_F(TagFiles, SaveFailuresGiveTheirCauseAndThePath) {
    LoadPattern(6, 5, 4);
    const struct {
        std::string path;
        std::string message; // "%1" for the path
    } cases[] = {
        {m_dir.Path(std::string(252, 'n') + ".ttg"),
         "An error occurred while accessing %1: the file name is too long."},
        {m_dir.Path("missing/tags.ttg"), "%1 was not found."},
        {m_dir.Path(""), "%1 is a folder, not a file."},
    };
    for (const auto& c : cases) {
        Boxes().clear();
        Choose(c.path);
        m_view.OnTagSave();
        ASSERT_EQ(Boxes().size(), 1u);
        const std::size_t at = c.message.find("%1");
        // The expected text is built by putting the path in place of "%1"; for example, "%1 was
        // not found." becomes "<path> was not found.".
        EXPECT_EQ(Boxes()[0].text, c.message.substr(0, at) + c.path + c.message.substr(at + 2));
    }
    EXPECT_EQ(QDir(QString::fromStdString(m_dir.Path(""))).entryList(QDir::Files | QDir::Hidden),
              QStringList({"pattern.qel"}));
}

TEST_F(TagFiles, LoadSkipsUnreadableLinesAndStopsAtAFullTable) {
    // The empty line, "1 2" with its two numbers and "1,2,3" with its commas are all skipped.
    // "0x10 010 -7" is read as hex 16, octal 8 and -7, and the trailing word is ignored. The 250
    // fours don't fit an integer and give no tag.
    std::string text =
        "\r\n1 2\r\n1,2,3\r\n0x10 010 -7 whatever\r\n" + std::string(250, '4') + "\n";
    for (int i = 0; i < CQuarvelView::kMaxTags; ++i)
        text += "5 6 7\r\n";
    Choose(WriteText("many.ttg", text));
    m_view.OnTagLoad(); // no volume is needed
    // One readable line plus kMaxTags copies of "5 6 7" is more than the table holds, so the load
    // stops once it is full and the last copy is left out.
    ASSERT_EQ(m_view.m_nTags, CQuarvelView::kMaxTags);
    EXPECT_EQ(Tag(0), (Voxel{16, 8, -7}));
    EXPECT_EQ(Tag(1), (Voxel{5, 6, 7})); // the 250 fours are no tag
    EXPECT_EQ(Tag(CQuarvelView::kMaxTags - 1), (Voxel{5, 6, 7}));
}

TEST_F(TagFiles, AnEmptyFileEmptiesTheListAndAMissingOneChangesNothing) {
    SetTags({{1, 1, 1}, {2, 2, 2}});
    m_view.m_nCurrentTag = 2;
    const std::string missing = m_dir.Path("missing.ttg");
    Choose(missing);
    m_view.OnTagLoad();
    // The failed load leaves both the tags and the current tag as they were, and shows a stop box
    // naming the path.
    EXPECT_EQ(m_view.m_nTags, 2);
    EXPECT_EQ(m_view.m_nCurrentTag, 2);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].icon, platform::Icon::Stop);
    EXPECT_NE(Boxes()[0].text.find(missing), std::string::npos);
    m_view.OnTagLoad(); // cancelled
    EXPECT_EQ(m_view.m_nTags, 2);
    Choose(WriteText("empty.ttg", ""));
    m_view.OnTagLoad();
    EXPECT_EQ(m_view.m_nTags, 0);
    // An empty file loads zero tags and resets the current tag to 1.
    EXPECT_EQ(m_view.m_nCurrentTag, 1);
}

TEST_F(TagFiles, SphereFileReplacesTheTagsAndSetsTheRadius) {
    SetTags({{1, 1, 1}});
    m_view.m_nCurrentTag = 4;
    m_view.m_bTagMode = TRUE;
    // Each sphere line holds a radius and then x, y, z; the line with only three numbers is
    // skipped. Two lines are read, and the radius comes from the last one read, 7.
    Choose(WriteText("balls.sph", "5 10 10 10\r\n9 1 2\r\n7 20 20 20\r\n"));
    ASSERT_TRUE(m_view.OnCmdMsg(ID_TAG_SPHERE));
    ASSERT_EQ(m_view.m_nTags, 2);
    EXPECT_EQ(Tag(0), (Voxel{10, 10, 10}));
    EXPECT_EQ(Tag(1), (Voxel{20, 20, 20}));
    EXPECT_EQ(m_view.m_nTagRadius, 7);
    EXPECT_EQ(m_view.m_nCurrentTag, 1);
    // Loading spheres keeps tag mode as it was.
    EXPECT_TRUE(m_view.m_bTagMode);
    m_view.OnTagRadius3(); // a radius command replaces the file's radius
    EXPECT_EQ(m_view.m_nTagRadius, 3);
    Choose(WriteText("none.sph", "9 1 2\r\n"));
    m_view.OnTagSphere();
    // A sphere file with no readable line empties the tags and keeps the radius of 3 set by the
    // command.
    EXPECT_EQ(m_view.m_nTags, 0);
    EXPECT_EQ(m_view.m_nTagRadius, 3);
}
