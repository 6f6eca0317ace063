#pragma once
// Resource paths ("Obstacle/3", "Car/x", "Data/level") name things under the assets folder.
// A path that is absolute, has a drive letter, or climbs out with ".." must never reach the
// file system.

#include <string_view>

namespace engine {

// True for a non-empty relative path with no ".." segment, no leading '/' or '\',
// no drive letter and no NUL byte. Both '/' and '\' count as separators.
bool IsSafeResourcePath(std::string_view path);

}  // namespace engine
