#pragma once

#include <nlohmann/json.hpp>

#include "server/database.h"

namespace lumen::server {

// What the studio's page draws, as one JSON object:
//   playersPerDay  [{day: "YYYY-MM-DD", players}]         players that uploaded that day (UTC)
//   funnel         [{level, reached, completed}]          from each player's latest record
//   failureRate    [{level, starts, fails, rate}]         from the progression events
//   cars           [{cars, players}]                      cars owned per player
//   goldByLevel    [{level, players, averageGold}]
//   purchases      [{product, count, diamonds}]           diamond packs bought
nlohmann::ordered_json DashboardStats(Connection& c);

// A player's latest record for support: {uuid, platform, level, gold, updatedAt, record};
// null when the id has never uploaded.
nlohmann::ordered_json PlayerRecord(Connection& c, const std::string& uuid);

}  // namespace lumen::server
