// The web publishing dialog (resource INTERNET): connects the race to a web
// event on the results server and switches live publishing on and off. What
// it decides reaches the main window only through "WebResults/CoordonneesWeb.txt".
#pragma once
#include <windows.h>

// Its parameter is 1 when it opens during a heat: it then asks the server on
// threads of its own, so that the race's timer never waits on the network.
INT_PTR CALLBACK internetDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Opens the dialog modally. During a heat the dialog itself, and the boxes
// and dialogs it opens, run on a thread of their own while the caller goes on
// handling its messages (ui/call_beside_messages.h): neither its server
// questions nor the window system's work at its closing hold up the race's
// timer.
void runInternetDialog(HINSTANCE instance, HWND owner, bool heatRunning);

// The results server dialog (resource SERVEURWEB), opened from the web
// publishing dialog: ends with IDOK when the settings were saved, else IDCANCEL.
INT_PTR CALLBACK serverDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
