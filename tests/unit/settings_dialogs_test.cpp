// The display, sound and decoder interface dialogs from their templates with
// their real procedures: where their controls sit, and what reaches the
// files when controls are used. Real dialogs need a display: the unit run
// has one (a virtual screen when there is none), and a skip fails it. File
// choosers, colour and font choosers and the
// nested custom sounds dialog are the end-to-end tests' part.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "decoder/interface_settings.h"
#include "files/display_settings.h"
#include "files/sound_settings.h"
#include "race/race_state.h"
#include "resources/texts.h"
#include "setup/decoder_trial.h"
#include "setup/display_editor.h"
#include "setup/settings_dialog_ids.h"
#include "setup/settings_dialogs.h"
#include "ui/sound_player.h"
#include "test_support.h"

namespace {

// Returns FALSE for every message, so the dialog shows its template's controls exactly where the
// template places them, with no setup.
INT_PTR CALLBACK inertDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Which icon the error boxes carry depends on the language: none for the first, MB_ICONERROR for
// the others.
const UINT ERROR_ICON = BY_LANG(0u, (UINT)MB_ICONERROR, (UINT)MB_ICONERROR);

// Splits on CRLF; a last piece without CRLF is kept, but a final CRLF adds no empty line, so
// "a\r\nb" and "a\r\nb\r\n" both give {"a", "b"}.
std::vector<std::string> lines(const std::string& bytes)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end = bytes.find("\r\n"); end != std::string::npos;
         end = bytes.find("\r\n", start)) {
        out.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    if (start < bytes.size()) out.push_back(bytes.substr(start));
    return out;
}

// At most 511 chars; the buffer starts empty, so a read that copies nothing gives "".
std::string text(HWND dialog, int id)
{
    char buffer[512] = "";
    GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
    return buffer;
}

struct PlayedSound {
    std::string path;
    DWORD flags;
};
// Each request the dialogs make to play a sound, in order; SetUp clears it since it is global.
std::vector<PlayedSound> played;
// Installed by SetUp through setSoundPlayer: records the path, empty for null, with its flags, and
// returns TRUE.
BOOL WINAPI recordSound(LPCSTR path, HMODULE, DWORD flags)
{
    played.push_back({path ? path : "", flags});
    return TRUE;
}

class SettingsDialogs : public TempFolderTest {
protected:
    // Asks TempFolderTest for a Private subfolder before its SetUp runs.
    SettingsDialogs() { withSubfolder("Private"); }

    void SetUp() override
    {
        TempFolderTest::SetUp();
        // A throwaway popup window checks for a display; without one each test skips here.
        HWND probe = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL,
                                     GetModuleHandleA(NULL), NULL);
        if (!probe) GTEST_SKIP() << "no display to create dialogs on";
        DestroyWindow(probe);
        played.clear();
        setSoundPlayer(recordSound);
    }

    void TearDown() override
    {
        // Destroys each dialog still alive, including those a refused Ok kept open; an ended
        // dialog is only hidden, so IsWindow is still true for it.
        for (HWND dialog : dialogs)
            if (IsWindow(dialog)) DestroyWindow(dialog);
        // Unhooks the recorder before the next test.
        setSoundPlayer(NULL);
        TempFolderTest::TearDown();
    }

    // The dialog shown without taking the focus; EndDialog hides it again.
    HWND open(const char* name, DLGPROC procedure, LPARAM parameter = 0)
    {
        // Modeless and without owner; parameter reaches the procedure at initialisation, which the
        // interface tests use for a context. EXPECT rather than ASSERT, so the caller's own check
        // stops the test.
        HWND dialog = CreateDialogParamA(GetModuleHandleA(NULL), name, NULL, procedure, parameter);
        EXPECT_NE(nullptr, dialog) << name;
        if (!dialog) return NULL;
        dialogs.push_back(dialog);
        ShowWindow(dialog, SW_SHOWNOACTIVATE);
        return dialog;
    }

    // Hidden means ended, as EndDialog leaves a modeless dialog.
    static bool ended(HWND dialog) { return !IsWindowVisible(dialog); }

    // Sent as the control itself would send it, with its handle in lParam; an id the dialog lacks
    // gives a null handle.
    static void command(HWND dialog, int id, WORD notification = BN_CLICKED)
    {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, notification),
                     (LPARAM)GetDlgItem(dialog, id));
    }

    // What a click on an auto button does: its new state, then the notification.
    static void click(HWND dialog, int id, bool check)
    {
        SendDlgItemMessageA(dialog, id, BM_SETCHECK, check ? BST_CHECKED : BST_UNCHECKED, 0);
        command(dialog, id);
    }

    static void selectEntry(HWND dialog, int list, int entry)
    {
        // CB_SETCURSEL sends no notification, so CBN_SELCHANGE is sent by hand.
        SendDlgItemMessageA(dialog, list, CB_SETCURSEL, (WPARAM)entry, 0);
        command(dialog, list, CBN_SELCHANGE);
    }

    // Keys typed into an edit field, as the keyboard sends them.
    static void type(HWND dialog, int id, const char* keys)
    {
        // Each WM_CHAR passes through the edit control's own key filter and length limit, which
        // SetDlgItemText would bypass.
        for (const char* k = keys; *k; ++k) SendDlgItemMessageA(dialog, id, WM_CHAR, (WPARAM)*k, 0);
    }

    // A text pasted over the field's whole text, as Ctrl+V after selecting it.
    static void paste(HWND dialog, int id, const char* pasted)
    {
        ASSERT_TRUE(putTextOnClipboard(pasted));
        SendDlgItemMessageA(dialog, id, EM_SETSEL, 0, -1);
        SendDlgItemMessageA(dialog, id, WM_PASTE, 0, 0);
    }

    std::vector<HWND> dialogs;
};

