// The fixture's modal dialog: every kind of control the setup dialogs use,
// the three common choosers they open, and a painted area that takes
// double-clicks, as the display settings dialog's preview does.
#include "fixture.h"
#include <windowsx.h>
#include <commdlg.h>
#include <stdio.h>
#include <string.h>

// The painted area, client pixels; the test finds its colour on a window shot.
static const RECT PAINTED = {20, 230, 80, 270};
// paint fills PAINTED with this on every WM_PAINT.
static const COLORREF PAINTED_COLOR = RGB(255, 0, 255);
// Static, so custom colours set in one chooser are offered in the next, and each chooser call ends
// by logging slot 0, which starts black.
static COLORREF customColors[16];

// Unlike the main window's version it has no GetAsyncKeyState field; coordinates are dialog client
// pixels.
static void logMouse(const char *event, WPARAM wParam, LPARAM lParam) {
  fixtureLog("dialog %s %d %d mkctrl=%d ctrl=%d", event, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam),
             (wParam & MK_CONTROL) ? 1 : 0, GetKeyState(VK_CONTROL) < 0 ? 1 : 0);
}

// Puts the dialog in the state the tests start from: edit "12" taking at most three characters,
// combo on item 1 "Nom pilote", list with nothing chosen, multi-list with items 0 and 2 selected,
// radio A checked, scroll range 0 to 5.
static void fill(HWND dialog) {
  SetDlgItemTextA(dialog, FIX_EDIT, "12");
  SendDlgItemMessageA(dialog, FIX_EDIT, EM_LIMITTEXT, 3, 0);
  const char *columns[] = {"Ligne", "Nom pilote", "Catégorie"};
  for (const char *c : columns) SendDlgItemMessageA(dialog, FIX_COMBO, CB_ADDSTRING, 0, (LPARAM)c);
  SendDlgItemMessageA(dialog, FIX_COMBO, CB_SETCURSEL, 1, 0);
  const char *names[] = {"Alpha", "Bêta", "Gamma", "Delta"};
  for (const char *n : names) SendDlgItemMessageA(dialog, FIX_LIST, LB_ADDSTRING, 0, (LPARAM)n);
  const char *counts[] = {"Un", "Deux", "Trois"};
  for (const char *c : counts) SendDlgItemMessageA(dialog, FIX_MULTI_LIST, LB_ADDSTRING, 0, (LPARAM)c);
  SendDlgItemMessageA(dialog, FIX_MULTI_LIST, LB_SETSEL, TRUE, 0);
  SendDlgItemMessageA(dialog, FIX_MULTI_LIST, LB_SETSEL, TRUE, 2);
  CheckRadioButton(dialog, FIX_RADIO_A, FIX_RADIO_B, FIX_RADIO_A);
  SetScrollRange(GetDlgItem(dialog, FIX_DIALOG_SCROLL), SB_CTL, 0, 5, FALSE);
}

// Opens on colour 10,20,30 because of CC_RGBINIT; OK logs the picked colour, Cancel "color
// cancel", and either way custom slot 0 follows.
static void chooseColor(HWND dialog) {
  CHOOSECOLORA cc = {};
  cc.lStructSize = sizeof cc;
  cc.rgbResult = RGB(10, 20, 30);
  cc.lpCustColors = customColors;
  cc.Flags = CC_RGBINIT; // no owner, as the display settings dialog does
  if (ChooseColorA(&cc))
    fixtureLog("color ok %d %d %d", GetRValue(cc.rgbResult), GetGValue(cc.rgbResult), GetBValue(cc.rgbResult));
  else
    fixtureLog("color cancel");
  fixtureLog("color custom0 %d %d %d", GetRValue(customColors[0]), GetGValue(customColors[0]),
             GetBValue(customColors[0]));
}

// Opens on a 16-unit underlined normal-weight face in green; CF_EFFECTS offers underline,
// strikeout and colour, CF_LIMITSIZE keeps sizes between 8 and 16 points, and OK logs what the
// chooser wrote back into font and cf.rgbColors.
static void chooseFont(HWND dialog) {
  LOGFONTA font = {};
  strcpy(font.lfFaceName, "Liberation Sans");
  font.lfHeight = -16;
  font.lfWeight = 400;
  font.lfUnderline = 1;
  CHOOSEFONTA cf = {};
  cf.lStructSize = sizeof cf;
  cf.lpLogFont = &font;
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_LIMITSIZE;
  cf.rgbColors = RGB(0, 128, 0);
  cf.nSizeMin = 8;
  cf.nSizeMax = 16;
  if (ChooseFontA(&cf))
    fixtureLog("font ok face=%s height=%ld weight=%ld italic=%d underline=%d strikeout=%d color=%d,%d,%d",
               font.lfFaceName, (long)font.lfHeight, (long)font.lfWeight, font.lfItalic, font.lfUnderline,
               font.lfStrikeOut, GetRValue(cf.rgbColors), GetGValue(cf.rgbColors), GetBValue(cf.rgbColors));
  else
    fixtureLog("font cancel");
}

