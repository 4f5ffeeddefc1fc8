#include "ui/whole_paste.h"

#include <commctrl.h>

#include <cstring>

namespace {

const UINT_PTR WHOLE_PASTE_ID = 0x5057;  // this subclass among others of the field

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The clipboard's text, or false when it holds none (the paste does nothing).
bool clipboardText(HWND owner, std::string* text)
{
    if (!OpenClipboard(owner)) return false;
    bool found = false;
    if (HANDLE memory = GetClipboardData(CF_TEXT)) {
        if (const char* chars = (const char*)GlobalLock(memory)) {
            // The block may lack its terminating zero: read no further than it.
            const size_t size = GlobalSize(memory);
            text->assign(chars, strnlen(chars, size));
            GlobalUnlock(memory);
            found = true;
        }
    }
    CloseClipboard();
    return found;
}

void pasteWhole(HWND field)
{
    if (GetWindowLongPtrA(field, GWL_STYLE) & ES_READONLY) return;
    std::string clipboard;
    if (!clipboardText(field, &clipboard)) return;
    const std::string pasted = pastedFieldText(clipboard.c_str());
    DWORD start = 0, end = 0;
    SendMessageA(field, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    std::string text = wholeWindowText(field);
    if (end > text.size()) end = (DWORD)text.size();
    if (start > end) start = end;
    if (start == end && pasted.empty()) return;
    text.replace(start, end - start, pasted);
    // The new text set whole: a paste through the field itself would be cut
    // to its length limit, and without ES_AUTOHSCROLL to its width. Setting
    // it reports EN_CHANGE, as a key does, and the field's rule reads it all.
    SetWindowTextA(field, text.c_str());
    // The caret after the pasted text, unless the rule rewrote the field (or
    // a box it opened outlived it).
    if (IsWindow(field) && wholeWindowText(field) == text) {
        const WPARAM caret = start + pasted.size();
        SendMessageA(field, EM_SETSEL, caret, (LPARAM)caret);
    }
}

LRESULT CALLBACK wholePasteProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_PASTE:
        pasteWhole(field);
        return 0;
    case WM_CHAR:
        if (wParam == 0x16) {  // Ctrl+V
            pasteWhole(field);
            return 0;
        }
        break;
    case WM_KEYDOWN:
        // Shift+Insert, with Ctrl or not: the edit itself pastes for both.
        if (wParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0) {
            pasteWhole(field);
            return 0;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(field, wholePasteProc, WHOLE_PASTE_ID);
        break;
    default:
        break;
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

}  // namespace

std::string pastedFieldText(const char* clipboard)
{
    const char* end = clipboard + std::strcspn(clipboard, "\r\n");
    const char* begin = clipboard;
    while (begin < end && isBlank(*begin)) ++begin;
    while (end > begin && isBlank(end[-1])) --end;
    return std::string(begin, end);
}

void readPastesWhole(HWND field)
{
    SetWindowSubclass(field, wholePasteProc, WHOLE_PASTE_ID, 0);
}

std::string wholeWindowText(HWND window)
{
    const int length = GetWindowTextLengthA(window);
    std::string text((size_t)(length > 0 ? length : 0) + 1, '\0');
    const int read = GetWindowTextA(window, &text[0], (int)text.size());
    text.resize(read > 0 ? (size_t)read : 0);
    return text;
}
