/*
 * Registers the "benchBoard" window class on first use and creates visible popups that paint a
 * board. The window procedure keeps the BoardPaintInput pointer passed at creation and paints from
 * it at each WM_PAINT. settleBenchWindow pumps the queue so the window is shown before timing
 * starts.
 */
#include "bench_board_window.h"

namespace {

LRESULT CALLBACK boardWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE arrives before any WM_PAINT, so the pointer given to CreateWindowExA is already
    // in GWLP_USERDATA by the first paint.
    if (message == WM_NCCREATE) {
        const CREATESTRUCTA* create = (const CREATESTRUCTA*)lParam;
        SetWindowLongPtrA(window, GWLP_USERDATA, (LONG_PTR)create->lpCreateParams);
    } else if (message == WM_PAINT) {
        paintResultsBoard(window, (const BoardPaintInput*)GetWindowLongPtrA(window, GWLP_USERDATA));
        return 0;
    } else if (message == WM_ERASEBKGND) {
        // Returning nonzero reports the background as erased, so no default erase happens before
        // the board is painted.
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

HWND createBenchBoardWindow(const BoardPaintInput* input, int32_t width, int32_t height)
{
    static bool registered = false;
    HINSTANCE instance = GetModuleHandleA(NULL);
    if (!registered) {
        WNDCLASSA windowClass;
        ZeroMemory(&windowClass, sizeof windowClass);
        windowClass.lpfnWndProc = boardWindowProc;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = "benchBoard";
        // If registration fails, the flag stays false and the next call tries again.
        registered = RegisterClassA(&windowClass) != 0;
    }
    return CreateWindowExA(0, "benchBoard", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, NULL,
                           NULL, instance, (LPVOID)input);
}

void settleBenchWindow()
{
    MSG message;
    // Twenty rounds of dispatching plus a 10 ms sleep add up to roughly the 200 ms the header
    // states.
    for (int i = 0; i < 20; ++i) {
        while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        Sleep(10);
    }
}
