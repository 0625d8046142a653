// Printing: a view's page on a printer or in print preview, and the printer setup.
#pragma once

#include "platform/Types.h"

#include <functional>
#include <string>

class CDC;
class CView;
class QDialog;

// What the print steps are told about the job under way.
struct CPrintInfo {
    // Printed without the print dialog (the shell's print command).
    bool m_bDirect = false;
    // Drawn for print preview.
    bool m_bPreview = false;
};

// A view that draws its printed page itself; other views print what they draw on screen.
// A job runs OnPreparePrinting, then OnBeginPrinting, OnPrint for its one page and
// OnEndPrinting.
class CPrintable {
public:
    virtual ~CPrintable() = default;
    // FALSE cancels the job. By default the standard preparation.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Draws the page into the printable area (device pixels, logical (0, 0) at its top left).
    virtual void OnPrint(CDC* pDC) = 0;
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);

protected:
    // The standard preparation: the print dialog, unless the job is direct or a preview.
    // FALSE when the user cancels it.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
};

namespace platform {

// Prints one page of the view on the named printer (empty: the default one), without a
// dialog. False when the printer could not be started.
bool PrintView(CView* view, const std::string& printerName);
// Prints one page of the view after the print dialog. False when cancelled or when the
// printer could not be started.
bool FilePrint(CView* view);
// Shows the view's page in the print preview window until the user closes it.
void FilePrintPreview(CView* view);
// The printer setup: page size and orientation for later printing.
void PrintSetup();

namespace test {
// While set, printing goes to this PDF file instead of a printer.
void PrintToFile(const std::string& path);
// While intercepting, the print dialog, the print preview and the printer setup each run the
// next queued driver once open. A dialog still open when its driver returns, or one with no
// driver queued, is cancelled.
void InterceptPrintDialogs(bool on);
void QueuePrintDialogDriver(std::function<void(QDialog&)> driver);
} // namespace test

} // namespace platform
