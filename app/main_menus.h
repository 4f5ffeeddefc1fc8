// The menu bar, the results pop-up menu and their item pictures.
#pragma once
#include <windows.h>

#include "main_window_state.h"

void buildMainMenus(HINSTANCE instance, MainMenus& menus);

// Grays or enables one item wherever it sits (bar menus or the results pop-up).
void setMenuItemEnabled(const MainMenus& menus, UINT id, bool enabled);
