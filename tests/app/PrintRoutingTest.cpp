/*
 * Checks which print-support dialog each print command opens from the main frame, with print
 * dialogs intercepted and output routed to a PDF in the test folder. DialogOf queues a driver that
 * records the dialog's class, sends the command, then re-arms the interception to drop a driver
 * that was not used, so an empty result means no dialog opened.
 */
#include "ShellFixture.h"

#include "document/QuarvelDoc.h"
#include "platform/AfxRes.h"
#include "platform/Print.h"

#include <QApplication>
#include <QDialog>

namespace {

class PrintRouting : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        platform::test::InterceptPrintDialogs(true);
        platform::test::PrintToFile(m_files.Path("routed.pdf"));
    }
    void TearDown() override {
        platform::test::PrintToFile({});
        platform::test::InterceptPrintDialogs(false);
        ShellFixture::TearDown();
    }
    // The class of the print-support dialog that the command opened, empty when none.
    std::string DialogOf(UINT id) {
        std::string opened;
        platform::test::QueuePrintDialogDriver(
            [&opened](QDialog& dialog) { opened = dialog.metaObject()->className(); });
        Frame()->SendCommand(id);
        platform::test::InterceptPrintDialogs(true); // drops a driver left unused
        return opened;
    }
};

} // namespace

TEST_F(PrintRouting, PreviewAndSetupRunWithoutAVolumePrintNeedsOne) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(DialogOf(ID_FILE_PRINT), "");
    EXPECT_EQ(DialogOf(ID_FILE_PRINT_PREVIEW), "QPrintPreviewDialog");
    EXPECT_EQ(DialogOf(ID_FILE_PRINT_SETUP), "QPageSetupDialog");
    m_app->OpenDocumentFile(Volume("v.qel"));
    QApplication::processEvents();
    // With a volume loaded, Print opens its dialog.
    EXPECT_EQ(DialogOf(ID_FILE_PRINT), "QPrintDialog");
}
