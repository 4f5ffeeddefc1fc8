// Settings menu "Internet" (CMD_INTERNET): the web publishing dialog, then
// the web settings re-read and the item's lamp picture.
#pragma once
#include <windows.h>

#include "files/web_settings.h"

void onInternetCommand(HWND window);

// The web settings read back after a dialog that may have written them. A
// missing file changes nothing, silently; one that is there but cannot be
// read (another program holds it) changes nothing either and is told in a box
// owned by window, since publishing then stays as it was.
void readWebSettingsBack(HWND window, WebSettings* web);

// Gives item CMD_INTERNET of menu its pictures: the green lamp (bitmap 20)
// while publishing is on (connected and activated), else the red one (19),
// with bitmap 2 as the checked picture. The pictures this call replaces are
// deleted, except a checked picture it did not load itself (the menu
// builder's, shared by every item).
void setInternetMenuPictures(HINSTANCE instance, HMENU menu, const WebSettings& web);
