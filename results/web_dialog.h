// The web publishing dialog (resource INTERNET): connects the race to a web
// event on the results server and switches live publishing on and off. What
// it decides reaches the main window only through "WebResults/CoordonneesWeb.txt".
#pragma once
#include <windows.h>

INT_PTR CALLBACK internetDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The results server dialog (resource SERVEURWEB), opened from the web
// publishing dialog: ends with IDOK when the settings were saved, else IDCANCEL.
INT_PTR CALLBACK serverDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
