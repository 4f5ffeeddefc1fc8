// The closing report dialog: opening, painting the page and its image, and
// command dispatch.
#include "results/closing_report_dialog.h"

#include <cstring>
#include <initializer_list>

#include "files/text_fields.h"
#include "resources/texts.h"
#include "results/closing_report_ids.h"
#include "results/closing_report_open.h"
#include "results/closing_report_server.h"
#include "results/dialog_frame.h"
#include "results/report_image.h"
#include "results/report_page.h"
#include "results/report_print.h"
#include "ui/message_box.h"

ClosureReport closureReport;

namespace {

// Posted by a paint whose report image failed; wParam the ReportImageResult.
const UINT WM_REPORT_IMAGE_FAILED = WM_APP + 1;

// Client pixels of the buttons beside the page.
const int BUTTON_X = 685;
const int PICTURE_BUTTON_SIZE = 56;
const int PRINT_BUTTON_Y = 10;
const int SEND_BUTTON_Y = 80;
const int OK_BUTTON_WIDTH = 70;
const int OK_BUTTON_HEIGHT = 28;
const int CLIENT_WIDTH = 760;
const int CLIENT_HEIGHT = 660;

const char PRINT_PICTURE[] = "images/impression.bmp";
const char SEND_PICTURE_ON[] = "images/wifiVert.bmp";
const char SEND_PICTURE_OFF[] = "images/wifiRouge.bmp";

// What the dialog holds besides the report, released when it ends.
struct ReportDialogResources {
    HBITMAP printPicture;
    HBITMAP sendPicture;
    HFONT font;
};
ReportDialogResources resources;

const RECT PAGE_RECT = {REPORT_PAGE_LEFT, REPORT_PAGE_TOP, REPORT_PAGE_RIGHT, REPORT_PAGE_BOTTOM};

HBITMAP loadPicture(const char* path)
{
    return (HBITMAP)LoadImageA(NULL, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
}

// The page and the buttons at fixed client pixels, the window centred on the screen.
void layOut(HWND dialog)
{
    centreWithClientSize(dialog, CLIENT_WIDTH, CLIENT_HEIGHT);
    MoveWindow(GetDlgItem(dialog, IDC_REPORT_PRINT), BUTTON_X, PRINT_BUTTON_Y, PICTURE_BUTTON_SIZE,
               PICTURE_BUTTON_SIZE, FALSE);
    MoveWindow(GetDlgItem(dialog, IDC_REPORT_SEND), BUTTON_X, SEND_BUTTON_Y, PICTURE_BUTTON_SIZE,
               PICTURE_BUTTON_SIZE, FALSE);
    MoveWindow(GetDlgItem(dialog, IDCANCEL), BUTTON_X, REPORT_PAGE_BOTTOM - OK_BUTTON_HEIGHT,
               OK_BUTTON_WIDTH, OK_BUTTON_HEIGHT, FALSE);
}

void setButtonPictures(HWND dialog, const WebSettings& web)
{
    resources.printPicture = loadPicture(PRINT_PICTURE);
    const bool publishing = web.connected == 1 && web.activated == 1;
    resources.sendPicture = loadPicture(publishing ? SEND_PICTURE_ON : SEND_PICTURE_OFF);
    SendDlgItemMessageA(dialog, IDC_REPORT_PRINT, BM_SETIMAGE, IMAGE_BITMAP,
                        (LPARAM)resources.printPicture);
    SendDlgItemMessageA(dialog, IDC_REPORT_SEND, BM_SETIMAGE, IMAGE_BITMAP,
                        (LPARAM)resources.sendPicture);
}

void setButtonFont(HWND dialog)
{
    LOGFONTA font;
    std::memset(&font, 0, sizeof font);
    font.lfHeight = 16;
    copyFixedText(font.lfFaceName, LF_FACESIZE, "Arial");
    resources.font = CreateFontIndirectA(&font);
    for (int id : {IDC_REPORT_PRINT, IDC_REPORT_SEND, IDCANCEL})
        SendDlgItemMessageA(dialog, id, WM_SETFONT, (WPARAM)resources.font, FALSE);
}

INT_PTR onInit(HWND dialog, const ReportResultsInHand* inHand)
{
    layOut(dialog);
    setButtonFont(dialog);
    openClosureReport(dialog, &closureReport, inHand);
    setButtonPictures(dialog, closureReport.web);
    // A report that lacks riders is shown, never printed or published.
    if (closureReport.resultsDamaged) {
        EnableWindow(GetDlgItem(dialog, IDC_REPORT_PRINT), FALSE);
        EnableWindow(GetDlgItem(dialog, IDC_REPORT_SEND), FALSE);
    }
    RedrawWindow(dialog, &PAGE_RECT, NULL,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW | RDW_NOCHILDREN);
    return TRUE;
}

// The page is drawn off-screen and the image saved from that drawing, so
// whatever covers the dialog never reaches the published picture.
INT_PTR onPaint(HWND dialog)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    HBITMAP page = renderReportPage(dc, &closureReport);
    const ReportImageResult image = writeReportImages(dc, page);
    if (page) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(memory, page);
        BitBlt(dc, REPORT_PAGE_LEFT, REPORT_PAGE_TOP, REPORT_PAGE_WIDTH, REPORT_PAGE_HEIGHT, memory,
               0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteDC(memory);
        DeleteObject(page);
    }
    EndPaint(dialog, &ps);

    closureReport.imageReady = image == REPORT_IMAGE_DONE ? 1 : 0;
    if (image == REPORT_IMAGE_DONE) {
        closureReport.imageFailureTold = 0;
    } else if (!closureReport.imageFailureTold) {
        // Told once, after the paint: a box inside WM_PAINT would repaint under itself.
        closureReport.imageFailureTold = 1;
        PostMessageA(dialog, WM_REPORT_IMAGE_FAILED, (WPARAM)image, 0);
    }
    return 0;
}

void tellImageFailure(HWND dialog, ReportImageResult image)
{
    const TextId text = image == REPORT_IMAGE_NO_PICTURE ? TXT_REPORT_ERR_PICTURE
                        : image == REPORT_IMAGE_NO_BMP   ? TXT_REPORT_ERR_BMP
                                                         : TXT_REPORT_ERR_JPEG;
    showMessageBox(dialog, tx(text), tx(TXT_ERROR_CAPTION), MB_ICONERROR);
}

void endDialog(HWND dialog)
{
    SetCurrentDirectoryA(closureReport.savedDirectory);
    DeleteObject(resources.printPicture);
    DeleteObject(resources.sendPicture);
    DeleteObject(resources.font);
    std::memset(&resources, 0, sizeof resources);
    EndDialog(dialog, 0);
}

void onCommand(HWND dialog, WORD id)
{
    if (id == IDC_REPORT_PRINT)
        printClosureReport(dialog, &closureReport);
    else if (id == IDC_REPORT_SEND)
        sendClosureReport(dialog, &closureReport);
    else
        endDialog(dialog);
}

}  // namespace

INT_PTR CALLBACK closureReportDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return onInit(dialog, (const ReportResultsInHand*)lParam);
    case WM_PAINT:
        return onPaint(dialog);
    case WM_REPORT_IMAGE_FAILED:
        tellImageFailure(dialog, (ReportImageResult)wParam);
        return TRUE;
    case WM_COMMAND:
        onCommand(dialog, LOWORD(wParam));
        return TRUE;
    case WM_CLOSE:  // the frame's close box, like any command but the two buttons
        onCommand(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}
