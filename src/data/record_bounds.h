#pragma once

#include "data/table_rows.h"
#include "data/user_data.h"

namespace lumen {

// Brings every field of a loaded record into the range the game can work with (a damaged or
// edited store can hold anything a 32-bit field takes), with a warning naming each field it
// moves. Run at the load, before any per-frame work: the new-record marker -1 of diamonds,
// gold and fuel is kept for the end of the table load. (The fuel's gathered time needs the
// tables: record_clock::FitToRules bounds it.)
void ClampRecord(UserData& record);

}  // namespace lumen
