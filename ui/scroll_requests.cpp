/*
 * Maps a scroll request to the new position, stepping one line within [minimum, maximum], jumping
 * to an end for a page, or taking the thumb.
 */
#include "ui/scroll_requests.h"

#include <windows.h>

int32_t scrolledPosition(int32_t request, int32_t thumb, int32_t position, int32_t minimum,
                         int32_t maximum)
{
    switch (request) {
    case SB_LINEUP: return position > minimum ? position - 1 : position;
    case SB_LINEDOWN: return position < maximum ? position + 1 : position;
    case SB_PAGEUP: return minimum;
    case SB_PAGEDOWN: return maximum;
    case SB_THUMBPOSITION: return thumb;
    default: return position;
    }
}
