// Printing: a view's page on a printer, and the printer setup.
#pragma once

#include <string>

class CDC;
class CView;

// A view that draws its printed page itself; other views print what they draw on screen.
class CPrintable {
public:
    virtual ~CPrintable() = default;
    // Draws the page into the printable area.
    virtual void OnPrint(CDC* pDC) = 0;
};

namespace platform {

// Prints one page of the view on the named printer (empty: the default one), without a
// dialog. False when the printer could not be started.
bool PrintView(CView* view, const std::string& printerName);
// The printer setup: page size and orientation for later printing.
void PrintSetup();

namespace test {
// While set, printing goes to this PDF file instead of a printer.
void PrintToFile(const std::string& path);
} // namespace test

} // namespace platform
