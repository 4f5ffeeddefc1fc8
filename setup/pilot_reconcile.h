// Riders whose club or category is no longer in its database lose it when the
// riders dialog loads its table (opening, import).
#pragma once
#include <cstdint>

#include "files/databases.h"

enum { CHOICE_ENTRY_CAPACITY = CLUB_CAPACITY, CHOICE_ENTRY_WIDTH = CATEGORY_NAME_WIDTH };

// The first entries of a drop-down list as the dialog holds them (at most 100
// clubs or 50 categories), and whether its database could be read at all.
struct ChoiceEntries {
    int32_t loaded;
    int32_t count;
    char text[CHOICE_ENTRY_CAPACITY][CHOICE_ENTRY_WIDTH];
};

// Empties every rider's club that equals no club entry exactly, and every
// category that equals no category entry; an empty value stays empty. A list
// whose database could not be read changes nothing: an unreadable clubs file
// must not empty every rider's club (which Ok would then write).
void reconcilePilotChoices(PilotRecord table[PILOT_CAPACITY], const ChoiceEntries* clubs,
                           const ChoiceEntries* categories);
