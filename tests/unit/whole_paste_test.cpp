// A paste into a number field goes in whole, past the field's length limit,
// by every route the operator has to it; typing keeps the limit.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ui/whole_paste.h"
#include "test_support.h"

namespace {

TEST(WholePaste, APasteIsItsFirstLineWithoutTheBlanksAroundIt)
{
    const struct {
        const char* clipboard;
        const char* pasted;
    } cases[] = {
        {"120", "120"},        {" 45", "45"},        {"45 ", "45"},      {"\t7\t", "7"},
        {"   ", ""},           {"", ""},             {"12\r\n", "12"},   {"12\n34", "12"},
        {" 9 \r\n8", "9"},     {"\r\n12", ""},       {"1 2", "1 2"},     {"-5", "-5"},
        {" 12a ", "12a"},      {"000045", "000045"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.pasted, pastedFieldText(c.clipboard)) << "[" << c.clipboard << "]";
}

// The texts the field reported with EN_CHANGE, as its dialog would read them.
std::vector<std::string> reported;

LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE)
        reported.push_back(wholeWindowText((HWND)lParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

class WholePasteField : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA kind = {};
        kind.lpfnWndProc = parentProc;
        kind.hInstance = GetModuleHandleA(NULL);
        kind.lpszClassName = "WholePasteParent";
        RegisterClassA(&kind);
        parent = CreateWindowExA(0, "WholePasteParent", "", WS_POPUP, 0, 0, 200, 100, NULL, NULL,
                                 GetModuleHandleA(NULL), NULL);
        if (!parent) GTEST_SKIP() << "no display to create windows on";
        reported.clear();
    }

    void TearDown() override
    {
        if (parent) DestroyWindow(parent);
        keysHeld(false, false);
    }

    // A digits-only field of two characters showing text.
    HWND field(const char* text, bool wholePastes, DWORD style = 0, int width = 100)
    {
        HWND edit = CreateWindowExA(0, "EDIT", text, WS_CHILD | ES_NUMBER | style, 0, 0, width, 20,
                                    parent, (HMENU)1, GetModuleHandleA(NULL), NULL);
        SendMessageA(edit, EM_LIMITTEXT, 2, 0);
        if (wholePastes) readPastesWhole(edit);
        reported.clear();
        return edit;
    }

    static void keysHeld(bool shift, bool control)
    {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        keys[VK_CONTROL] = control ? 0x80 : 0;
        SetKeyboardState(keys);
    }

    HWND parent = NULL;
};

TEST_F(WholePasteField, EveryRouteToAPastePastesWhole)
{
    enum Route { MESSAGE, CTRL_V, SHIFT_INSERT, CTRL_SHIFT_INSERT };
    for (Route route : {MESSAGE, CTRL_V, SHIFT_INSERT, CTRL_SHIFT_INSERT}) {
        SCOPED_TRACE(route);
        HWND edit = field("30", true);
        ASSERT_TRUE(putTextOnClipboard("120"));
        SendMessageA(edit, EM_SETSEL, 0, -1);
        if (route == MESSAGE) SendMessageA(edit, WM_PASTE, 0, 0);
        if (route == CTRL_V) SendMessageA(edit, WM_CHAR, 0x16, 0);
        if (route == SHIFT_INSERT || route == CTRL_SHIFT_INSERT) {
            keysHeld(true, route == CTRL_SHIFT_INSERT);
            SendMessageA(edit, WM_KEYDOWN, VK_INSERT, 0);
            keysHeld(false, false);
        }
        EXPECT_EQ("120", wholeWindowText(edit));
        EXPECT_EQ(std::vector<std::string>{"120"}, reported);
        DestroyWindow(edit);
    }
}

// Without it the field cuts the paste to its limit: the fault it mends.
TEST_F(WholePasteField, APlainFieldCutsThePaste)
{
    HWND edit = field("30", false);
    ASSERT_TRUE(putTextOnClipboard("120"));
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ("12", wholeWindowText(edit));
}

// A field without ES_AUTOHSCROLL takes no more text than its width shows
// (the web dialog's day, the board's fields): a paste goes in whole all the same.
TEST_F(WholePasteField, ANarrowFieldTakesThePasteWhole)
{
    HWND edit = field("01", true, ES_RIGHT, 14);
    ASSERT_TRUE(putTextOnClipboard("2024"));
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ("2024", wholeWindowText(edit));
    EXPECT_EQ(std::vector<std::string>{"2024"}, reported);
}

TEST_F(WholePasteField, APasteReplacesTheSelectionAndTypingKeepsTheLimit)
{
    HWND edit = field("30", true);
    ASSERT_TRUE(putTextOnClipboard(" 4 \r\n"));
    SendMessageA(edit, EM_SETSEL, 1, 1);
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ("340", wholeWindowText(edit));

    // Blanks alone paste nothing: over the whole text, an empty field.
    ASSERT_TRUE(putTextOnClipboard("   "));
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ("", wholeWindowText(edit));

    // Typed digits stop at the limit, as before any paste.
    for (char key : {'5', '6', '7'}) SendMessageA(edit, WM_CHAR, (WPARAM)key, 0);
    EXPECT_EQ("56", wholeWindowText(edit));
    EXPECT_EQ(2, (int)SendMessageA(edit, EM_GETLIMITTEXT, 0, 0));

    // A read-only field takes no paste: made so, or locked later (the web
    // dialog's date while publishing).
    HWND shown = field("30", true, ES_READONLY);
    HWND locked = field("30", true);
    SendMessageA(locked, EM_SETREADONLY, TRUE, 0);
    ASSERT_TRUE(putTextOnClipboard("120"));
    for (HWND readOnly : {shown, locked}) {
        SendMessageA(readOnly, EM_SETSEL, 0, -1);
        SendMessageA(readOnly, WM_PASTE, 0, 0);
        SendMessageA(readOnly, WM_CHAR, 0x16, 0);
        EXPECT_EQ("30", wholeWindowText(readOnly));
    }
}

TEST_F(WholePasteField, WholeTextOfALongField)
{
    HWND edit = field("", true);
    const std::string digits(5000, '7');
    SetWindowTextA(edit, digits.c_str());
    EXPECT_EQ(digits, wholeWindowText(edit));
}

}  // namespace