static void print(HWND dialog) {
  PRINTDLGA pd = {};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = dialog;
  pd.Flags = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE;
  pd.nFromPage = pd.nToPage = pd.nMinPage = pd.nMaxPage = 1;
  pd.nCopies = 1;
  // A plain cancel logs error 0 from CommDlgExtendedError; a failure logs its nonzero code.
  if (!PrintDlgA(&pd)) {
    fixtureLog("print cancel error=%lu", (unsigned long)CommDlgExtendedError());
    return;
  }
  int copies = pd.nCopies;
  // With PD_USEDEVMODECOPIESANDCOLLATE the copy count can live in the device mode, so dmCopies
  // replaces pd.nCopies when one came back.
  if (pd.hDevMode) {
    DEVMODEA *mode = (DEVMODEA *)GlobalLock(pd.hDevMode);
    copies = mode->dmCopies;
    GlobalUnlock(pd.hDevMode);
  }
  DOCINFOA doc = {};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "Fixture page";
  // Each step runs only if the one before succeeded, so printed is 1 only when the one-page
  // document reached EndDoc.
  bool printed = pd.hDC && StartDocA(pd.hDC, &doc) > 0 && StartPage(pd.hDC) > 0 &&
                 TextOutA(pd.hDC, 100, 100, "Page de test", 12) && EndPage(pd.hDC) > 0 && EndDoc(pd.hDC) > 0;
  fixtureLog("print ok copies=%d printed=%d", copies, printed ? 1 : 0);
  // After PrintDlgA the DC and both global blocks belong to the caller.
  if (pd.hDC) DeleteDC(pd.hDC);
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
}

static void onCommand(HWND dialog, int id, int code) {
  char text[64] = "";
  // Read for every notification, at most 63 characters; edit, combo and list ids return in the
  // first switch, so only the other ids reach the BN_CLICKED branch.
  GetDlgItemTextA(dialog, id, text, sizeof text);
  switch (id) {
  case FIX_EDIT:
    if (code != EN_CHANGE) return;
    fixtureLog("dialog edit change %s", text);
    // A box opened from inside the change, as a setup dialog refuses a value.
    if (strcmp(text, "0") == 0) fixtureLog("dialog zero %d", MessageBoxA(dialog, "Zéro ?", "Fixture", MB_OK));
    return;
  case FIX_COMBO:
    if (code == CBN_SELCHANGE)
      fixtureLog("dialog combo selchange %d", (int)SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
    return;
  case FIX_LIST:
  case FIX_MULTI_LIST: {
    // In a multiple-selection list this is the item with the focus; in the single one it is -1
    // when nothing is chosen.
    int selected = (int)SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0);
    if (code == LBN_SELCHANGE) fixtureLog("dialog list %d selchange %d", id, selected);
    if (code == LBN_DBLCLK) fixtureLog("dialog list %d dblclk %d", id, selected);
    return;
  }
  }
  if (code != BN_CLICKED) return;
  // IsDlgButtonChecked gives the check box or radio state after the click, 0 for a push button.
  fixtureLog("dialog clicked %d check=%d", id, (int)IsDlgButtonChecked(dialog, id));
  switch (id) {
  // The status line changes a while after the click, as a dialog's status does
  // after a server's answer: something for a wait on a control's text.
  case FIX_BUTTON: SetTimer(dialog, FIX_STATUS, 500, NULL); break;
  case FIX_COLOR: chooseColor(dialog); break;
  case FIX_FONT: chooseFont(dialog); break;
  case FIX_PRINT: print(dialog); break;
  // MB_YESNO returns 6 for Yes and 7 for No.
  case FIX_MESSAGE: fixtureLog("dialog message %d", MessageBoxA(dialog, "Question ?", "Fixture", MB_YESNO)); break;
  case IDOK:
  // The dialog result is the id: 1 for OK, 2 for Cancel.
  case IDCANCEL: EndDialog(dialog, id); break;
  }
}

// BeginPaint has the background erased first, then the square is filled; the brush is made and
// deleted on each paint.
static void paint(HWND dialog) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  HBRUSH brush = CreateSolidBrush(PAINTED_COLOR);
  FillRect(dc, &PAINTED, brush);
  DeleteObject(brush);
  EndPaint(dialog, &ps);
}

// TRUE for each handled message, FALSE otherwise, so the dialog manager does its default work only
// for the rest.
INT_PTR CALLBACK fixtureDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_INITDIALOG:
    fill(dialog);
    fixtureLog("dialog open");
    return TRUE;
  case WM_COMMAND: onCommand(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
  case WM_LBUTTONDBLCLK: logMouse("lbuttondblclk", wParam, lParam); return TRUE;
  case WM_RBUTTONDBLCLK: logMouse("rbuttondblclk", wParam, lParam); return TRUE;
  case WM_LBUTTONDOWN: logMouse("lbuttondown", wParam, lParam); return TRUE;
  case WM_VSCROLL:
    // lParam is the bar's handle; GetDlgCtrlID turns it into its id, 212 for the dialog's bar.
    fixtureLog("dialog vscroll code=%d pos=%d bar=%d", LOWORD(wParam), (short)HIWORD(wParam),
               GetDlgCtrlID((HWND)lParam));
    return TRUE;
  case WM_PAINT: paint(dialog); return TRUE;
  case WM_TIMER: {
    // SetTimer with the same id restarts the timer, so two clicks within 500 ms give one update;
    // killing it here makes each update happen once.
    KillTimer(dialog, wParam);
    // Static, so the count runs on across openings: the first update reads "Plus", then "1" on a
    // second line, the next "2".
    static int plusClicks = 0;
    char status[32];
    snprintf(status, sizeof status, "Plus\r\n%d", ++plusClicks);
    SetDlgItemTextA(dialog, FIX_STATUS, status);
    return TRUE;
  }
  case WM_CLOSE:
    fixtureLog("dialog close");
    // 3 is neither IDOK nor IDCANCEL, so the main log tells a close apart as "dialog result 3".
    EndDialog(dialog, 3);
    return TRUE;
  }
  return FALSE;
}
