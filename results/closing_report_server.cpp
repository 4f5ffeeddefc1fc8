#include "results/closing_report_server.h"

#include <string>

#include "resources/texts.h"
#include "results/ftp_transfers.h"
#include "results/live_uploads.h"
#include "results/report_image.h"
#include "results/server_pages.h"
#include "ui/message_box.h"

namespace {

const char ARCHIVE_PAGE[] = "AdditionArchive.php";

void showBox(HWND dialog, TextId text, TextId caption)
{
    showMessageBox(dialog, tx(text), tx(caption), MB_ICONERROR);
}

// The page that takes the uploaded image into the event's results, opened
// once its ticket is on the server. A ticket that cannot be placed fails the
// Send like the image's transfer: the image is not in the results.
void openArchivePage(HWND dialog, const WebSettings& web, const char* seriesName)
{
    const std::string archive = std::string(seriesName) + ".JPEG";
    const PageQueryValue query[] = {
        {"country", web.countryFolder},
        {"event", web.eventFolder},
        {"seriearchive", archive.c_str()},
    };
    ChangingPage page;
    const ChangingPageOutcome prepared = prepareChangingPage(ARCHIVE_PAGE, query, 3, &page);
    if (prepared == PAGE_TOO_LONG)
        showBox(dialog, TXT_WEB_ERR_URL_TOO_LONG, TXT_ERROR_CAPTION);
    else if (prepared == PAGE_READY && sendPagesFile(page.ticket.fileName, page.ticket.text))
        openPageAddress(page.url);
    else
        showBox(dialog, TXT_WEB_ERR_IMAGE_TRANSFER, TXT_ERROR_CAPTION);
}

}  // namespace

bool probeReportServer(HWND dialog, WebSettings* web)
{
    if (!curlLibraryReady()) {
        showBox(dialog, TXT_WEB_ERR_LIBCURL, TXT_ERROR_CAPTION);
        return false;
    }
    const bool wasPublishing = web->connected == 1 && web->activated == 1;
    // The probe gives up after the check time-out.
    if (probeResultsServer()) {
        web->connected = 1;
        return false;
    }
    web->connected = 0;
    web->activated = 0;
    return wasPublishing;
}

void tellPublishingSwitchedOff(HWND dialog)
{
    std::string text = tx(TXT_REPORT_PUBLISHING_OFF);
    if (liveUploadPending()) text += tx(TXT_REPORT_PUBLISHING_OFF_PENDING);
    showMessageBox(dialog, text.c_str(), tx(TXT_WEB_ATTENTION_CAPTION), MB_ICONWARNING);
}

void sendClosureReport(HWND dialog, const ClosureReport* report)
{
    if (report->resultsDamaged) return;  // told at the opening; the buttons are off
    const WebSettings& web = report->web;
    if (web.connected != 1 || (web.activated != 0 && web.activated != 1)) {
        showBox(dialog, TXT_REPORT_NOT_CONNECTED, TXT_ERROR_CAPTION);
        return;
    }
    if (web.activated == 0) {
        showBox(dialog, TXT_REPORT_NOT_ACTIVATED, TXT_WEB_ATTENTION_CAPTION);
        return;
    }
    if (report->categoryCount < 1) return;
    // An image left by an earlier paint, or by another race, is never published.
    if (!report->imageReady) {
        showBox(dialog, TXT_REPORT_ERR_NO_PICTURE, TXT_ERROR_CAPTION);
        return;
    }
    char seriesName[RACE_NAME_WIDTH];
    makeSeriesName(report->title.raceName, seriesName);
    // The page takes only an image that is whole on the server.
    if (uploadArchiveImage(dialog, REPORT_JPEG_PATH, seriesName, web.eventFolder,
                           web.countryFolder))
        openArchivePage(dialog, web, seriesName);
}
