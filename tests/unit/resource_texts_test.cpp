// The resource scripts and the code take their texts from the same table; both
// must reach the program as the same Windows-1252 bytes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "resources/texts.h"

namespace {

// Reads a name-or-ordinal field of a dialog template and steps past it.
std::wstring readSzOrOrd(const WORD*& p)
{
    std::wstring text;
    if (*p == 0xFFFF) {
        p += 2;
        return text;
    }
    while (*p) text += (wchar_t)*p++;
    ++p;
    return text;
}

std::string toAnsi(const std::wstring& text)
{
    char out[256] = "";
    WideCharToMultiByte(1252, 0, text.c_str(), -1, out, sizeof out, NULL, NULL);
    return out;
}

TEST(ResourceTexts, DialogCaptionAndControlTextAreWindows1252)
{
    HRSRC found = FindResourceA(NULL, MAKEINTRESOURCEA(900), (LPCSTR)RT_DIALOG);
    ASSERT_NE(nullptr, found);
    const BYTE* base = (const BYTE*)LockResource(LoadResource(NULL, found));
    ASSERT_NE(nullptr, base);

    const DLGTEMPLATE* dialog = (const DLGTEMPLATE*)base;
    ASSERT_EQ(1, dialog->cdit);
    const WORD* p = (const WORD*)(base + 18);  // after the fixed header
    readSzOrOrd(p);                             // menu
    readSzOrOrd(p);                             // class
    const std::string caption = toAnsi(readSzOrOrd(p));
    EXPECT_EQ(std::string(tx(TXT_MENU_SETTINGS)), caption);

    // The first item sits on a DWORD boundary after the caption.
    p = (const WORD*)(((UINT_PTR)p + 3) & ~(UINT_PTR)3);
    p += 9;           // DLGITEMTEMPLATE: style, ex style, x, y, cx, cy, id
    readSzOrOrd(p);   // class (static, by ordinal)
    EXPECT_EQ(std::string(tx(TXT_MENU_DETAILED_RESULTS)), toAnsi(readSzOrOrd(p)));

    // "Réglages": the é must be the single byte 0xE9.
    if (BY_LANG(true, false, false)) {
        EXPECT_EQ('\xE9', caption[1]);
    }
}

}  // namespace