// ---- templates ----

// A child's rectangle in its dialog's client pixels.
RECT childRect(HWND dialog, HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    // Both corners are mapped from screen to dialog client coordinates.
    MapWindowPoints(NULL, dialog, (POINT*)&r, 2);
    return r;
}

bool isGroupBox(HWND child)
{
    // Class names compare case-insensitively, so "BUTTON" matches as well.
    char className[16] = "";
    GetClassNameA(child, className, sizeof className);
    return lstrcmpiA(className, "Button") == 0 &&
           (GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// Every painted area lies in the client area and only group boxes, which let
// the mouse through, lie over it.
void expectFreeAreas(HWND dialog, const std::vector<RECT>& areas)
{
    RECT client;
    GetClientRect(dialog, &client);
    for (const RECT& area : areas) {
        SCOPED_TRACE(testing::Message() << "area " << area.left << "," << area.top);
        // One pixel larger on each side, so a control merely touching an area counts as over it;
        // only the right and bottom edges are checked against the client area.
        RECT framed = {area.left - 1, area.top - 1, area.right + 1, area.bottom + 1};
        EXPECT_LE(framed.right, client.right);
        EXPECT_LE(framed.bottom, client.bottom);
        // Walks every direct child of the dialog in z order.
        for (HWND child = GetWindow(dialog, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (isGroupBox(child)) continue;
            RECT r = childRect(dialog, child), overlap;
            EXPECT_FALSE(IntersectRect(&overlap, &r, &framed)) << "control " << GetDlgCtrlID(child);
        }
    }
}

TEST_F(SettingsDialogs, PreviewAndLampAreasAreFreeOfControls)
{
    // With inertDialogProc the controls stay where the template puts them.
    HWND display = open(DISPLAY_DIALOG, inertDialogProc);
    ASSERT_NE(nullptr, display);
    std::vector<RECT> boxes = {DISPLAY_LOGO_BOX};
    // The logo box and the colour and font boxes at these indices must be clear of controls; other
    // indices are not checked.
    for (int k : {0, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}) boxes.push_back(DISPLAY_COLOR_BOXES[k]);
    for (int j : {0, 2, 3}) boxes.push_back(DISPLAY_FONT_BOXES[j]);
    expectFreeAreas(display, boxes);

    HWND interface = open(INTERFACE_DIALOG, inertDialogProc);
    ASSERT_NE(nullptr, interface);
    // The lamp's area, in dialog client pixels.
    expectFreeAreas(interface, {RECT{280, 370, 320, 410}});
    // The lamp sits beside the test button, in the port's group.
    const RECT test = childRect(interface, GetDlgItem(interface, IDC_INTERFACE_TEST));
    // The test button ends left of the lamp and overlaps it vertically, so the two sit side by
    // side.
    EXPECT_LT(test.right, 280);
    EXPECT_LT(test.top, 410);
    EXPECT_GT(test.bottom, 370);
}

// ---- display settings ----

// A settings file whose values all differ; column k is 100 + 10 k wide.
std::string writeLook()
{
    // Zeroed, then given distinct values: style 1, one font face differing from the others,
    // distinct font colours, colours and grey custom colours, and a logo path.
    static DisplaySettings s;
    std::memset(&s, 0, sizeof s);
    s.style = 1;
    // Column k is 80 + 10 k wide: column 4 is 120 and column 10 is 180.
    for (int k = 0; k < DISPLAY_COLUMN_COUNT; ++k) s.columnWidths[k] = 80 + 10 * k;
    for (int e = 0; e < DISPLAY_FONT_COUNT; ++e) {
        std::strcpy(s.fonts[e].face, e == 2 ? "Arial Black" : "Arial");
        s.fonts[e].height = -14 - e;
        s.fonts[e].weight = 700;
        s.fontColors[e] = 0x102030 + e;
    }
    // Multiples of 0x203040 masked to 24 bits, so each colour differs.
    for (int k = 0; k < DISPLAY_COLOR_COUNT; ++k) s.colors[k] = 0x203040 * (k + 1) & 0xFFFFFF;
    std::strcpy(s.logoPath, "C:\\logos\\club.bmp");
    COLORREF custom[DISPLAY_CUSTOM_COLOR_COUNT];
    for (int i = 0; i < DISPLAY_CUSTOM_COLOR_COUNT; ++i) custom[i] = RGB(i, i, i);
    EXPECT_EQ(1, writeDisplaySettings(DISPLAY_SETTINGS_FILE, s, custom));
    // The bytes as written, for comparing after the dialog closes.
    return readBytes(DISPLAY_SETTINGS_FILE);
}

TEST_F(SettingsDialogs, DisplayWidthStepWritesOnlyThatWidth)
{
    const std::string before = writeLook();
    HWND dialog = open(DISPLAY_DIALOG, displaySettingsDialogProc);
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(messages.empty());
    // Style 1 shows as the relief box checked.
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, IDC_DISPLAY_RELIEF));
    ASSERT_EQ(DISPLAY_COLUMN_COUNT,
              SendDlgItemMessageA(dialog, IDC_DISPLAY_COLUMN, CB_GETCOUNT, 0, 0));

    // Notifications of the fields under their own ids close nothing.
    command(dialog, IDC_DISPLAY_COLUMN, CBN_DROPDOWN);
    command(dialog, IDC_DISPLAY_COLUMN, CBN_SETFOCUS);
    command(dialog, IDC_DISPLAY_WIDTH, EN_SETFOCUS);
    command(dialog, IDC_DISPLAY_WIDTH, EN_UPDATE);
    ASSERT_FALSE(ended(dialog));

    // Column 4 holds 80 + 10 x 4 = 120.
    selectEntry(dialog, IDC_DISPLAY_COLUMN, 4);
    EXPECT_EQ("120", text(dialog, IDC_DISPLAY_WIDTH));
    // Each WIDER adds 1: 120 becomes 121.
    command(dialog, IDC_DISPLAY_WIDER);
    EXPECT_EQ("121", text(dialog, IDC_DISPLAY_WIDTH));
    command(dialog, IDOK);
    EXPECT_TRUE(ended(dialog));

    std::vector<std::string> expected = lines(before);
    // The widths line, index 10 of the file's lines, tab-ended; only column 4 changes, from 120 to
    // 121, and every other line stays as written.
    expected[10] = "80\t90\t100\t110\t121\t130\t140\t150\t160\t170\t180\t";
    EXPECT_EQ(expected, lines(readBytes(DISPLAY_SETTINGS_FILE)));
}

TEST_F(SettingsDialogs, DisplayEchapWritesNothingAndKeepsTheColumn)
{
    const std::string before = writeLook();
    HWND dialog = open(DISPLAY_DIALOG, displaySettingsDialogProc);
    ASSERT_NE(nullptr, dialog);
    selectEntry(dialog, IDC_DISPLAY_COLUMN, 4);
    // Changes of several kinds before Echap: a narrower width, the gradient box and a right double
    // click at (400, 140).
    command(dialog, IDC_DISPLAY_NARROWER);
    click(dialog, IDC_DISPLAY_GRADIENT, true);
    SendMessageA(dialog, WM_RBUTTONDBLCLK, 0, MAKELPARAM(400, 140));
    command(dialog, IDCANCEL);
    EXPECT_TRUE(ended(dialog));
    EXPECT_EQ(before, readBytes(DISPLAY_SETTINGS_FILE));

    // The next opening reads the file again and shows the same column.
    dialog = open(DISPLAY_DIALOG, displaySettingsDialogProc);
    ASSERT_NE(nullptr, dialog);
    // The column chosen before Echap is still selected, while its width is read again from the
    // file: 120, not the narrowed value.
    EXPECT_EQ(4, SendDlgItemMessageA(dialog, IDC_DISPLAY_COLUMN, CB_GETCURSEL, 0, 0));
    EXPECT_EQ("120", text(dialog, IDC_DISPLAY_WIDTH));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, IDC_DISPLAY_RELIEF));
    // An id the dialog does not know closes it as Echap does.
    command(dialog, 4321);
    EXPECT_TRUE(ended(dialog));
    EXPECT_EQ(before, readBytes(DISPLAY_SETTINGS_FILE));
}

