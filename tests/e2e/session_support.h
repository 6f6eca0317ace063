// What the session tests share: a player's save folder played through several starts of the
// lumenroad binary, the dump read back, buttons found by their scene path, and the numbers of
// the tables the binary itself reads.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_lumenroad.h"
#include "platform/store/files.h"

namespace lumen::e2e {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// "YYYY-MM-DDTHH:MM:SS" of a second of the game clock (the clock reads its fields as given).
inline std::string ClockText(std::int64_t second) {
    const time_t t = static_cast<time_t>(second);
    tm fields{};
    gmtime_r(&t, &fields);
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &fields);
    return text;
}

// One table of assets/Data as header name -> text, row by row. Quoted fields may hold commas.
class Table {
  public:
    explicit Table(const std::string& name) {
        std::ifstream in(engine::Files::AssetsRoot() / "Data" / (name + ".csv"));
        std::string line;
        std::vector<std::string> header;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            std::vector<std::string> fields = Split(line);
            if (header.empty()) {
                header = std::move(fields);
                continue;
            }
            std::map<std::string, std::string> row;
            for (size_t i = 0; i < header.size() && i < fields.size(); ++i)
                row[header[i]] = fields[i];
            rows_.push_back(std::move(row));
        }
    }
    size_t size() const { return rows_.size(); }
    std::string Text(size_t row, const std::string& column) const {
        if (row >= rows_.size()) return {};
        auto it = rows_[row].find(column);
        return it == rows_[row].end() ? std::string() : it->second;
    }
    long long Number(size_t row, const std::string& column) const {
        const std::string text = Text(row, column);
        return text.empty() ? -1 : static_cast<long long>(std::stod(text));
    }
    std::vector<long long> Numbers(size_t row, const std::string& column) const {
        std::vector<long long> out;
        std::stringstream list(Text(row, column));
        for (std::string item; std::getline(list, item, ',');) out.push_back(std::stoll(item));
        return out;
    }

  private:
    static std::vector<std::string> Split(const std::string& line) {
        std::vector<std::string> fields(1);
        bool quoted = false;
        for (char c : line) {
            if (c == '"') {
                quoted = !quoted;
            } else if (c == ',' && !quoted) {
                fields.emplace_back();
            } else {
                fields.back() += c;
            }
        }
        return fields;
    }
    std::vector<std::map<std::string, std::string>> rows_;
};

inline const Json* FindButton(const Json& dump, const std::string& path) {
    for (const Json& b : dump["buttons"])
        if (b["path"] == path) return &b;
    return nullptr;
}

inline bool ButtonLive(const Json& dump, const std::string& path) {
    const Json* b = FindButton(dump, path);
    return b && (*b)["interactable"].get<bool>();
}

inline bool PanelOpen(const Json& dump, const std::string& name) {
    for (const Json& p : dump["panels"])
        if (p == name) return true;
    return false;
}

// "tap X Y" on the centre of a button as the previous dump saw it on screen.
inline std::string TapOn(const Json& dump, const std::string& path) {
    const Json* b = FindButton(dump, path);
    if (!b) {
        ADD_FAILURE() << "no button " << path << " on screen";
        return "tap -100 -100";
    }
    std::ostringstream line;
    line << "tap " << (*b)["screen"][0].get<double>() << " " << (*b)["screen"][1].get<double>();
    return line.str();
}

inline long long Gold(const Json& dump) {
    return std::stoll(dump["record"]["gold"].get<std::string>());
}

// A player's device: a work folder whose "save" folder is the --data-dir of every start.
class Device {
  public:
    Device() {
        std::string tmpl = (fs::temp_directory_path() / "lumen-session-XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir_ = tmpl;
    }
    ~Device() {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    bool ok() const { return !dir_.empty(); }
    const fs::path& dir() const { return dir_; }

    // Another device holding a copy of this one's save, as it is between two starts.
    void CopySaveTo(Device& other) const {
        fs::remove_all(other.dir_ / "save");
        fs::copy(dir_ / "save", other.dir_ / "save", fs::copy_options::recursive);
    }

    // Starts the game at `clock` for `seconds` of game time with the given input lines;
    // returns the dump, or null after a failure the test has been told about.
    Json Start(std::int64_t clock, double seconds, const std::vector<std::string>& script = {},
               const std::vector<std::string>& extra = {}, std::uint32_t seed = 5) {
        std::ofstream(dir_ / "input.txt") << Lines(script);
        std::vector<std::string> args{
            "--headless", "--seconds",      Decimal(seconds), "--seed", std::to_string(seed),
            "--clock",    ClockText(clock), "--data-dir",     "save",   "--input",
            "input.txt",  "--dump",         "dump.json"};
        args.insert(args.end(), extra.begin(), extra.end());
        fs::remove(dir_ / "dump.json");
        last_ = RunLumenroad(args, dir_);
        EXPECT_EQ(last_.status, 0) << last_.err;
        // A click on a missing or dead button, or any other fault, is logged as an error.
        EXPECT_EQ(last_.err.find("error: "), std::string::npos) << last_.err;
        Json dump = Json::parse(ReadFile(dir_ / "dump.json"), nullptr, false);
        EXPECT_FALSE(dump.is_discarded()) << "no dump; stderr:\n" << last_.err;
        return dump.is_discarded() ? Json() : dump;
    }
    const RunResult& last() const { return last_; }
    std::string DumpText() const { return ReadFile(dir_ / "dump.json"); }

  private:
    static std::string Lines(const std::vector<std::string>& script) {
        std::string text;
        for (const std::string& line : script) text += line + "\n";
        return text;
    }
    static std::string Decimal(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    fs::path dir_;
    RunResult last_;
};

}  // namespace lumen::e2e
