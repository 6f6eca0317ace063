/*
 * Ties table columns to the members of the row records and states which numbers are acceptable.
 * ReadTable asks R::Fields() for the list on each data row, and ReadRecord walks it, looking up
 * each name in the header, converting the cell and testing the limits. A listed field without a
 * column keeps its default, and a column that matches no listed field is ignored. One number
 * outside its limits makes ReadTable give up the whole table.
 */
#include "data/table_rows.h"

#include <limits>

namespace lumen {

// The member's own name becomes the column name through #f, so renaming a member also changes
// which column fills it. The limits stay infinite, so whatever number the type can hold is
// accepted.
#define LUMEN_FIELD(R, f) \
    TableField<R> {       \
#f, &R::f         \
    }
// A field whose numbers the game relies on staying in [lo, hi]: counts it allocates or loops
// over, times it adds to the clock, prices and rewards it adds to 32-bit counters.
#define LUMEN_BOUNDED(R, f, lo, hi) \
    TableField<R> {                 \
#f, &R::f, lo, hi           \
    }

namespace {
constexpr double kId = 1e6;      // ids and levels
// Small enough for 32-bit sums: about 2147 amounts of this size fit in an int before it overflows.
constexpr double kAmount = 1e6;  // diamonds, prices, percents
constexpr double kDay = 86400;   // seconds
constexpr double kSpeed = 1000;  // units per second
// 365 * 86400 = 31536000, which still fits an int.
constexpr double kYear = 365 * kDay;
// The BigInteger check does not read the upper limit; the 0 passed as lower limit is what refuses
// negative gold.
constexpr double kNoTop = std::numeric_limits<double>::infinity();  // gold: only its sign
}  // namespace

// The limits on smalllevel apply to each id in the list. npc and npcPM must be at least 1 when
// written: a cell of "0" is refused, but an empty cell skips the check and leaves the default 0. A
// goldX of 86401 is refused with "the value must be from 0 to 86400".
std::span<const TableField<Level>> Level::Fields() {
    // Static, because the returned span only points at the array: it is built on the first call
    // and must outlive each one. The other Fields() functions rely on the same thing.
    static const TableField<Level> fields[] = {
        LUMEN_FIELD(Level, id),
        LUMEN_FIELD(Level, scene),
        LUMEN_BOUNDED(Level, smalllevel, -kId, kId),
        LUMEN_BOUNDED(Level, buff, -100, kAmount),
        LUMEN_BOUNDED(Level, diamond, 0, kAmount),
        LUMEN_BOUNDED(Level, goldX, 0, kDay),
        LUMEN_BOUNDED(Level, npc, 1, 200),
        LUMEN_BOUNDED(Level, npcPM, 1, 200),
    };
    // The span takes its length from the array, so a new entry above needs no count changed
    // elsewhere.
    return fields;
}

// time, maxObstacle, big and mid may be 0 but not negative. fVelocity and the two special lists
// have no limits here.
std::span<const TableField<SmallLevel>> SmallLevel::Fields() {
    static const TableField<SmallLevel> fields[] = {
        LUMEN_FIELD(SmallLevel, id),
        LUMEN_BOUNDED(SmallLevel, time, 0, kDay),
        LUMEN_BOUNDED(SmallLevel, maxObstacle, 0, 100),
        LUMEN_BOUNDED(SmallLevel, big, 0, kAmount),
        LUMEN_BOUNDED(SmallLevel, mid, 0, kAmount),
        LUMEN_FIELD(SmallLevel, fVelocity),
        LUMEN_FIELD(SmallLevel, special),
        LUMEN_FIELD(SmallLevel, specialLine),
    };
    return fields;
}

// Only velocity is limited, from 0 to 1000. Prices, capacity and weight take whatever their types
// hold, negative numbers included, so code using them cannot count on a sign.
std::span<const TableField<Car>> Car::Fields() {
    static const TableField<Car> fields[] = {
        LUMEN_FIELD(Car, id),           LUMEN_FIELD(Car, name),
        LUMEN_FIELD(Car, image),        LUMEN_FIELD(Car, body),
        LUMEN_FIELD(Car, trail),        LUMEN_BOUNDED(Car, velocity, 0, kSpeed),
        LUMEN_FIELD(Car, time),         LUMEN_FIELD(Car, reward),
        LUMEN_FIELD(Car, manyBuyRate),  LUMEN_FIELD(Car, limitLv),
        LUMEN_FIELD(Car, diamondPrice), LUMEN_FIELD(Car, accDiamondPrice),
        LUMEN_FIELD(Car, capacity),     LUMEN_FIELD(Car, weight),
    };
    return fields;
}

std::span<const TableField<Scene>> Scene::Fields() {
    static const TableField<Scene> fields[] = {
        LUMEN_FIELD(Scene, id),
        LUMEN_FIELD(Scene, obstacle),
    };
    return fields;
}

// Speed may be negative, down to -1000, unlike a car's velocity. The type number is not checked
// against the kinds listed in the record.
std::span<const TableField<Obstacle>> Obstacle::Fields() {
    static const TableField<Obstacle> fields[] = {
        LUMEN_FIELD(Obstacle, id),   LUMEN_FIELD(Obstacle, itemid),
        LUMEN_FIELD(Obstacle, type), LUMEN_BOUNDED(Obstacle, speed, -kSpeed, kSpeed),
        LUMEN_FIELD(Obstacle, hit),
    };
    return fields;
}

// The costs and hangUp are BigInteger, so just their sign is tested; rate and capacity are ints
// with real upper limits.
std::span<const TableField<LevelUp>> LevelUp::Fields() {
    static const TableField<LevelUp> fields[] = {
        LUMEN_FIELD(LevelUp, levelId),
        LUMEN_BOUNDED(LevelUp, rate, 0, kAmount),
        LUMEN_BOUNDED(LevelUp, rateCost, 0, kNoTop),
        LUMEN_BOUNDED(LevelUp, capacity, 0, 1000),
        LUMEN_BOUNDED(LevelUp, capacityCost, 0, kNoTop),
        LUMEN_BOUNDED(LevelUp, hangUp, 0, kNoTop),
        LUMEN_BOUNDED(LevelUp, hangUpCost, 0, kNoTop),
    };
    return fields;
}

// The colours are stored as plain text, so a malformed one passes the reader.
std::span<const TableField<CarShop>> CarShop::Fields() {
    static const TableField<CarShop> fields[] = {
        LUMEN_FIELD(CarShop, id),
        LUMEN_FIELD(CarShop, cars),
        LUMEN_BOUNDED(CarShop, addRate, 0, kAmount),
        LUMEN_BOUNDED(CarShop, price, 0, kAmount),
        LUMEN_FIELD(CarShop, name),
        LUMEN_FIELD(CarShop, color1),
        LUMEN_FIELD(CarShop, color2),
        LUMEN_FIELD(CarShop, color3),
        LUMEN_FIELD(CarShop, bgIdx),
    };
    return fields;
}

// Many members have non-zero defaults, so a missing column gives a working value, such as 1800 for
// freeBuyCarTime. Durations reach 30 * 86400 = 2592000 seconds for the two speed boosts and a year
// for offline time. signReward is read as text, so its seven amounts are not parsed here, while
// each entry of flyGiftRate is checked. bigMinRate and midMinRate are fractions from 0 to 1.
std::span<const TableField<Base>> Base::Fields() {
    static const TableField<Base> fields[] = {
        LUMEN_FIELD(Base, base_buy_price),
        LUMEN_FIELD(Base, base_profit),
        LUMEN_BOUNDED(Base, speex2Cost, 0, kAmount),
        LUMEN_BOUNDED(Base, diamondSpeedX2, 0, 30 * kDay),
        LUMEN_BOUNDED(Base, adSpeedX2, 0, 30 * kDay),
        LUMEN_BOUNDED(Base, offlineTimeMin, 0, kYear),
        LUMEN_BOUNDED(Base, offlineTimeMax, 0, kYear),
        LUMEN_BOUNDED(Base, offlineCost, 0, kAmount),
        LUMEN_FIELD(Base, nomoreGoldCount),
        LUMEN_BOUNDED(Base, diamond2Gas, 0, kAmount),
        LUMEN_BOUNDED(Base, gas2Diamond, 0, 10000),
        LUMEN_BOUNDED(Base, gasMax, 0, 10000),
        LUMEN_BOUNDED(Base, useGas, 0, 10000),
        LUMEN_BOUNDED(Base, gasTime, 0, kDay),
        LUMEN_FIELD(Base, signReward),
        LUMEN_BOUNDED(Base, initGold, 0, kNoTop),
        LUMEN_BOUNDED(Base, initDiamond, 0, kAmount),
        LUMEN_FIELD(Base, minVelocity),
        LUMEN_FIELD(Base, maxVelocity),
        LUMEN_FIELD(Base, minTurnValue),
        LUMEN_FIELD(Base, maxTurnValue),
        LUMEN_FIELD(Base, minAngleTurnValue),
        LUMEN_FIELD(Base, maxAngleTurnValue),
        LUMEN_FIELD(Base, minAngleTurnBackValue),
        LUMEN_FIELD(Base, maxAngleTurnBackValue),
        LUMEN_FIELD(Base, initRandCount),
        LUMEN_FIELD(Base, adAddRandCount),
        LUMEN_FIELD(Base, oneAddRandCount),
        LUMEN_FIELD(Base, hasPayFirst),
        LUMEN_FIELD(Base, freeBuyCarTime),
        LUMEN_FIELD(Base, maxX3SkipLv),
        LUMEN_FIELD(Base, likeCarLv),
        LUMEN_FIELD(Base, giftDayCount),
        LUMEN_BOUNDED(Base, giftDiamond, 0, kAmount),
        LUMEN_BOUNDED(Base, flyDurTime1, 0, kDay),
        LUMEN_BOUNDED(Base, flyDurTime2, 0, kDay),
        LUMEN_BOUNDED(Base, flyGiftDiamond, 0, kAmount),
        LUMEN_BOUNDED(Base, flyGiftGold, 0, kDay),
        LUMEN_BOUNDED(Base, flyGiftRate, 0, kAmount),
        LUMEN_BOUNDED(Base, flyGiftMoveTime, 0, 3600),
        LUMEN_FIELD(Base, InterstitialX),
        LUMEN_FIELD(Base, InterstitialY),
        LUMEN_FIELD(Base, autoShowSign),
        LUMEN_FIELD(Base, freeCarLevelUpTime),
        LUMEN_BOUNDED(Base, bigMinRate, 0, 1),
        LUMEN_BOUNDED(Base, midMinRate, 0, 1),
    };
    return fields;
}

// A weight of 0 is accepted, for one row or for all of them, as rows are checked one at a time.
std::span<const TableField<RandData>> RandData::Fields() {
    static const TableField<RandData> fields[] = {
        LUMEN_FIELD(RandData, id),
        LUMEN_FIELD(RandData, type),
        LUMEN_FIELD(RandData, name),
        LUMEN_BOUNDED(RandData, gold, 0, kDay),
        LUMEN_BOUNDED(RandData, diamond, 0, kAmount),
        LUMEN_BOUNDED(RandData, weight, 0, kAmount),
        LUMEN_FIELD(RandData, pic),
        LUMEN_FIELD(RandData, multiple),
    };
    return fields;
}

// Text cells convert without fail, so reading these fields cannot raise a fault.
std::span<const TableField<Lan>> Lan::Fields() {
    static const TableField<Lan> fields[] = {
        LUMEN_FIELD(Lan, key),
        LUMEN_FIELD(Lan, en),
        LUMEN_FIELD(Lan, zh),
    };
    return fields;
}

// id and price are texts, so a price may hold a currency sign; only diamond is limited.
std::span<const TableField<Shop>> Shop::Fields() {
    static const TableField<Shop> fields[] = {
        LUMEN_FIELD(Shop, id),
        LUMEN_FIELD(Shop, removeAd),
        LUMEN_BOUNDED(Shop, diamond, 0, kAmount),
        LUMEN_FIELD(Shop, price),
        LUMEN_FIELD(Shop, off),
    };
    return fields;
}

#undef LUMEN_FIELD
#undef LUMEN_BOUNDED

}  // namespace lumen
