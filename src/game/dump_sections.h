// The game's members of the --dump file: the player record and the open panels.
#pragma once

namespace lumen {

class DumpProviders;

// Registers "record" (every field of the player record by name, gold as decimal text) and
// "run" (the run scene in play: live or not, segment, passengers, obstacles) and "panels"
// (the active panels of the main canvas, in hierarchy order).
void RegisterGameDumpSections(DumpProviders& dump);

}  // namespace lumen
