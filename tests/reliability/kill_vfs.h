#pragma once

namespace lumen::testing {

// An SQLite file layer over the default one that ends the process with SIGKILL at the K-th
// write, sync or truncation of any database file, as a phone killing the game mid-save would,
// or that fails writes past a size, as a full disk does.
// Installed as the default layer, so every connection opened after it goes through it.
namespace kill_vfs {
// Idempotent.
void Install();
// 0 never kills; otherwise the write that kills, counted from this call.
void KillAt(long k);
// Writes (and syncs and truncations) seen since the last KillAt.
long Writes();
// A disk of `bytes` for the database files together (0: no limit): a write that would grow
// them past it fails as on a full disk. Cutting or deleting a file gives its room back.
void LimitBytes(long long bytes);
// Every write fails as on a full disk, until turned off.
void RefuseWrites(bool refuse);
}  // namespace kill_vfs

}  // namespace lumen::testing
