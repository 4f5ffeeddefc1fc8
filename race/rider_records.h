// One grid slot of the heat, and the table of 20 the main window keeps.
#pragma once
#include <cstdint>

#include "files/rider_record.h"

// True when the slot's name is exactly "(NA)".
bool isEmptySlot(const RiderRecord& record);

// Every field of the 20 records to zero: texts empty, numbers, arrays and flags 0.
void clearRiderRecords(RiderRecord records[GRID_SLOTS]);

// Prepares the 20 records for a new heat, keeping the five texts: slot numbers,
// counters and flags back to zero; empty slots get the sentinel times and count
// as finished and scanned so that no passing or scan waits for them.
void resetRiderRecords(RiderRecord records[GRID_SLOTS]);

// *resultsExist = 1 when a rider (not an empty slot) has a passing, a lap, a
// total or a best lap; *readyToStart = 1 - *resultsExist.
void checkResultsExist(const RiderRecord records[GRID_SLOTS], int32_t* resultsExist,
                       int32_t* readyToStart);
