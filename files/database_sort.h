// Alphabetical order of the database tables by their key, in place over the
// whole table, the empty slots last.
//
// The key is compared with A-Z lowered and every other byte as it is, byte by
// byte unsigned: upper and lower case sort together and accented letters
// after z. Records whose keys are equal come out in reverse slot order.
#pragma once
#include "files/databases.h"

void sortCategoryTable(CategoryRecord table[CATEGORY_CAPACITY]);  // by name
void sortClubTable(ClubRecord table[CLUB_CAPACITY]);              // by shortName
void sortPilotTable(PilotRecord table[PILOT_CAPACITY]);           // by name
