#include "setup/pilot_reconcile.h"

#include <cstring>

#include "files/race_time.h"

static bool listed(const ChoiceEntries* list, const char* value)
{
    // Both bounds are checked, so a count larger than the array never reads past its 100 rows.
    for (int32_t i = 0; i < list->count && i < CHOICE_ENTRY_CAPACITY; ++i)
        if (std::strcmp(list->text[i], value) == 0) return true;
    return false;
}

void reconcilePilotChoices(PilotRecord table[PILOT_CAPACITY], const ChoiceEntries* clubs,
                           const ChoiceEntries* categories)
{
    for (int32_t slot = 0; slot < PILOT_CAPACITY; ++slot) {
        PilotRecord& rider = table[slot];
        // An empty field is skipped so it never counts as unlisted. zeroFill clears the whole
        // fixed-size field, not just its first byte.
        if (clubs->loaded && rider.club[0] && !listed(clubs, rider.club))
            zeroFill(rider.club, (int32_t)sizeof rider.club);
        if (categories->loaded && rider.category[0] && !listed(categories, rider.category))
            zeroFill(rider.category, (int32_t)sizeof rider.category);
    }
}