TEST_F(SettingsDialogs, DisplayWidthFieldLimits)
{
    writeLook();
    HWND dialog = open(DISPLAY_DIALOG, displaySettingsDialogProc);
    ASSERT_NE(nullptr, dialog);
    // Column 2 holds 100; selecting all makes the typed keys replace it.
    selectEntry(dialog, IDC_DISPLAY_COLUMN, 2);
    SendDlgItemMessageA(dialog, IDC_DISPLAY_WIDTH, EM_SETSEL, 0, -1);
    type(dialog, IDC_DISPLAY_WIDTH, "9987");  // the fourth digit is refused
    EXPECT_EQ("998", text(dialog, IDC_DISPLAY_WIDTH));
    // 998 + 1 = 999, and the second WIDER stays at 999.
    command(dialog, IDC_DISPLAY_WIDER);
    command(dialog, IDC_DISPLAY_WIDER);
    EXPECT_EQ("999", text(dialog, IDC_DISPLAY_WIDTH));
    // displayDialog holds the dialog's working settings, updated as the field changes and before
    // any Ok.
    EXPECT_EQ(999, displayDialog.settings.columnWidths[2]);
    SetDlgItemTextA(dialog, IDC_DISPLAY_WIDTH, "");  // an empty field is 0
    EXPECT_EQ(0, displayDialog.settings.columnWidths[2]);
    // Narrowing stops at 0.
    command(dialog, IDC_DISPLAY_NARROWER);
    EXPECT_EQ(0, displayDialog.settings.columnWidths[2]);
    command(dialog, IDOK);
    // Ok writes the working widths: column 2 as 0, the others unchanged.
    EXPECT_EQ("80\t90\t0\t110\t120\t130\t140\t150\t160\t170\t180\t",
              lines(readBytes(DISPLAY_SETTINGS_FILE))[10]);
}

