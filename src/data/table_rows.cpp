#include "data/table_rows.h"

namespace lumen {

#define LUMEN_FIELD(R, f) \
    TableField<R> {       \
#f, &R::f         \
    }

std::span<const TableField<Level>> Level::Fields() {
    static const TableField<Level> fields[] = {
        LUMEN_FIELD(Level, id),   LUMEN_FIELD(Level, scene),   LUMEN_FIELD(Level, smalllevel),
        LUMEN_FIELD(Level, buff), LUMEN_FIELD(Level, diamond), LUMEN_FIELD(Level, goldX),
        LUMEN_FIELD(Level, npc),  LUMEN_FIELD(Level, npcPM),
    };
    return fields;
}

std::span<const TableField<SmallLevel>> SmallLevel::Fields() {
    static const TableField<SmallLevel> fields[] = {
        LUMEN_FIELD(SmallLevel, id),          LUMEN_FIELD(SmallLevel, time),
        LUMEN_FIELD(SmallLevel, maxObstacle), LUMEN_FIELD(SmallLevel, big),
        LUMEN_FIELD(SmallLevel, mid),         LUMEN_FIELD(SmallLevel, fVelocity),
        LUMEN_FIELD(SmallLevel, special),     LUMEN_FIELD(SmallLevel, specialLine),
    };
    return fields;
}

std::span<const TableField<Car>> Car::Fields() {
    static const TableField<Car> fields[] = {
        LUMEN_FIELD(Car, id),           LUMEN_FIELD(Car, name),
        LUMEN_FIELD(Car, image),        LUMEN_FIELD(Car, body),
        LUMEN_FIELD(Car, trail),        LUMEN_FIELD(Car, velocity),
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

std::span<const TableField<Obstacle>> Obstacle::Fields() {
    static const TableField<Obstacle> fields[] = {
        LUMEN_FIELD(Obstacle, id),    LUMEN_FIELD(Obstacle, itemid), LUMEN_FIELD(Obstacle, type),
        LUMEN_FIELD(Obstacle, speed), LUMEN_FIELD(Obstacle, hit),
    };
    return fields;
}

std::span<const TableField<LevelUp>> LevelUp::Fields() {
    static const TableField<LevelUp> fields[] = {
        LUMEN_FIELD(LevelUp, levelId),      LUMEN_FIELD(LevelUp, rate),
        LUMEN_FIELD(LevelUp, rateCost),     LUMEN_FIELD(LevelUp, capacity),
        LUMEN_FIELD(LevelUp, capacityCost), LUMEN_FIELD(LevelUp, hangUp),
        LUMEN_FIELD(LevelUp, hangUpCost),
    };
    return fields;
}

std::span<const TableField<CarShop>> CarShop::Fields() {
    static const TableField<CarShop> fields[] = {
        LUMEN_FIELD(CarShop, id),     LUMEN_FIELD(CarShop, cars),   LUMEN_FIELD(CarShop, addRate),
        LUMEN_FIELD(CarShop, price),  LUMEN_FIELD(CarShop, name),   LUMEN_FIELD(CarShop, color1),
        LUMEN_FIELD(CarShop, color2), LUMEN_FIELD(CarShop, color3), LUMEN_FIELD(CarShop, bgIdx),
    };
    return fields;
}

std::span<const TableField<Base>> Base::Fields() {
    static const TableField<Base> fields[] = {
        LUMEN_FIELD(Base, base_buy_price),
        LUMEN_FIELD(Base, base_profit),
        LUMEN_FIELD(Base, speex2Cost),
        LUMEN_FIELD(Base, diamondSpeedX2),
        LUMEN_FIELD(Base, adSpeedX2),
        LUMEN_FIELD(Base, offlineTimeMin),
        LUMEN_FIELD(Base, offlineTimeMax),
        LUMEN_FIELD(Base, offlineCost),
        LUMEN_FIELD(Base, nomoreGoldCount),
        LUMEN_FIELD(Base, diamond2Gas),
        LUMEN_FIELD(Base, gas2Diamond),
        LUMEN_FIELD(Base, gasMax),
        LUMEN_FIELD(Base, useGas),
        LUMEN_FIELD(Base, gasTime),
        LUMEN_FIELD(Base, signReward),
        LUMEN_FIELD(Base, initGold),
        LUMEN_FIELD(Base, initDiamond),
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
        LUMEN_FIELD(Base, giftDiamond),
        LUMEN_FIELD(Base, flyDurTime1),
        LUMEN_FIELD(Base, flyDurTime2),
        LUMEN_FIELD(Base, flyGiftDiamond),
        LUMEN_FIELD(Base, flyGiftGold),
        LUMEN_FIELD(Base, flyGiftRate),
        LUMEN_FIELD(Base, flyGiftMoveTime),
        LUMEN_FIELD(Base, InterstitialX),
        LUMEN_FIELD(Base, InterstitialY),
        LUMEN_FIELD(Base, autoShowSign),
        LUMEN_FIELD(Base, freeCarLevelUpTime),
        LUMEN_FIELD(Base, bigMinRate),
        LUMEN_FIELD(Base, midMinRate),
    };
    return fields;
}

std::span<const TableField<RandData>> RandData::Fields() {
    static const TableField<RandData> fields[] = {
        LUMEN_FIELD(RandData, id),   LUMEN_FIELD(RandData, type),     LUMEN_FIELD(RandData, name),
        LUMEN_FIELD(RandData, gold), LUMEN_FIELD(RandData, diamond),  LUMEN_FIELD(RandData, weight),
        LUMEN_FIELD(RandData, pic),  LUMEN_FIELD(RandData, multiple),
    };
    return fields;
}

std::span<const TableField<Lan>> Lan::Fields() {
    static const TableField<Lan> fields[] = {
        LUMEN_FIELD(Lan, key),
        LUMEN_FIELD(Lan, en),
        LUMEN_FIELD(Lan, zh),
    };
    return fields;
}

std::span<const TableField<Shop>> Shop::Fields() {
    static const TableField<Shop> fields[] = {
        LUMEN_FIELD(Shop, id),    LUMEN_FIELD(Shop, removeAd), LUMEN_FIELD(Shop, diamond),
        LUMEN_FIELD(Shop, price), LUMEN_FIELD(Shop, off),
    };
    return fields;
}

#undef LUMEN_FIELD

}  // namespace lumen
