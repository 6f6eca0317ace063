#include "data/table_fetch.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "data/table_reader.h"
#include "data/table_set.h"
#include "platform/core/log.h"
#include "platform/crypto/sha256.h"
#include "platform/net/http_client.h"
#include "platform/net/url.h"
#include "platform/store/files.h"

namespace lumen {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLogPrefix = "(TABLES) ";

std::optional<std::map<std::string, std::string>> ReadManifest(const fs::path& folder) {
    std::optional<std::string> text = engine::Files::ReadText(folder / TableFetch::kManifest);
    std::map<std::string, std::string> etags;
    if (!text) return etags;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) return etags;  // a damaged manifest only costs a fresh download
    for (auto& [name, etag] : j.items())
        if (etag.is_string() && IsTableName(name)) etags[name] = etag.get<std::string>();
    return etags;
}

// Replaces `target` by `staged` in one step where the system allows it: a crash leaves
// either the old folder or the new one, never a mix.
bool SwapIn(const fs::path& staged, const fs::path& target, std::string* why) {
    std::string failure;
    bool ok = true;
    if (!engine::Files::Exists(target)) {
        ok = engine::Files::Rename(staged, target, &failure);
    } else {
#ifdef RENAME_EXCHANGE
        ok = renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0;
        if (!ok) failure = std::strerror(errno);
#else
        // Two steps: a crash between them leaves no override folder, so the next start
        // loads the bundled tables, a good set too.
        const fs::path old = target.string() + ".old";
        engine::Files::RemoveAll(old);
        if (engine::Files::Rename(target, old, &failure) &&
            engine::Files::Rename(staged, target, &failure)) {
            engine::Files::RemoveAll(old);
        }
#endif
    }
    if (!ok) {
        if (why) *why = "cannot install the tables: " + failure;
        return false;
    }
    engine::Files::RemoveAll(staged);  // after an exchange it holds the old set
    return true;
}

}  // namespace

TableFetch::TableFetch(Context context) : context_(std::move(context)) {}

void TableFetch::Start() {
    if (!context_.http || context_.serverUrl.empty() || context_.dataFolder.empty()) return;
    StartCoroutine(FetchRoutine());
}

void TableFetch::Finish(std::string outcome, bool problem) {
    if (problem) {
        engine::Log::Warning(kLogPrefix + outcome);
    } else {
        engine::Log::Info(kLogPrefix + outcome);
    }
    outcome_ = std::move(outcome);
}

engine::Routine TableFetch::Get(std::string url,
                                std::shared_ptr<std::optional<engine::HttpResult>> out) {
    context_.http->Get(url, [out](const engine::HttpResult& r) { *out = r; });
    engine::WaitUntil finished([out] { return out->has_value(); });
    co_await finished;
}

engine::Routine TableFetch::FetchRoutine() {
    const std::string base =
        context_.serverUrl + "/gameapp/rescue/tables/" + engine::UrlEncode(context_.version) + "/";
    auto index = std::make_shared<std::optional<engine::HttpResult>>();
    co_await Get(base + "index.json", index);
    if (!(*index)->ok()) {
        // No server, or nothing published for this version: the game goes on as it is. This
        // is the usual case and is not logged; when it ends depends on the network, so a line
        // would make two runs of the same input differ.
        outcome_ = "no published tables";
        co_return;
    }
    nlohmann::json published = nlohmann::json::parse((*index)->body, nullptr, false);
    if (!published.is_object()) {
        Finish("the server's table index is not a JSON object", true);
        co_return;
    }

    const fs::path folder = context_.dataFolder / context_.version;
    std::map<std::string, std::string> installed =
        ReadManifest(folder).value_or(std::map<std::string, std::string>{});
    std::map<std::string, std::string> downloads, etags = installed;
    for (auto& [name, etag] : published.items()) {
        if (!IsTableName(name) || !etag.is_string()) continue;
        const std::string tag = etag.get<std::string>();
        if (installed.count(name) && installed[name] == tag) continue;
        auto table = std::make_shared<std::optional<engine::HttpResult>>();
        co_await Get(base + name + ".csv", table);
        if (!(*table)->ok()) {
            Finish("the table " + name + " did not download; the installed set stays", true);
            co_return;
        }
        // The ETag is the text's SHA-256: a cut-off or altered download shows.
        if (tag != "\"" + engine::Sha256Hex((*table)->body) + "\"") {
            Finish("the table " + name + " arrived damaged; the installed set stays", true);
            co_return;
        }
        downloads[name] = std::move((*table)->body);
        etags[name] = tag;
    }
    if (downloads.empty()) {
        Finish("the installed tables are up to date", false);
        co_return;
    }
    std::string why;
    if (!Install(folder, downloads, etags, &why)) {
        Finish(why, true);
        co_return;
    }
    Finish("installed " + std::to_string(downloads.size()) + " table(s) for the next start", false);
}

bool TableFetch::Install(const fs::path& folder,
                         const std::map<std::string, std::string>& downloads,
                         const std::map<std::string, std::string>& etags, std::string* why) {
    auto textOf = [&](std::string_view name) -> std::optional<std::string> {
        const std::string file = std::string(name) + ".csv";
        if (auto it = downloads.find(std::string(name)); it != downloads.end()) return it->second;
        if (auto local = engine::Files::ReadText(folder / file)) return local;
        if (auto asset = engine::Files::AssetPath("Data/" + file))
            return engine::Files::ReadText(*asset);
        return std::nullopt;
    };
    TableFault fault;
    ReadTableSet(textOf, fault);
    if (fault) {
        if (why) *why = std::string("the server's tables were refused: ") + fault->what();
        return false;
    }

    // The new folder: the current one's files, the downloads over them, the manifest.
    const fs::path staged = folder.string() + ".incoming";
    engine::Files::RemoveAll(staged);  // a crash's leftovers
    if (!engine::Files::MakeDirs(staged)) {
        if (why) *why = "cannot create " + staged.string();
        return false;
    }
    for (const fs::path& file : engine::Files::ListFiles(folder)) {
        const std::string name = file.filename().string();
        if (name == kManifest) continue;
        auto text = engine::Files::ReadText(file);
        if (!text || !engine::Files::WriteAtomic(staged / name, *text)) {
            if (why) *why = "cannot copy " + file.string();
            engine::Files::RemoveAll(staged);
            return false;
        }
    }
    nlohmann::json manifest = nlohmann::json::object();
    for (const auto& [name, etag] : etags) manifest[name] = etag;
    bool written = engine::Files::WriteAtomic(staged / kManifest, manifest.dump(1));
    for (const auto& [name, text] : downloads)
        written = written && engine::Files::WriteAtomic(staged / (name + ".csv"), text);
    if (!written) {
        if (why) *why = "cannot write the tables into " + staged.string();
        engine::Files::RemoveAll(staged);
        return false;
    }
    return SwapIn(staged, folder, why);
}

}  // namespace lumen