// The digits-only style stops keys, not a paste: a pasted sign is refused
// with a box naming the field and its column, the width kept; pasted blanks
// empty the field; a paste longer than the field is read whole, capped at 999
// (not cut to its first three digits), and typing after it keeps the limit.
TEST_F(SettingsDialogs, DisplayWidthRefusesAPastedSign)
{
    writeLook();
    HWND dialog = open(DISPLAY_DIALOG, displaySettingsDialogProc);
    ASSERT_NE(nullptr, dialog);
    // Column 1 holds 90, the value the box says is kept.
    selectEntry(dialog, IDC_DISPLAY_COLUMN, 1);
    paste(dialog, IDC_DISPLAY_WIDTH, "-5");
    EXPECT_EQ("90", text(dialog, IDC_DISPLAY_WIDTH));
    EXPECT_EQ(90, displayDialog.settings.columnWidths[1]);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(BY_LANG("Erreur: Largeur (Nom pilote)\nSeuls des chiffres sont accept\xE9s: la "
                      "valeur 90 est gard\xE9" "e",
                      "Error: Ancho (Piloto)\nOnly digits are accepted: the value 90 is kept",
                      "Error: Width (Pilot)\nOnly digits are accepted: the value 90 is kept"),
              messages[0].text);
    EXPECT_EQ(tx(TXT_ERROR_CAPTION), messages[0].caption);
    // Each box is owned by the dialog, and its type is MB_OK plus the language's error icon.
    EXPECT_EQ(MB_OK | ERROR_ICON, messages[0].type);
    EXPECT_EQ(dialog, messages[0].owner);

    paste(dialog, IDC_DISPLAY_WIDTH, "   ");
    EXPECT_EQ("", text(dialog, IDC_DISPLAY_WIDTH));
    EXPECT_EQ(0, displayDialog.settings.columnWidths[1]);
    selectEntry(dialog, IDC_DISPLAY_COLUMN, 2);
    paste(dialog, IDC_DISPLAY_WIDTH, "1234");
    EXPECT_EQ("999", text(dialog, IDC_DISPLAY_WIDTH));
    type(dialog, IDC_DISPLAY_WIDTH, "5");  // the field is full
    EXPECT_EQ("999", text(dialog, IDC_DISPLAY_WIDTH));
    selectEntry(dialog, IDC_DISPLAY_COLUMN, 3);
    // Surrounding blanks and leading zeros are dropped: " 0045 " becomes 45.
    paste(dialog, IDC_DISPLAY_WIDTH, " 0045 ");
    EXPECT_EQ("45", text(dialog, IDC_DISPLAY_WIDTH));
    // Only the pasted sign raised a box; the blanks, the overlong paste and this one raise none.
    EXPECT_EQ(1u, messages.size());
    command(dialog, IDOK);
    // Column 1 emptied to 0, column 2 capped at 999, column 3 set to 45, the rest as written.
    EXPECT_EQ("80\t0\t999\t45\t120\t130\t140\t150\t160\t170\t180\t",
              lines(readBytes(DISPLAY_SETTINGS_FILE))[10]);
}

TEST_F(SettingsDialogs, DisplayRightDoubleClickOnTheLogoClearsIt)
{
    writeLook();
    HWND dialog = open(DISPLAY_DIALOG, displaySettingsDialogProc);
    ASSERT_NE(nullptr, dialog);
    // (300, 140) is beside the logo, so the path stays.
    SendMessageA(dialog, WM_RBUTTONDBLCLK, 0, MAKELPARAM(300, 140));  // beside it: nothing
    EXPECT_STREQ("C:\\logos\\club.bmp", displayDialog.settings.logoPath);
    // (546, 164) is on the logo, so the working path is cleared before Ok.
    SendMessageA(dialog, WM_RBUTTONDBLCLK, 0, MAKELPARAM(546, 164));
    command(dialog, IDOK);
    // The logo path line is now empty before its tab.
    EXPECT_EQ("\t", lines(readBytes(DISPLAY_SETTINGS_FILE))[1]);
}

