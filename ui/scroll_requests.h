// Scroll bar requests as the board and the results viewer both answer them.
#pragma once

#include <cstdint>

// The position after a scroll request (SB_LINEUP .. SB_THUMBPOSITION, the
// LEFT/RIGHT codes being the same numbers) with the thumb's position for
// SB_THUMBPOSITION; a page goes to the end of the range; other requests
// (SB_THUMBTRACK among them) keep the position.
int32_t scrolledPosition(int32_t request, int32_t thumb, int32_t position, int32_t minimum,
                         int32_t maximum);
