// Mouse and keyboard commands: mouse, drag, key, type, cursor (what the
// mouse shows) and pointer (where it is).
#pragma once
#include "driver_options.h"

int cmdMouse(const Options &o);
int cmdDrag(const Options &o);
int cmdKey(const Options &o);
int cmdType(const Options &o);
int cmdCursor(const Options &o);
int cmdPointer(const Options &o);