TEST_F(SettingsDialogs, DisplayWithoutItsFileSaysSo)
{
    // No settings file: one error box, owned by the dialog.
    HWND dialog = open(DISPLAY_DIALOG, displaySettingsDialogProc);
    ASSERT_NE(nullptr, dialog);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_DISPLAY_SETTINGS), messages[0].text);
    EXPECT_EQ(tx(TXT_ERROR_CAPTION), messages[0].caption);
    EXPECT_EQ(MB_OK | ERROR_ICON, messages[0].type);
    EXPECT_EQ(dialog, messages[0].owner);
    command(dialog, IDCANCEL);
    // Echap writes nothing, so the file still reads as empty.
    EXPECT_EQ("", readBytes(DISPLAY_SETTINGS_FILE));
}

// ---- sound options ----

const char* const FRENCH_ALL_ON[8] = {"SONLANGUEFrancais", "SONDECOMPTEoui",     "SONDEPARToui",
                                      "SONPASSAGEoui",     "SONMEILLEURTOURoui", "SONHORLOGEoui",
                                      "SONFINCOURSEoui",   "SONFINVOITUREoui"};

// One CRLF-ended keyword per line, in the order language, countdown, start, passing, best lap,
// clock, end of race, bike finish.
void writeOptionsFile(const char* const keywords[8])
{
    std::string bytes;
    for (int i = 0; i < 8; ++i) bytes += std::string(keywords[i]) + "\r\n";
    writeBytes(SOUND_OPTIONS_FILE, bytes);
}

TEST_F(SettingsDialogs, SoundControlsWriteTheirOwnLine)
{
    struct Case {
        int control;
        bool check;
        int line;
        const char* keyword;
    };
    // Each case changes one control from the all-on French file and expects only its own line to
    // change: two language radios, then each box cleared.
    const Case cases[] = {
        {IDC_SOUND_ENGLISH, true, 0, "SONLANGUEAnglais"},
        {IDC_SOUND_CUSTOM, true, 0, "SONLANGUEPersonn."},
        {IDC_SOUND_COUNTDOWN, false, 1, "SONDECOMPTEnon"},
        {IDC_SOUND_START, false, 2, "SONDEPARTnon"},
        {IDC_SOUND_PASSING, false, 3, "SONPASSAGEnon"},
        {IDC_SOUND_BEST_LAP, false, 4, "SONMEILLEURTOURnon"},
        {IDC_SOUND_RACE_CLOCK, false, 5, "SONHORLOGEnon"},
        {IDC_SOUND_END_OF_RACE, false, 6, "SONFINCOURSEnon"},
        {IDC_SOUND_BIKE_FINISH, false, 7, "SONFINVOITUREnon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        // A fresh file for each case, since the previous Ok rewrote it.
        writeOptionsFile(FRENCH_ALL_ON);
        HWND dialog = open(SOUND_OPTIONS_DIALOG, soundOptionsDialogProc);
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, IDC_SOUND_FRENCH));
        // Relies on the box ids from countdown to bike finish being consecutive.
        for (int id = IDC_SOUND_COUNTDOWN; id <= IDC_SOUND_BIKE_FINISH; ++id)
            EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, id)) << id;
        if (c.line == 0) {
            // Radios are set by hand with CheckRadioButton, then notified as a click would.
            CheckRadioButton(dialog, IDC_SOUND_ENGLISH, IDC_SOUND_CUSTOM, c.control);
            command(dialog, c.control);
        } else {
            click(dialog, c.control, c.check);
        }
        command(dialog, IDOK);
        EXPECT_TRUE(ended(dialog));
        std::vector<std::string> expected(FRENCH_ALL_ON, FRENCH_ALL_ON + 8);
        expected[c.line] = c.keyword;
        EXPECT_EQ(expected, lines(readBytes(SOUND_OPTIONS_FILE)));
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(SettingsDialogs, SoundBoxUncheckedAndCheckedAgainKeepsOui)
{
    writeOptionsFile(FRENCH_ALL_ON);
    HWND dialog = open(SOUND_OPTIONS_DIALOG, soundOptionsDialogProc);
    ASSERT_NE(nullptr, dialog);
    // Unchecking then checking again must give back "oui", not keep "non".
    click(dialog, IDC_SOUND_PASSING, false);
    click(dialog, IDC_SOUND_PASSING, true);
    command(dialog, IDOK);
    EXPECT_EQ(std::vector<std::string>(FRENCH_ALL_ON, FRENCH_ALL_ON + 8),
              lines(readBytes(SOUND_OPTIONS_FILE)));
}

