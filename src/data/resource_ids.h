#pragma once

#include <string_view>

// The names of the record's resources and of where they come from or go, as the game's
// resource reports spell them.
namespace lumen::resource_ids {

// Currencies.
inline constexpr std::string_view Gas = "Gas";
inline constexpr std::string_view Diamond = "Diamond";
// Item types / ids.
inline constexpr std::string_view ItemLevel = "Level";
inline constexpr std::string_view ItemTimeAddGas = "TimeAddGas";
inline constexpr std::string_view ItemInit = "Init";
inline constexpr std::string_view ItemRaceEnd = "RaceEnd";
inline constexpr std::string_view ItemSpeedX2 = "SpeedX2";
inline constexpr std::string_view ItemExchangeGas = "ExchangeGas";
inline constexpr std::string_view ItemRand = "Rand";
inline constexpr std::string_view ItemFlyGift = "FlyGift";
// A bought diamond pack: "GooglePlay" on Android, "IAP" elsewhere; the id is the product id.
inline constexpr std::string_view ItemGooglePlay = "GooglePlay";
inline constexpr std::string_view ItemIap = "IAP";

}  // namespace lumen::resource_ids
