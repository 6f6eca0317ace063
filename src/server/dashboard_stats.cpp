#include "server/dashboard_stats.h"

#include <ctime>
#include <map>

namespace lumen::server {

namespace {

using Json = nlohmann::ordered_json;

long long Int(const std::optional<std::string>& s) {
    return s ? std::stoll(*s) : 0;
}

double Real(const std::optional<std::string>& s) {
    return s ? std::stod(*s) : 0.0;
}

std::string DayText(long long day) {
    std::time_t t = static_cast<std::time_t>(day) * 86400;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

// "Level12" -> 12; 0 for any other text.
int LevelOf(const std::string& progression) {
    if (!progression.starts_with("Level") || progression.size() > 12) return 0;
    int n = 0;
    for (std::size_t i = 5; i < progression.size(); ++i) {
        if (progression[i] < '0' || progression[i] > '9') return 0;
        n = n * 10 + (progression[i] - '0');
    }
    return n;
}

Json PlayersPerDay(Connection& c) {
    Json out = Json::array();
    for (const SqlRow& r : c.Query("SELECT received_at / 86400 AS day, COUNT(DISTINCT uuid) "
                                   "FROM uploads GROUP BY day ORDER BY day"))
        out.push_back({{"day", DayText(Int(r[0]))}, {"players", Int(r[1])}});
    return out;
}

Json Funnel(Connection& c) {
    std::map<long long, long long> atLevel;
    for (const SqlRow& r : c.Query("SELECT level, COUNT(*) FROM players GROUP BY level"))
        atLevel[Int(r[0])] = Int(r[1]);
    Json out = Json::array();
    if (atLevel.empty()) return out;
    // curLvId is the level a player plays next: reached, not yet completed.
    const long long top = atLevel.rbegin()->first;
    long long total = 0;
    for (const auto& kv : atLevel) total += kv.second;
    long long below = 0;  // players whose next level is below L
    for (long long level = 1; level <= top; ++level) {
        const long long here = atLevel.count(level) ? atLevel[level] : 0;
        const long long reached = total - below;
        out.push_back({{"level", level}, {"reached", reached}, {"completed", reached - here}});
        below += here;
    }
    return out;
}

Json FailureRate(Connection& c) {
    std::map<int, std::pair<long long, long long>> byLevel;  // starts, fails
    for (const SqlRow& r : c.Query("SELECT name, status, COUNT(*) FROM events "
                                   "WHERE kind = 'progression' GROUP BY name, status")) {
        const int level = LevelOf(r[0].value_or(""));
        if (level <= 0) continue;
        const std::string status = r[1].value_or("");
        if (status == "Start") byLevel[level].first += Int(r[2]);
        if (status == "Fail") byLevel[level].second += Int(r[2]);
    }
    Json out = Json::array();
    for (const auto& [level, sf] : byLevel) {
        const double rate = sf.first > 0 ? static_cast<double>(sf.second) / sf.first : 0.0;
        out.push_back(
            {{"level", level}, {"starts", sf.first}, {"fails", sf.second}, {"rate", rate}});
    }
    return out;
}

Json Cars(Connection& c) {
    Json out = Json::array();
    for (const SqlRow& r :
         c.Query("SELECT cars, COUNT(*) FROM players GROUP BY cars ORDER BY cars"))
        out.push_back({{"cars", Int(r[0])}, {"players", Int(r[1])}});
    return out;
}

Json GoldByLevel(Connection& c) {
    Json out = Json::array();
    for (const SqlRow& r : c.Query("SELECT level, COUNT(*), AVG(gold_approx) FROM players "
                                   "GROUP BY level ORDER BY level"))
        out.push_back({{"level", Int(r[0])}, {"players", Int(r[1])}, {"averageGold", Real(r[2])}});
    return out;
}

Json Purchases(Connection& c) {
    Json out = Json::array();
    for (const SqlRow& r :
         c.Query("SELECT item_id, COUNT(*), SUM(amount) FROM events WHERE kind = 'resource' AND "
                 "name = 'Diamond' AND item_type IN ('IAP', 'GooglePlay') GROUP BY item_id "
                 "ORDER BY item_id"))
        out.push_back(
            {{"product", r[0].value_or("")}, {"count", Int(r[1])}, {"diamonds", Real(r[2])}});
    return out;
}

}  // namespace

Json DashboardStats(Connection& c) {
    return Json{{"playersPerDay", PlayersPerDay(c)}, {"funnel", Funnel(c)},
                {"failureRate", FailureRate(c)},     {"cars", Cars(c)},
                {"goldByLevel", GoldByLevel(c)},     {"purchases", Purchases(c)}};
}

Json PlayerRecord(Connection& c, const std::string& uuid) {
    SqlRows rows = c.Query(
        "SELECT uuid, platform, level, gold, updated_at, record FROM players WHERE uuid = ?",
        {uuid});
    if (rows.empty()) return nullptr;
    const SqlRow& r = rows[0];
    return Json{
        {"uuid", r[0].value_or("")}, {"platform", r[1].value_or("")},
        {"level", Int(r[2])},        {"gold", r[3].value_or("")},
        {"updatedAt", Int(r[4])},    {"record", Json::parse(r[5].value_or("{}"), nullptr, false)}};
}

}  // namespace lumen::server
