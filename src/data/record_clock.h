#pragma once

#include <cstdint>

#include "data/table_rows.h"
#include "data/user_data.h"

namespace lumen {

// The record's times against a wall clock that can jump. The stored fields stay 32-bit
// seconds; everything here computes in 64 bits.
namespace record_clock {

// The game clock's whole seconds, in 64 bits (past 2038 too).
std::int64_t Now();
// A second as the record stores it: clamped to the 32-bit range.
int Stamp(std::int64_t seconds);

// The clock went back by `jump` seconds (> 0): the running boost and the fuel countdown keep
// what they had left instead of growing by the jump, and a stamp in the future comes back to
// now, so the next absence is still paid.
void ClockWentBack(UserData& record, std::int64_t jump, std::int64_t now);

// Bounds each stored future time by what its rule can reach from `now`: the fuel is full at
// most gasTime per missing unit from now; the boost lasts at most what the diamonds spent and
// videos watched could have bought; the fuel gathered toward a unit stays below one unit.
// Logs a warning for each value it moves.
void FitToRules(UserData& record, const Base& base, std::int64_t now);

}  // namespace record_clock

}  // namespace lumen