TEST_F(SettingsDialogs, SoundOptionsWithoutTheirFileWriteWhatIsShown)
{
    // Without the file the dialog shows the custom language and every box cleared, and Ok writes
    // that state with the one box checked here.
    HWND dialog = open(SOUND_OPTIONS_DIALOG, soundOptionsDialogProc);
    ASSERT_NE(nullptr, dialog);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_SOUND_SETTINGS), messages[0].text);
    EXPECT_EQ(MB_OK | ERROR_ICON, messages[0].type);
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, IDC_SOUND_CUSTOM));
    for (int id = IDC_SOUND_COUNTDOWN; id <= IDC_SOUND_BIKE_FINISH; ++id)
        EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(dialog, id)) << id;
    click(dialog, IDC_SOUND_START, true);
    command(dialog, IDOK);
    const std::vector<std::string> expected = {
        "SONLANGUEPersonn.",  "SONDECOMPTEnon", "SONDEPARToui",    "SONPASSAGEnon",
        "SONMEILLEURTOURnon", "SONHORLOGEnon",  "SONFINCOURSEnon", "SONFINVOITUREnon"};
    EXPECT_EQ(expected, lines(readBytes(SOUND_OPTIONS_FILE)));

    // The file reads back as it was shown.
    SoundOptions read;
    std::memset(&read, 0, sizeof read);
    // readSoundOptions returns 1 and keeps each whole keyword line in its field.
    ASSERT_EQ(1, readSoundOptions(&read));
    EXPECT_STREQ("SONLANGUEPersonn.", read.language);
    EXPECT_STREQ("SONDEPARToui", read.startSignal);
    EXPECT_STREQ("SONFINVOITUREnon", read.bikeFinishVoice);
}

TEST_F(SettingsDialogs, SoundOptionsEchapWritesNothing)
{
    writeOptionsFile(FRENCH_ALL_ON);
    const std::string before = readBytes(SOUND_OPTIONS_FILE);
    HWND dialog = open(SOUND_OPTIONS_DIALOG, soundOptionsDialogProc);
    ASSERT_NE(nullptr, dialog);
    click(dialog, IDC_SOUND_BEST_LAP, false);
    // WM_CLOSE ends the dialog as Echap does, writing nothing.
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(ended(dialog));
    EXPECT_EQ(before, readBytes(SOUND_OPTIONS_FILE));
}

// ---- custom sounds ----

void writeCustomFile()
{
    // CUSTOM_SOUND_COUNT lines; entry i names s<i>.wav, except entry 40, left empty.
    std::string bytes;
    for (int i = 0; i < CUSTOM_SOUND_COUNT; ++i)
        bytes += (i == 40 ? std::string() : "C:\\sons\\s" + std::to_string(i) + ".wav") + "\r\n";
    writeBytes(CUSTOM_SOUNDS_FILE, bytes);
}

TEST_F(SettingsDialogs, CustomSoundListsShowAndPlayTheirOwnEntry)
{
    writeCustomFile();
    const std::string before = readBytes(CUSTOM_SOUNDS_FILE);
    HWND dialog = open(CUSTOM_SOUNDS_DIALOG, customSoundsDialogProc);
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(messages.empty());
    // The end list holds 22 entries from file entry 4: its first shows s4 and its entry 21 shows
    // s25 (4 + 21).
    EXPECT_EQ(22, SendDlgItemMessageA(dialog, IDC_CUSTOM_END_LIST, CB_GETCOUNT, 0, 0));
    EXPECT_EQ("C:\\sons\\s4.wav", text(dialog, IDC_CUSTOM_END_LIST + 1));

    selectEntry(dialog, IDC_CUSTOM_END_LIST, 21);
    EXPECT_EQ("C:\\sons\\s25.wav", text(dialog, IDC_CUSTOM_END_LIST + 1));
    // Each list is followed by its path field (id + 1) and play button (id + 3); countdown entry
    // 12 plays s38, so that list starts at file entry 26, and scan entry 2 plays s45.
    selectEntry(dialog, IDC_CUSTOM_COUNTDOWN_LIST, 12);
    command(dialog, IDC_CUSTOM_COUNTDOWN_LIST + 3);
    selectEntry(dialog, IDC_CUSTOM_SCAN_LIST, 2);
    command(dialog, IDC_CUSTOM_SCAN_LIST + 3);
    // An entry without a file plays nothing.
    selectEntry(dialog, IDC_CUSTOM_CLOCK_LIST, 1);
    EXPECT_EQ("", text(dialog, IDC_CUSTOM_CLOCK_LIST + 1));
    // The clock entry shows an empty path, so its play button adds nothing to played.
    command(dialog, IDC_CUSTOM_CLOCK_LIST + 3);
    ASSERT_EQ(2u, played.size());
    EXPECT_EQ("C:\\sons\\s38.wav", played[0].path);
    // Played from the file and asynchronously.
    EXPECT_EQ((DWORD)(SND_FILENAME | SND_ASYNC), played[0].flags);
    EXPECT_EQ("C:\\sons\\s45.wav", played[1].path);

    // Other notifications of the lists and fields close nothing.
    command(dialog, IDC_CUSTOM_RACE_LIST, CBN_DROPDOWN);
    command(dialog, IDC_CUSTOM_RACE_LIST + 1, EN_SETFOCUS);
    ASSERT_FALSE(ended(dialog));
    command(dialog, IDOK);
    EXPECT_TRUE(ended(dialog));
    // Selecting and playing edit nothing, so Ok writes the same bytes.
    EXPECT_EQ(before, readBytes(CUSTOM_SOUNDS_FILE));

    // The next opening shows the first entry of every list.
    dialog = open(CUSTOM_SOUNDS_DIALOG, customSoundsDialogProc);
    ASSERT_NE(nullptr, dialog);
    // Selections are not kept between openings: each list starts at its first entry, the countdown
    // one on s26.
    EXPECT_EQ(0, SendDlgItemMessageA(dialog, IDC_CUSTOM_END_LIST, CB_GETCURSEL, 0, 0));
    EXPECT_EQ("C:\\sons\\s26.wav", text(dialog, IDC_CUSTOM_COUNTDOWN_LIST + 1));
    command(dialog, IDCANCEL);
}

