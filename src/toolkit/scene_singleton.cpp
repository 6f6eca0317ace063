/*
 * Reduces a mangled type name to its bare class name, or works on the mangled text when demangling
 * fails.
 */
#include "toolkit/scene_singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace lumen {

std::string ShortClassName(const char* mangledName) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), &std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangledName;
    // "lumen::AdManager" has its last "::" at 5, so the text from 7 on is "AdManager".
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace lumen
