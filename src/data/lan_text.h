#pragma once
// Localised texts for the panels' code (layouts put "lan." keys on their labels instead and
// let the canvas localise them).

#include <string>
#include <string_view>

namespace lumen {

// The localised text of `key` (the key itself while the texts are not there).
std::string LanText(std::string_view key);
// The localised text of `key`, or `fallback` while the texts are not loaded or lack the key.
std::string LanOr(std::string_view key, std::string_view fallback);
// The text of `key` with every "{0}" replaced by `arg`.
std::string LanFormat(std::string_view key, std::string_view arg);
std::string LanFormat(std::string_view key, int arg);

}  // namespace lumen
