#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/big_integer.h"

namespace lumen {

using engine::BigInteger;

// The player record: everything the game remembers about the player. Changed in place by the
// screens and saved with DataManager::Save(false). Fields in declaration order, which is also
// the order of the members of its JSON text. -1 in diamond, gold and gas marks a new record;
// the end of the table load replaces them with the starting values.
struct UserData {
    int rateLevel = 1;
    int hangUpLevel = 1;
    int capacityLevel = 1;
    int diamond = -1;
    BigInteger gold{-1};  // kept in its own entry, not in the JSON text
    int gas = -1;
    int curSelectCar = 1;
    int speedX2EndTime = 0;  // game-clock second the doubled income ends; 0: none
    int curLvId = 1;
    int offlineTime = 0;  // game-clock second of the last stamping save; 0 after offline pay
    int nomoreGoldUseCount = 0;
    int nomoreGoldDay = 0;
    int gasEndTime = 0;    // game-clock second the fuel would be full; 0: none pending
    float gasAddTime = 0;  // seconds gathered toward the next fuel unit
    int signDay = 0;
    int signCount = 0;
    bool hasBuyFirst = false;
    int guideStep = 0;  // 3: the garage tutorial is finished
    int giftDay = 0;
    int giftCount = 5;
    int showVideoAd = 0;
    int totalUseDiamond = 0;
    std::vector<int> ownCarList;

    // One compact JSON object, members in declaration order; gold is an empty object.
    std::string ToJson() const;

    // Which members a text must carry to count as a record.
    enum class Members {
        Any,  // at least one (older versions wrote fewer); the others keep new-record values
        All,  // every one, as this game writes them (the enciphered entries)
    };
    // The record of a JSON object; unknown members are ignored. None for text that is not a
    // JSON object, lacks the members asked for (so "{}" is never a record), or has a member
    // of the wrong kind (a number out of the int range, a text where a number belongs...),
    // so a damaged record is never half-read. The gold member is ignored: gold stays -1.
    static std::optional<UserData> FromJson(std::string_view text, Members members = Members::Any);

    friend bool operator==(const UserData&, const UserData&) = default;
};

}  // namespace lumen
