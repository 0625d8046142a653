/*
 * Text given as the byte 0xB5 arrives on the clipboard as the character U+00B5 (UTF-8 C2 B5), with
 * CR LF kept. A later picture replaces the text, leaving only a 3 by 2 image.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <gtest/gtest.h>

TEST(Clipboard, TextIsConvertedAndAPictureReplacesIt) {
    ASSERT_TRUE(platform::SetClipboardText("12\xb5m\r\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("12\xc2\xb5m\r\n"));
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(0x102030);
    ASSERT_TRUE(platform::SetClipboardImage(picture));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasImage());
    EXPECT_FALSE(data->hasText());
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(3, 2));
}
