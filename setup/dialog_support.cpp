#include "setup/dialog_support.h"

#include <cstring>

#include "files/race_time.h"

int32_t findExactComboEntry(HWND combo, const char* text)
{
    const int32_t count = (int32_t)SendMessageA(combo, CB_GETCOUNT, 0, 0);
    char entry[256];
    for (int32_t i = 0; i < count; ++i) {
        if (SendMessageA(combo, CB_GETLBTEXTLEN, (WPARAM)i, 0) >= (LRESULT)sizeof entry) continue;
        zeroFill(entry, (int32_t)sizeof entry);
        SendMessageA(combo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)entry);
        if (std::strcmp(entry, text) == 0) return i;
    }
    return -1;
}
