// Mouse and keyboard commands: mouse, drag, key, type, and cursor (what the
// mouse shows).
#pragma once
#include "driver_options.h"

int cmdMouse(const Options &o);
int cmdDrag(const Options &o);
int cmdKey(const Options &o);
int cmdType(const Options &o);
int cmdCursor(const Options &o);
