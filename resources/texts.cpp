#include "texts.h"

// Only this build's column ends up in the program.
static const char* const textTable[TEXT_COUNT] = {
#define TX(id, fr, es, en) BY_LANG(fr, es, en),
#include "texts.def"
#undef TX
};

const char* tx(TextId id)
{
    if (id < 0 || id >= TEXT_COUNT) return "";
    return textTable[id];
}
