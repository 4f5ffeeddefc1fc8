#include "results/report_print.h"

#include <commdlg.h>

#include <cstring>

#include "resources/texts.h"
#include "results/report_page.h"

namespace {

const int LOGO_X = 25;
const int LOGO_Y = 25;
const int LOGO_WIDTH = 196;
const int LOGO_HEIGHT = 50;
// The page is drawn this far down the paper, under the logo.
const int PAGE_DROP = 200;

void paintLogo(HDC printer, const char* logoPath)
{
    drawReportBitmapFile(printer, logoPath, LOGO_X, LOGO_Y, LOGO_WIDTH, LOGO_HEIGHT,
                         LR_VGACOLOR | LR_DEFAULTSIZE);
}

// A movable block holding a portrait, medium-quality DEVMODE.
HGLOBAL portraitDevMode()
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
    if (!block) return NULL;
    DEVMODEA* mode = (DEVMODEA*)GlobalLock(block);
    if (mode) {
        mode->dmSize = sizeof(DEVMODEA);
        mode->dmFields = DM_ORIENTATION | DM_PRINTQUALITY;
        mode->dmOrientation = DMORIENT_PORTRAIT;
        mode->dmPrintQuality = DMRES_MEDIUM;
        GlobalUnlock(block);
    }
    return block;
}

void printPage(HDC printer, const ClosureReport* report)
{
    DOCINFOA doc;
    std::memset(&doc, 0, sizeof doc);
    doc.cbSize = sizeof doc;
    doc.lpszDocName = tx(TXT_REPORT_PRINT_DOCUMENT);
    if (StartDocA(printer, &doc) <= 0) return;
    if (StartPage(printer) > 0) {
        SetMapMode(printer, MM_ISOTROPIC);
        SetWindowExtEx(printer, REPORT_PAPER_WIDTH, REPORT_PAPER_HEIGHT, NULL);
        SetViewportExtEx(printer, GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES),
                         NULL);
        SetViewportOrgEx(printer, 0, 0, NULL);
        paintReportPaper(printer, report);
        EndPage(printer);
    }
    EndDoc(printer);
}

}  // namespace

void paintReportPaper(HDC printer, const ClosureReport* report)
{
    paintLogo(printer, report->logoPath);
    POINT origin;
    GetWindowOrgEx(printer, &origin);
    SetWindowOrgEx(printer, origin.x, origin.y - PAGE_DROP, NULL);
    paintReportPage(printer, report, paperPageStyle());
    SetWindowOrgEx(printer, origin.x, origin.y, NULL);
}

void printClosureReport(HWND dialog, const ClosureReport* report)
{
    if (report->resultsDamaged) return;  // told at the opening; the buttons are off
    // Sizes come from the structures of this build, not from a 32-bit layout.
    PRINTDLGA pd;
    std::memset(&pd, 0, sizeof pd);
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = dialog;
    pd.hDevMode = portraitDevMode();
    pd.Flags = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE;
    pd.nFromPage = 1;
    pd.nToPage = 1;
    pd.nMinPage = 1;
    pd.nMaxPage = 1;
    pd.nCopies = 1;
    const BOOL confirmed = PrintDlgA(&pd);
    // Back in the data folder before the flags are loaded by their relative paths.
    SetCurrentDirectoryA(report->savedDirectory);
    if (confirmed && pd.hDC && report->categoryCount > 0) printPage(pd.hDC, report);
    if (pd.hDC) DeleteDC(pd.hDC);
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
}
