// Millisecond times: split into parts and written as board text.
#pragma once
#include <cstdint>

struct TimeParts {
    int32_t hours;        // not reduced modulo 24
    int32_t minutes;
    int32_t seconds;
    int32_t milliseconds;
};

// Splits with division toward zero, so every non-zero part of a negative
// count is negative.
void splitMilliseconds(const int32_t* totalMs, int32_t* hours, int32_t* minutes,
                       int32_t* seconds, int32_t* milliseconds);

// Writes "h:mm:ss.mmm", "m:ss.mmm" or "s.mmm" by the leading non-zero unit and
// returns the number of characters written. A negative time gets one leading
// minus sign followed by the magnitude's text.
int formatRaceTime(char* out, int32_t hours, int32_t minutes, int32_t seconds,
                   int32_t milliseconds);

// Clears length bytes; a length below 1 does nothing.
void zeroFill(void* buffer, int32_t length);
