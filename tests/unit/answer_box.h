// A message box seam that answers like the operator would: the answer to
// give, and something that happens while the box is open (the 10 ms timer
// runs on behind a box).
#pragma once
#include <windows.h>

#include "test_support.h"

inline int boxAnswer = IDYES;
inline void (*whileBoxOpen)() = nullptr;

inline int WINAPI answerBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    messages.push_back({owner, text, caption, type});
    if (whileBoxOpen) whileBoxOpen();
    return boxAnswer;
}
