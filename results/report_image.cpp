/*
 * Saves the report page bitmap as a BMP file, then as a JPEG. writeReportBitmap copies the
 * bitmap's pixels through GetDIBits into a packed DIB and writes the file header, the info header,
 * any colour table and the rows. convertReportImageToJpeg reloads that file with FreeImage and
 * saves a 24-bit copy through stdio callbacks. Both write through a whole-file write that is
 * finished only when every write succeeded and is abandoned otherwise; writeReportImages runs them
 * in order.
 */
#include "results/report_image.h"

#include <FreeImage.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/whole_file.h"

namespace {

// The bit depth a BMP stores for planes x bits per pixel.
int32_t storedBitCount(int32_t bits)
{
    // Rounds up to the next depth a BMP stores: 2 bits becomes 4 and 12 becomes 16; anything above
    // 24 becomes 32.
    static const int32_t depths[] = {1, 4, 8, 16, 24, 32};
    for (int32_t depth : depths)
        if (bits <= depth) return depth;
    return 32;
}

// True only when every byte went out; a short write counts as a failure.
bool writeAll(FILE* file, const void* data, DWORD size)
{
    return std::fwrite(data, 1, size, file) == size;
}

// FreeImage's output through the stream of a whole-file write.
unsigned DLL_CALLCONV writeToStream(void* data, unsigned size, unsigned count, fi_handle file)
{
    // Returns the number of whole items of size bytes written, as fwrite does.
    return (unsigned)std::fwrite(data, size, count, (FILE*)file);
}

int DLL_CALLCONV seekInStream(fi_handle file, long offset, int origin)
{
    return std::fseek((FILE*)file, offset, origin);
}

long DLL_CALLCONV tellInStream(fi_handle file)
{
    return std::ftell((FILE*)file);
}

}  // namespace

int32_t writeReportBitmap(HDC reference, HBITMAP page, const char* path)
{
    BITMAP bm;
    // A null handle, or one GetObject cannot describe, ends here with 0 before anything is
    // allocated.
    if (!page || !GetObjectA(page, sizeof bm, &bm)) return 0;
    const int32_t bits = storedBitCount(bm.bmPlanes * bm.bmBitsPixel);
    // Depths below 24 carry a colour table of 2^bits entries (8 bits gives 256 RGBQUADs); 24 and
    // 32 bits have none.
    const int32_t colors = bits < 24 ? 1 << bits : 0;
    const int32_t width = bm.bmWidth;
    const int32_t height = bm.bmHeight;
    // Rows are padded to 32 bits: 645 pixels at 24 bits are 15480 bits, rounded up to 15488, or
    // 1936 bytes a row, times the height.
    const DWORD imageSize = (DWORD)(((width * bits + 31) & ~31) / 8 * height);
    const DWORD headerSize = (DWORD)(sizeof(BITMAPINFOHEADER) + colors * sizeof(RGBQUAD));

    // calloc zeroes the colour table and every header field not set below.
    BITMAPINFO* info = (BITMAPINFO*)std::calloc(1, headerSize);
    void* pixels = std::malloc(imageSize);
    int32_t result = 0;
    if (info && pixels) {
        BITMAPINFOHEADER& h = info->bmiHeader;
        h.biSize = sizeof(BITMAPINFOHEADER);
        h.biWidth = width;
        // A positive height asks GetDIBits for rows bottom-up, the order the file stores.
        h.biHeight = height;  // bottom-up
        h.biPlanes = bm.bmPlanes;
        h.biBitCount = (WORD)bits;
        h.biCompression = BI_RGB;
        h.biSizeImage = imageSize;
        h.biClrUsed = (DWORD)colors;
        // Only a copy of every row counts: fewer lines than the height leave result 0 and write no
        // file.
        if (GetDIBits(reference, page, 0, (UINT)height, pixels, info, DIB_RGB_COLORS) == height) {
            // GetDIBits may fill in fields of its own; the file keeps these.
            h.biSizeImage = imageSize;
            h.biClrUsed = (DWORD)colors;
            h.biXPelsPerMeter = 0;
            h.biYPelsPerMeter = 0;
            h.biClrImportant = 0;
            BITMAPFILEHEADER fh;
            std::memset(&fh, 0, sizeof fh);
            fh.bfType = 0x4D42;  // "BM"
            // The pixels start after the 14-byte file header, the info header and the colour
            // table.
            fh.bfOffBits = (DWORD)sizeof fh + headerSize;
            fh.bfSize = fh.bfOffBits + imageSize;
            WholeFileWrite w;
            // The file is replaced only when all three parts are written; otherwise the write is
            // abandoned.
            FILE* file = beginWholeFileWrite(&w, path, "wb");
            if (file) {
                if (writeAll(file, &fh, sizeof fh) && writeAll(file, info, headerSize) &&
                    writeAll(file, pixels, imageSize))
                    result = finishWholeFileWrite(&w);
                else
                    abandonWholeFileWrite(&w);
            }
        }
    }
    // Freed on every path; freeing a null pointer left by a failed allocation does nothing.
    std::free(pixels);
    std::free(info);
    return result;
}

int32_t convertReportImageToJpeg(const char* bmpPath, const char* jpegPath)
{
    // The library is initialised and deinitialised around each conversion, so none of its state
    // outlives the call.
    FreeImage_Initialise(FALSE);
    int32_t result = 0;
    FIBITMAP* loaded = FreeImage_Load(FIF_BMP, bmpPath, 0);
    if (loaded) {
        // The BMP may be at the display's depth; the JPEG writer is given a 24-bit copy.
        FIBITMAP* converted = FreeImage_ConvertTo24Bits(loaded);
        if (converted) {
            // No read callback is given: the handle is only written, sought and told.
            FreeImageIO io = {NULL, writeToStream, seekInStream, tellInStream};
            WholeFileWrite w;
            FILE* file = beginWholeFileWrite(&w, jpegPath, "wb");
            if (file) {
                if (FreeImage_SaveToHandle(FIF_JPEG, converted, &io, (fi_handle)file, 0))
                    result = finishWholeFileWrite(&w);
                else
                    abandonWholeFileWrite(&w);
            }
            // Both bitmaps are unloaded whether or not the save worked.
            FreeImage_Unload(converted);
        }
        FreeImage_Unload(loaded);
    }
    FreeImage_DeInitialise();
    return result;
}

ReportImageResult writeReportImages(HDC reference, HBITMAP page)
{
    if (!page) return REPORT_IMAGE_NO_PICTURE;
    // A folder that cannot be made shows up as a failed BMP write just below.
    CreateDirectoryA(REPORT_IMAGE_FOLDER, NULL);  // an existing folder is fine
    // The JPEG is made only from a BMP written by this call, never from an older one.
    if (!writeReportBitmap(reference, page, REPORT_BMP_PATH)) return REPORT_IMAGE_NO_BMP;
    if (!convertReportImageToJpeg(REPORT_BMP_PATH, REPORT_JPEG_PATH)) return REPORT_IMAGE_NO_JPEG;
    return REPORT_IMAGE_DONE;
}
