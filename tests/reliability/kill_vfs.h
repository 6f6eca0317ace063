#pragma once

namespace lumen::testing {

// An SQLite file layer over the default one that ends the process with SIGKILL at the K-th
// write, sync or truncation of any database file, as a phone killing the game mid-save would.
// Installed as the default layer, so every connection opened after it goes through it.
namespace KillVfs {
// Idempotent.
void Install();
// 0 never kills; otherwise the write that kills, counted from this call.
void KillAt(long k);
// Writes (and syncs and truncations) seen since the last KillAt.
long Writes();
}  // namespace KillVfs

}  // namespace lumen::testing
