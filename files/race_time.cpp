#include "race_time.h"

#include <cstdio>
#include <cstring>

void splitMilliseconds(const int32_t* totalMs, int32_t* hours, int32_t* minutes,
                       int32_t* seconds, int32_t* milliseconds)
{
    const int32_t total = *totalMs;
    *hours = total / 3600000;
    *minutes = (total - *hours * 3600000) / 60000;
    *seconds = (total - *hours * 3600000 - *minutes * 60000) / 1000;
    *milliseconds = total - *hours * 3600000 - *minutes * 60000 - *seconds * 1000;
}

int formatRaceTime(char* out, int32_t hours, int32_t minutes, int32_t seconds,
                   int32_t milliseconds)
{
    // Parts of a negative time are all negative (or zero); print the sign once
    // and then the magnitudes, so -1500 ms reads "-1.500" rather than "-1.-500".
    const bool negative = hours < 0 || minutes < 0 || seconds < 0 || milliseconds < 0;
    const char* sign = negative ? "-" : "";
    auto magnitude = [](int32_t v) -> long long { return v < 0 ? -(long long)v : v; };
    const long long h = magnitude(hours), m = magnitude(minutes), s = magnitude(seconds),
                    ms = magnitude(milliseconds);
    // The buffers that receive the text are at least 20 characters wide.
    if (hours != 0) return std::sprintf(out, "%s%lld:%02lld:%02lld.%03lld", sign, h, m, s, ms);
    if (minutes != 0) return std::sprintf(out, "%s%lld:%02lld.%03lld", sign, m, s, ms);
    return std::sprintf(out, "%s%lld.%03lld", sign, s, ms);
}

void zeroFill(void* buffer, int32_t length)
{
    if (length < 1) return;
    std::memset(buffer, 0, (size_t)length);
}
