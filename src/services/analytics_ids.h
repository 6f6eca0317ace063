#pragma once

#include <string>
#include <string_view>

#include "data/resource_ids.h"

// The analytics event ids. The game's reports rest on these exact texts, misspellings
// included ("Comlete", "ExChange"); a number is appended in plain decimal digits.
namespace lumen::analytics_ids {

namespace detail {
inline std::string Join(std::string_view head, int n, std::string_view tail = {}) {
    std::string s(head);
    s += std::to_string(n);
    s += tail;
    return s;
}
}  // namespace detail

// Design events.
inline constexpr std::string_view RaceStart = "RaceStart";
inline std::string UseCarStart(int carId) {
    return detail::Join("UseCar", carId, ":Start");
}
inline std::string UseCarComplete(int carId) {
    return detail::Join("UseCar", carId, ":Complete");
}
inline std::string UseCarFail(int carId) {
    return detail::Join("UseCar", carId, ":Fail");
}
inline std::string HighLevel(int levelId) {
    return detail::Join("HighLevel", levelId);
}
inline constexpr std::string_view RaceEndCompleteNormal = "RaceEndComlete:Normal";
inline constexpr std::string_view RaceEndCompleteX3Click = "RaceEndComlete:X3Click";
inline constexpr std::string_view RaceEndCompleteX3Reward = "RaceEndComlete:X3Reward";
inline constexpr std::string_view RaceEndFailNormal = "RaceEndFail:Normal";
inline constexpr std::string_view RaceEndFailX3Click = "RaceEndFail:X3Click";
inline constexpr std::string_view RaceEndFailX3Reward = "RaceEndFail:X3Reward";
inline constexpr std::string_view ReliveAdClick = "Relive:AdClick";
inline constexpr std::string_view ReliveAdEnd = "Relive:AdEnd";
inline constexpr std::string_view ReliveSkip = "Relive:Skip";
inline std::string HighCar(int carId) {
    return detail::Join("HighCar", carId);
}
inline constexpr std::string_view NewCarNormal = "NewCar:Normal";
inline constexpr std::string_view CarShopOpen = "CarShop:Open";
inline constexpr std::string_view CarShopClose = "CarShop:Close";
inline std::string CarShopRand(int page) {
    return detail::Join("CarShop:Rand:", page);
}
inline constexpr std::string_view OfflineClose = "Offline:Close";
inline constexpr std::string_view OfflineAdClick = "Offline:AdClick";
inline constexpr std::string_view OfflineAdEnd = "Offline:AdEnd";
inline constexpr std::string_view SpeedX2Close = "SpeedX2:Close";
inline constexpr std::string_view SpeedX2Diamond = "SpeedX2:Diamond";
inline constexpr std::string_view SpeedX2AdClick = "SpeedX2:AdClick";
inline constexpr std::string_view SpeedX2AdEnd = "SpeedX2:AdEnd";
inline std::string ExChange(int count) {
    return detail::Join("ExChange:", count);
}
inline constexpr std::string_view GiftOpen = "Gift:Open";
inline constexpr std::string_view GiftClose = "Gift:Close";
inline constexpr std::string_view GiftAdClick = "Gift:AdClick";
inline constexpr std::string_view GiftAdEnd = "Gift:AdEnd";
// The one-more offer: kind 1 gold, 2 diamonds. Open and Close end in a colon before the
// number, AdClick and AdEnd take it directly.
inline std::string OneMoreOpen(int kind) {
    return detail::Join("OneMore:Open:", kind);
}
inline std::string OneMoreClose(int kind) {
    return detail::Join("OneMore:Close:", kind);
}
inline std::string OneMoreAdClick(int kind) {
    return detail::Join("OneMore:AdClick", kind);
}
inline std::string OneMoreAdEnd(int kind) {
    return detail::Join("OneMore:AdEnd", kind);
}
inline constexpr std::string_view SignNormal = "Sign:Normal";
inline constexpr std::string_view SignAdClick = "Sign:AdClick";
inline constexpr std::string_view SignAdEnd = "Sign:AdEnd";
inline constexpr std::string_view RandOpen = "Rand:Open";
inline constexpr std::string_view RandTurn = "Rand:Turn";
inline constexpr std::string_view RandAddCount = "Rand:AddCount";
inline constexpr std::string_view RandAddCountEnd = "Rand:AddCountEnd";
// The flying gift: kind 1 gold, 2 diamonds.
inline std::string FlyGiftShow(int kind) {
    return detail::Join("FlyGift:Show:", kind);
}
inline std::string FlyGiftClose(int kind) {
    return detail::Join("FlyGift:Close:", kind);
}
inline std::string FlyGiftAdClick(int kind) {
    return detail::Join("FlyGift:AdClick:", kind);
}
inline std::string FlyGiftAdEnd(int kind) {
    return detail::Join("FlyGift:AdEnd:", kind);
}

// Progression events: "Level" followed directly by the level id (Level12). A failed run
// reports its progress in whole percent, truncated toward zero.
inline std::string Level(int levelId) {
    return detail::Join("Level", levelId);
}
inline int ProgressScore(float progress) {
    return static_cast<int>(progress * 100.0f);
}

// Resource events: currencies and item types / ids.
using namespace resource_ids;

}  // namespace lumen::analytics_ids
