/*
 * Checks the first characters of a resource path, then compares each segment with "..", all on the
 * text alone.
 */
#include "platform/core/resource_path.h"

namespace engine {

bool IsSafeResourcePath(std::string_view path) {
    if (path.empty()) return false;
    if (path.front() == '/' || path.front() == '\\') return false;
    bool letter = (path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z');
    if (path.size() >= 2 && letter && path[1] == ':') return false;  // "C:\x", also "C:x"
    if (path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        // Only a whole segment counts: "a/.." is split into "a" and ".." and refused, while
        // "a/..b" passes.
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace engine
