// The two transponder modes and the transponder test before a heat: in the
// scan phase every new transponder seen goes to the first grid slot without
// one; in the verification phase the riders cross again, each counted passing
// is a lap on the board, and once all are seen the test passes when the
// classification lists them in grid order. The heat's side only: the window
// handlers (transponder_scan_window.cpp) add the controls, menus and port.
#pragma once
#include <cstdint>

#include "files/databases.h"
#include "race/heat.h"
#include "race/race_context.h"

// Personal chips: each grid record, classification row and board row takes
// the transponder of the rider database entry of its name (the last entry of
// that name wins); names not in the database keep theirs.
void applyPersonalChips(Heat* heat, const PilotSummary summaries[PILOT_CAPACITY]);

// Mixed chips: every transponder of the records and rows cleared.
void clearGridTransponders(Heat* heat);

// The test starts: riders lose their transponder and wait to be scanned,
// empty slots count as scanned; the scan start sound; the scan phase on.
void beginTransponderScan(Heat* heat, const RaceContext* context);

// The operator released Scan: no test any more, the scan start sound again.
// What the test wrote into the records stays.
void stopTransponderScan(Heat* heat, const RaceContext* context);

// One passing of the scan phase: the transponder keeps the slot it has, or
// goes to the first slot not yet scanned (with the passing beep); the board's
// transponder column rebuilt in grid order; the board redrawn.
void scanPassing(Heat* heat, const RaceContext* context, const char* transponder);

// Slots whose scanned flag is 1.
int32_t countScannedSlots(const Heat* heat);

// All slots scanned: readyToStart 0, the scan complete sound, the host clock
// as time base, every rider waiting to be seen, totals "00:00.000", redraw.
void beginVerification(Heat* heat, const RaceContext* context);

// One passing of the verification, at host time: counted as a lap for every
// slot of that transponder when it comes more than 1 s after the rider's
// previous counted one, then the riders classified by laps and time.
void verificationPassing(Heat* heat, const RaceContext* context, const char* transponder);

// Success: one rider, or at least two listed in grid order.
int32_t verificationPassed(const Heat* heat);

// All riders seen: the test ends with the passed or failed sound. Returns the
// result (1 passed).
int32_t endTransponderTest(Heat* heat, const RaceContext* context);
