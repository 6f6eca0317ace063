#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// The in-memory copy of the preference store, by key, each value keeping its type. Both
// storage backends (the desktop's database, the browser's localStorage) keep one.
using PrefsValue = std::variant<std::string, int, float>;
using PrefsValues = std::map<std::string, PrefsValue, std::less<>>;

}  // namespace engine