TEST_F(SettingsDialogs, CustomSoundsWithoutTheirFile)
{
    HWND dialog = open(CUSTOM_SOUNDS_DIALOG, customSoundsDialogProc);
    ASSERT_NE(nullptr, dialog);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_CUSTOM_SOUNDS), messages[0].text);
    EXPECT_EQ(MB_OK | ERROR_ICON, messages[0].type);
    command(dialog, IDOK);
    // Ok after a missing file writes CUSTOM_SOUND_COUNT empty lines.
    std::string empty;
    for (int i = 0; i < CUSTOM_SOUND_COUNT; ++i) empty += "\r\n";
    EXPECT_EQ(empty, readBytes(CUSTOM_SOUNDS_FILE));
}

// ---- a settings file another program held while its dialog opened ----

// The dialog cannot show the file's settings, and its Ok must not write what
// it shows over them: it says so and stays, for Echap. A missing file is no
// such file (the dialogs above write it).
TEST_F(SettingsDialogs, OkDoesNotWriteOverSettingsTheDialogCouldNotRead)
{
    DisplaySettings look;
    std::memset(&look, 0, sizeof look);
    look.style = 1;
    std::strcpy(look.fonts[0].face, "Verdana");
    COLORREF colors[DISPLAY_CUSTOM_COLOR_COUNT] = {};
    ASSERT_EQ(1, writeDisplaySettings(DISPLAY_SETTINGS_FILE, look, colors));
    writeOptionsFile(FRENCH_ALL_ON);
    writeCustomFile();

    struct Case {
        const char* dialog;
        DLGPROC procedure;
        const char* file;
    };
    const Case cases[] = {
        {DISPLAY_DIALOG, displaySettingsDialogProc, DISPLAY_SETTINGS_FILE},
        {SOUND_OPTIONS_DIALOG, soundOptionsDialogProc, SOUND_OPTIONS_FILE},
        {CUSTOM_SOUNDS_DIALOG, customSoundsDialogProc, CUSTOM_SOUNDS_FILE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        const std::string before = readBytes(c.file);
        // Cleared for each case, so the indexes below count from this dialog's boxes.
        messages.clear();
        // Held open by another handle that shares only reading while the dialog opens.
        HeldFile holder(c.file, FILE_SHARE_READ);
        ASSERT_TRUE(holder.held());
        HWND dialog = open(c.dialog, c.procedure);
        ASSERT_NE(nullptr, dialog);
        // The opening reports the file it could not read in one box.
        ASSERT_EQ(1u, messages.size());
        // Released before Ok: the file could be written now, yet Ok still refuses, since what the
        // dialog shows never came from the file.
        holder.release();
        command(dialog, IDOK);
        ASSERT_EQ(2u, messages.size());
        EXPECT_EQ(tx(TXT_ERR_SETTINGS_NOT_REPLACED), messages[1].text);
        EXPECT_EQ(tx(TXT_ERROR_CAPTION), messages[1].caption);
        EXPECT_EQ(MB_OK | ERROR_ICON, messages[1].type);
        EXPECT_EQ(dialog, messages[1].owner);
        // The dialog stays open, and only Echap closes it.
        EXPECT_FALSE(ended(dialog));
        EXPECT_EQ(before, readBytes(c.file));
        command(dialog, IDCANCEL);
        EXPECT_TRUE(ended(dialog));
        EXPECT_EQ(before, readBytes(c.file));
    }
}

// ---- decoder interface ----

TEST_F(SettingsDialogs, InterfaceOpensOnTheStoredPortAndModel)
{
    // Port, a field that is 1 here, and the decoder keyword, tab-separated on one CRLF line.
    writeBytes(INTERFACE_SETTINGS_FILE, "COM7\t1\tKestruneKX2\r\n");
    HWND dialog = open(INTERFACE_DIALOG, interfaceDialogProc);
    ASSERT_NE(nullptr, dialog);
    // 99 port entries, with COM7 at index 6.
    EXPECT_EQ(99, SendDlgItemMessageA(dialog, IDC_INTERFACE_PORT, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(6, SendDlgItemMessageA(dialog, IDC_INTERFACE_PORT, CB_GETCURSEL, 0, 0));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, IDC_INTERFACE_KX2));
    EXPECT_EQ(tx(TXT_INTERFACE_KX2_READY), text(dialog, IDC_INTERFACE_STATUS));

    // The model radio by hand changes nothing in the file; nor do the
    // notifications of the list and the status field.
    CheckRadioButton(dialog, IDC_INTERFACE_KX1, IDC_INTERFACE_KX2, IDC_INTERFACE_KX1);
    // A model chosen by hand alone does not reach the file at Ok.
    command(dialog, IDC_INTERFACE_KX1);
    command(dialog, IDC_INTERFACE_PORT, CBN_DROPDOWN);
    command(dialog, IDC_INTERFACE_STATUS, EN_SETFOCUS);
    ASSERT_FALSE(ended(dialog));
    command(dialog, IDOK);
    EXPECT_TRUE(ended(dialog));
    EXPECT_EQ("COM7\t1\tKestruneKX2\r\n", readBytes(INTERFACE_SETTINGS_FILE));

    // Escape closes it too.
    dialog = open(INTERFACE_DIALOG, interfaceDialogProc);
    ASSERT_NE(nullptr, dialog);
    command(dialog, IDCANCEL);
    EXPECT_TRUE(ended(dialog));
}

TEST_F(SettingsDialogs, InterfaceTestWithoutAPortKeepsThePortName)
{
    // A name outside the list selects no entry.
    writeBytes(INTERFACE_SETTINGS_FILE, "LPT1\t1\tKestrune\r\n");
    HWND dialog = open(INTERFACE_DIALOG, interfaceDialogProc);
    ASSERT_NE(nullptr, dialog);
    // LPT1 matches no entry, so the list has no selection.
    EXPECT_EQ(CB_ERR, SendDlgItemMessageA(dialog, IDC_INTERFACE_PORT, CB_GETCURSEL, 0, 0));
    // No port can be opened: the status says so, the dialog stays, no box appears, and the file
    // keeps LPT1 while its middle field becomes 0.
    command(dialog, IDC_INTERFACE_TEST);
    EXPECT_EQ(tx(TXT_INTERFACE_OPEN_FAILED), text(dialog, IDC_INTERFACE_STATUS));
    EXPECT_EQ("LPT1\t0\tKestrune\r\n", readBytes(INTERFACE_SETTINGS_FILE));
    EXPECT_FALSE(ended(dialog));
    EXPECT_TRUE(messages.empty());
}

TEST_F(SettingsDialogs, InterfaceTestIsRefusedWhileARaceReadsAWorkingKx2)
{
    writeBytes(INTERFACE_SETTINGS_FILE, "COM7\t1\tKestruneKX2\r\n");
    RaceState race;
    std::memset(&race, 0, sizeof race);
    race.raceRunning = 1;
    DecoderLink link;
    std::memset(&link, 0, sizeof link);
    InterfaceSettings heat;
    std::memset(&heat, 0, sizeof heat);
    std::strcpy(heat.decoderKeyword, "KestruneKX2");
    // A running race whose link is marked working, passed as the dialog's init parameter; the
    // procedure writes tested and kx2StillLost back into this context.
    InterfaceDialogContext context = {&race, &link, &heat, 1, 0, 0};
    HWND dialog = open(INTERFACE_DIALOG, interfaceDialogProc, (LPARAM)&context);
    ASSERT_NE(nullptr, dialog);
    // Refused while a race reads a working link: status text only, file unchanged.
    command(dialog, IDC_INTERFACE_TEST);
    EXPECT_EQ(tx(TXT_INTERFACE_TEST_REFUSED), text(dialog, IDC_INTERFACE_STATUS));
    EXPECT_EQ("COM7\t1\tKestruneKX2\r\n", readBytes(INTERFACE_SETTINGS_FILE));
    EXPECT_EQ(0, context.tested);  // a refused test is none: the main window goes on as it was

    // Once the KX2 link is lost the test runs (here with no port chosen), race or not;
    // finding nothing, it leaves the race on its KX2, still looked for.
    context.kx2LinkWorking = 0;
    // CB_SETCURSEL with -1 clears the selection, so no port is chosen.
    SendDlgItemMessageA(dialog, IDC_INTERFACE_PORT, CB_SETCURSEL, (WPARAM)-1, 0);
    command(dialog, IDC_INTERFACE_TEST);
    EXPECT_EQ(tx(TXT_INTERFACE_OPEN_FAILED), text(dialog, IDC_INTERFACE_STATUS));
    EXPECT_EQ("COM7\t0\tKestruneKX2\r\n", readBytes(INTERFACE_SETTINGS_FILE));
    EXPECT_EQ(1, context.tested);
    EXPECT_EQ(1, context.kx2StillLost);
}

TEST_F(SettingsDialogs, InterfaceWithoutItsFileSaysSo)
{
    HWND dialog = open(INTERFACE_DIALOG, interfaceDialogProc);
    ASSERT_NE(nullptr, dialog);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_INTERFACE_DIALOG_FILE), messages[0].text);
    EXPECT_EQ(tx(TXT_ERROR_CAPTION), messages[0].caption);
    // This box is MB_OK alone, with no icon in any language, unlike the other dialogs' error
    // boxes.
    EXPECT_EQ((UINT)MB_OK, messages[0].type);
}

}  // namespace
