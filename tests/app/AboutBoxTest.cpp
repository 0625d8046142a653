/*
 * Opens the About box through its command. Inside the dialog driver, it checks that each text
 * label fits its label's width and height in that label's font. It then checks that exactly one
 * dialog ran and that three labels carried text.
 */
#include "ShellFixture.h"

#include "platform/Document.h"
#include "resources/Resource.h"

#include <QFontMetrics>
#include <QLabel>

using AboutBox = ShellFixture;

TEST_F(AboutBox, EachLineFitsItsBoxInTheDesktopsFont) {
    ASSERT_TRUE(Start());
    QStringList texts;
    platform::test::QueueDialogDriver([&](CDialog& d) {
        EXPECT_EQ(d.TemplateId(), IDD_ABOUTBOX);
        for (const QLabel* label : d.findChildren<QLabel*>()) {
            // Labels with empty text are skipped, so the icon is not counted among the three.
            if (label->text().isEmpty())
                continue; // the icon
            texts << label->text();
            const QFontMetrics metrics(label->font());
            EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width())
                << label->text().toStdString();
            EXPECT_LE(metrics.height(), label->height()) << label->text().toStdString();
        }
        d.ClickButton(IDOK);
    });
    EXPECT_TRUE(Frame()->SendCommand(ID_APP_ABOUT));
    EXPECT_EQ(platform::test::DialogsRun(), 1);
    EXPECT_EQ(texts.size(), 3);
}
