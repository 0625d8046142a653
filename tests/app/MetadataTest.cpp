/*
 * Opens a small Qel file whose header carries a chosen version, an e-mail text and an owner with a
 * non-ASCII byte. The tests check that the copy-metadata command puts the labelled lines on the
 * clipboard without showing a box. They also check that the header-information command shows its
 * box and copies the e-mail only in some cases.
 */
#include "DocumentFixture.h"

#include "core/Cp1252.h"
#include "core/MetadataText.h"
#include "platform/Clipboard.h"
#include "resources/Resource.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

class Metadata : public DocumentFixture {
protected:
    void Load(int version, const std::string& email) {
        ScanHeader h = SmallHeader(3, 4, 5);
        h.version = static_cast<int16_t>(version);
        h.SetText(ScanHeaderText::kEmail, ScanHeaderText::kEmailWidth, email);
        // The owner's last byte is in code page 1252 and must reach the clipboard as the UTF-8
        // "é".
        h.SetText(ScanHeaderText::kOwner, ScanHeaderText::kOwnerWidth, "Ren\xE9");
        ASSERT_TRUE(Open(m_dir.Write("meta.qel", QelBytes(h))));
        // Boxes from opening are cleared, so the tests see only the command's own boxes.
        Boxes().clear();
    }
    static QString Clipboard() { return QGuiApplication::clipboard()->text(); }
};

} // namespace

TEST_F(Metadata, CopyPutsTheLabelledLinesOnTheClipboardAndShowsNothing) {
    Load(2, "a@b");
    platform::SetClipboardText("before");
    ASSERT_TRUE(m_doc.OnCmdMsg(ID_COPY_METADATA));
    EXPECT_TRUE(Boxes().empty());
    const std::string text = MetadataText("meta.qel", m_doc.m_header);
    EXPECT_EQ(Clipboard(), QString::fromStdString(text));
    EXPECT_TRUE(Clipboard().contains(QString::fromUtf8("Owner:          Ren\xC3\xA9\r\n")));
    EXPECT_TRUE(Clipboard().contains(QString::fromUtf8("10.00 \xC2\xB5m\r\n")));
}

TEST_F(Metadata, HeaderInformationShowsTheBoxAndCopiesALongEnoughEmail) {
    const struct {
        int version;
        const char* email;
        bool copied;
    } cases[] = {{2, "a@b", true}, {2, "ab", false}, {1, "ann@example.org", false}};
    for (const auto& c : cases) {
        Load(c.version, c.email);
        platform::SetClipboardText("before");
        ASSERT_TRUE(m_doc.OnCmdMsg(ID_HEADER_INFORMATION));
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, Cp1252ToUtf8(HeaderInformationText(m_doc.m_header)));
        EXPECT_EQ(Boxes()[0].caption, "Header Information");
        EXPECT_EQ(Boxes()[0].icon, platform::Icon::Information);
        EXPECT_EQ(Boxes()[0].buttons, platform::Buttons::Ok);
        // "before" stays on the clipboard when nothing is copied.
        EXPECT_EQ(Clipboard(), c.copied ? QString(c.email) : QString("before")) << c.email;
    }
}
