#include "platform/Print.h"

#include "platform/DC.h"
#include "platform/MainWindow.h"
#include "platform/Narrow.h"
#include "platform/View.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>

namespace platform {
namespace {

std::string& OutputFile() {
    static std::string path;
    return path;
}

// The printer settings of this run, kept between print setup and printing. Never destroyed:
// the print system may be gone when static objects are.
QPrinter& Printer() {
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

} // namespace

bool PrintView(CView* view, const std::string& printerName) {
    QPrinter& printer = Printer();
    if (!printerName.empty())
        printer.setPrinterName(ToQt(printerName));
    if (!OutputFile().empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(ToQt(OutputFile()));
    }
    QPainter painter;
    if (!view || !painter.begin(&printer))
        return false;
    CDC dc(painter);
    if (auto* printable = dynamic_cast<CPrintable*>(view))
        printable->OnPrint(&dc);
    else
        view->OnDraw(&dc);
    return painter.end();
}

void PrintSetup() {
    QPageSetupDialog dialog(&Printer(), MainWindow());
    dialog.exec();
}

namespace test {
void PrintToFile(const std::string& path) {
    OutputFile() = path;
}
} // namespace test

} // namespace platform
