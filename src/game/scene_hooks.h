#pragma once

namespace lumen {

// Hands the lower folders the hooks through which they reach the screens above them: the
// return home, the flying gift's end, the rating prompt's garage, the lucky wheel's car
// panel and run, and the fly-in's counters. Connects what UIManager has registered; call it
// once the panels are built.
void ConnectSceneHooks();

}  // namespace lumen
