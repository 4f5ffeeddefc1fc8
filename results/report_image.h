// The report image left behind by every paint of the report page: the page
// bitmap saved as "WebResults/Archive.bmp" (645 x 640 at the display's depth)
// and its 24-bit JPEG copy "WebResults/Archive.JPEG", the picture Send uploads.
#pragma once
#include <windows.h>

#include <cstdint>

constexpr char REPORT_IMAGE_FOLDER[] = "WebResults";
constexpr char REPORT_BMP_PATH[] = "WebResults/Archive.bmp";
constexpr char REPORT_JPEG_PATH[] = "WebResults/Archive.JPEG";

// How far the report image got; anything but REPORT_IMAGE_DONE leaves no
// image that matches the page.
enum ReportImageResult {
    REPORT_IMAGE_DONE,
    REPORT_IMAGE_NO_PICTURE,  // the page bitmap could not be made
    REPORT_IMAGE_NO_BMP,      // the .bmp file could not be written
    REPORT_IMAGE_NO_JPEG,     // the JPEG conversion failed
};

// Writes the whole of bitmap page (not selected in any context) into a .bmp
// file at path: 14-byte file header, 40-byte info header with the colour
// table of a depth below 24, rows bottom-up padded to 4 bytes. reference is
// a device context of the display the bitmap is compatible with. Returns 1,
// or 0 on any failure (the file is then as it was).
int32_t writeReportBitmap(HDC reference, HBITMAP page, const char* path);

// Loads the .bmp, converts it to 24 bits and saves it as JPEG with the
// library's default settings. Returns 1, or 0 when a step fails (the JPEG
// file is then as it was).
int32_t convertReportImageToJpeg(const char* bmpPath, const char* jpegPath);

// Both files from the page bitmap (NULL when it could not be made), the
// folder created first.
ReportImageResult writeReportImages(HDC reference, HBITMAP page);
