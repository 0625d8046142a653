/*
 * Prints a view, or shows it in print preview, through one printer object shared by the whole run,
 * so settings chosen in setup or in the print dialog carry over to later jobs. Each job prepares
 * first, which may show the print dialog through CPrintable, then draws one page with a QPainter
 * wrapped in a CDC. A view that is not CPrintable skips preparation and prints its screen drawing.
 * Every dialog goes through RunModal, which lets tests drive or cancel it.
 */
#include "platform/Print.h"

#include "platform/DC.h"
#include "platform/MainWindow.h"
#include "platform/Narrow.h"
#include "platform/View.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <deque>

namespace platform {
namespace {

std::string& OutputFile() {
    static std::string path;
    return path;
}

struct DialogInterception {
    bool on = false;
    std::deque<std::function<void(QDialog&)>> drivers;
};

DialogInterception& Interception() {
    static DialogInterception s;
    return s;
}

// The printer settings of this run, kept between print setup and printing. Never destroyed:
// the print system may be gone when static objects are.
QPrinter& Printer() {
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    // The output file is applied on each access rather than at creation, so a file set after the
    // printer exists still takes effect.
    if (!OutputFile().empty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(PathToQt(OutputFile()));
    }
    return *printer;
}

// Runs a print-support dialog modally, or hands it to the test's driver.
int RunModal(QDialog& dialog) {
    DialogInterception& hook = Interception();
    if (!hook.on)
        return dialog.exec();
    // With no driver queued, the dialog is never shown and counts as cancelled.
    if (hook.drivers.empty())
        return QDialog::Rejected;
    auto driver = std::move(hook.drivers.front());
    hook.drivers.pop_front();
    // Queued with zero delay, the driver runs inside the dialog's own event loop once exec has
    // started. Using the dialog as the context drops the call if the dialog is gone first.
    QTimer::singleShot(0, &dialog, [&dialog, driver] {
        driver(dialog);
        if (dialog.isVisible())
            dialog.reject();
    });
    return dialog.exec();
}

CPrintable* Printable(CView* view) {
    return dynamic_cast<CPrintable*>(view);
}

// Draws the view's one page on the printer; false when the printer could not be started.
bool DrawPage(CView* view, QPrinter& printer, CPrintInfo& info) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    CDC dc(painter);
    if (CPrintable* printable = Printable(view)) {
        printable->OnBeginPrinting(&dc, &info);
        printable->OnPrint(&dc);
        printable->OnEndPrinting(&dc, &info);
    } else {
        view->OnDraw(&dc);
    }
    // end() reports whether the job finished, so a failure while drawing also gives false.
    return painter.end();
}

bool Prepare(CView* view, CPrintInfo& info) {
    CPrintable* printable = Printable(view);
    return !printable || printable->OnPreparePrinting(&info);
}

// The info is taken by value, so every job starts from its own copy of the flags.
bool RunJob(CView* view, CPrintInfo info) {
    return view && Prepare(view, info) && DrawPage(view, Printer(), info);
}

} // namespace

bool PrintView(CView* view, const std::string& printerName) {
    // A name set here stays on the shared printer for later jobs.
    if (!printerName.empty())
        Printer().setPrinterName(ToQt(printerName));
    CPrintInfo info;
    info.m_bDirect = true;
    return RunJob(view, info);
}

bool FilePrint(CView* view) {
    return RunJob(view, CPrintInfo());
}

void FilePrintPreview(CView* view) {
    CPrintInfo info;
    info.m_bPreview = true;
    if (!view || !Prepare(view, info))
        return;
    QPrintPreviewDialog preview(&Printer(), MainWindow());
    // Each paint request runs the whole job again. info outlives these calls because the preview
    // runs modally below.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [view, &info](QPrinter* printer) { DrawPage(view, *printer, info); });
    RunModal(preview);
}

void PrintSetup() {
    QPageSetupDialog dialog(&Printer(), MainWindow());
    RunModal(dialog);
}

namespace test {

void PrintToFile(const std::string& path) {
    OutputFile() = path;
}

void InterceptPrintDialogs(bool on) {
    Interception().on = on;
    Interception().drivers.clear();
}

void QueuePrintDialogDriver(std::function<void(QDialog&)> driver) {
    Interception().drivers.push_back(std::move(driver));
}

} // namespace test
} // namespace platform

BOOL CPrintable::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

void CPrintable::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CPrintable::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CPrintable::DoPreparePrinting(CPrintInfo* pInfo) {
    if (pInfo->m_bDirect || pInfo->m_bPreview)
        return TRUE;
    QPrintDialog dialog(&platform::Printer(), platform::MainWindow());
    return platform::RunModal(dialog) == QDialog::Accepted ? TRUE : FALSE;
}
