// The preference store of the browser build (platform/store/prefs.h): the page's
// localStorage, one item per key, written through on every set. Values keep their type as
// a one-letter tag before the text ("s", "i", "f"). A refused or full storage is logged and
// the store goes on in memory, retrying the unsaved keys on the next write and on Save.

#include <charconv>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/core/decimal.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/web/web_imports.h"

namespace engine {

namespace {

std::string Encode(const PrefsValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return "s" + *s;
    if (const auto* i = std::get_if<int>(&v)) return "i" + std::to_string(*i);
    char text[32];
    std::snprintf(text, sizeof text, "f%.9g", static_cast<double>(std::get<float>(v)));
    return text;
}

std::optional<PrefsValue> Decode(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::string_view body = text.substr(1);
    switch (text.front()) {
        case 's':
            return PrefsValue(std::string(body));
        case 'i': {
            int i = 0;
            auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), i);
            if (ec != std::errc{} || end != body.data() + body.size()) return std::nullopt;
            return PrefsValue(i);
        }
        case 'f': {
            float f = 0;
            auto [end, ec] = DecimalFromChars(body.data(), body.data() + body.size(), f);
            if (ec != std::errc{} || end != body.data() + body.size()) return std::nullopt;
            return PrefsValue(f);
        }
        default:
            return std::nullopt;
    }
}

// The changes of a transaction, written as one item before they are applied, so a tab closed
// part way keeps all of them or none: the next start finishes what the journal holds.
constexpr std::string_view kJournal = "#journal";
// The analytics queue's item (web_analytics_queue.h) shares the storage but is no preference.
constexpr std::string_view kAnalyticsQueue = "#analytics";

bool Store(std::string_view key, const std::string& encoded) {
    return lumen_web_storage_set(key.data(), static_cast<int>(key.size()), encoded.data(),
                                 static_cast<int>(encoded.size())) != 0;
}

}  // namespace

struct Prefs::Impl {
    PrefsValues values;
    std::filesystem::path file;
    bool browser = false;  // writes go to the page's storage
    bool refused = false;  // the page's storage was asked for and cannot be used
    int depth = 0;         // open transactions
    std::set<std::string, std::less<>> inTransaction;
    std::set<std::string, std::less<>> unsaved;
    bool unsavedClear = false;
    int failures = 0;

    void Open(const std::filesystem::path& folder) {
        file = folder / "localStorage";
        browser = true;
        const int size = lumen_web_storage_all(nullptr, 0);
        if (size < 0) {
            Log::Error(
                "Prefs: the browser's storage cannot be read; preferences are kept in "
                "memory only");
            browser = false;
            refused = true;
            return;
        }
        std::string text(static_cast<size_t>(size), '\0');
        lumen_web_storage_all(text.data(), size);
        const nlohmann::json all = nlohmann::json::parse(text, nullptr, false);
        if (!all.is_object()) return;
        for (const auto& [key, item] : all.items()) {
            if (!item.is_string() || key == kJournal || key == kAnalyticsQueue) continue;
            if (auto v = Decode(item.get_ref<const std::string&>())) values[key] = std::move(*v);
        }
        if (auto journal = all.find(kJournal); journal != all.end() && journal->is_string()) {
            Replay(journal->get_ref<const std::string&>());
        }
    }

    // Finishes the transaction a closed tab left in the journal.
    void Replay(const std::string& text) {
        const nlohmann::json changes = nlohmann::json::parse(text, nullptr, false);
        if (changes.is_object()) {
            for (const auto& [key, item] : changes.items()) {
                if (item.is_string()) {
                    if (auto v = Decode(item.get_ref<const std::string&>())) values[key] = *v;
                } else {
                    values.erase(key);
                }
                unsaved.insert(key);
            }
        }
        if (FlushUnsaved()) {
            lumen_web_storage_remove(kJournal.data(), static_cast<int>(kJournal.size()));
        }
    }

    // The outermost transaction ends: its changes go to the journal, then to their keys.
    void Commit() {
        std::set<std::string, std::less<>> keys;
        keys.swap(inTransaction);
        if (!browser || keys.empty()) return;
        nlohmann::json changes = nlohmann::json::object();
        for (const std::string& key : keys) {
            auto it = values.find(key);
            changes[key] =
                it == values.end() ? nlohmann::json(nullptr) : nlohmann::json(Encode(it->second));
        }
        if (!FlushUnsaved() || !Store(kJournal, changes.dump())) {
            unsaved.insert(keys.begin(), keys.end());
            Failed("a transaction");
            return;
        }
        unsaved.insert(keys.begin(), keys.end());
        if (FlushUnsaved()) {
            lumen_web_storage_remove(kJournal.data(), static_cast<int>(kJournal.size()));
        } else {
            Failed("a transaction");
        }
    }

    bool WriteKey(std::string_view key) {
        auto it = values.find(key);
        if (it == values.end()) {
            return lumen_web_storage_remove(key.data(), static_cast<int>(key.size())) != 0;
        }
        return Store(key, Encode(it->second));
    }

    void Failed(std::string_view what) {
        ++failures;
        if (failures == 1 || failures % 100 == 0) {
            Log::Error("Prefs: cannot write " + std::string(what) +
                       " to the browser's storage (full or refused); kept in memory, will retry (" +
                       std::to_string(failures) + (failures == 1 ? " failure)" : " failures)"));
        }
    }

    bool FlushUnsaved() {
        if (unsavedClear) {
            if (!lumen_web_storage_clear()) return false;
            unsavedClear = false;
        }
        while (!unsaved.empty()) {
            auto first = unsaved.begin();
            if (!WriteKey(*first)) return false;
            unsaved.erase(first);
        }
        return true;
    }

    void Persist(std::string_view key) {
        if (!browser) return;
        if (depth > 0) {
            inTransaction.emplace(key);
            return;
        }
        if (!FlushUnsaved() || !WriteKey(key)) {
            unsaved.emplace(key);
            std::string what(1, '"');
            what.append(key).push_back('"');
            Failed(what);
        }
    }
};

Prefs::Prefs() : impl_(std::make_unique<Impl>()) {}

Prefs::Prefs(const std::filesystem::path& folder) : impl_(std::make_unique<Impl>()) {
    impl_->Open(folder);
}

Prefs::~Prefs() = default;
Prefs::Prefs(Prefs&&) noexcept = default;
Prefs& Prefs::operator=(Prefs&&) noexcept = default;

PrefsValues& Prefs::values() {
    return impl_->values;
}

const PrefsValues& Prefs::values() const {
    return impl_->values;
}

void Prefs::Changed(std::string_view key) {
    impl_->Persist(key);
}

void Prefs::DeleteAll() {
    impl_->values.clear();
    impl_->unsaved.clear();
    impl_->inTransaction.clear();
    if (!impl_->browser) return;
    if (!lumen_web_storage_clear()) {
        impl_->unsavedClear = true;
        impl_->Failed("the deletion of every key");
    }
}

Prefs::Transaction::Transaction(Prefs& prefs) : prefs_(prefs) {
    ++prefs_.impl_->depth;
}

Prefs::Transaction::~Transaction() {
    if (--prefs_.impl_->depth == 0) prefs_.impl_->Commit();
}

bool Prefs::writing() const {
    return !impl_->refused && impl_->unsaved.empty() && !impl_->unsavedClear;
}

void Prefs::Save(bool) {
    // Every set is already in the page's storage; only earlier failures are left to write.
    if (!impl_->browser) return;
    if ((impl_->unsavedClear || !impl_->unsaved.empty()) && !impl_->FlushUnsaved()) {
        impl_->Failed("earlier changes");
    }
}

bool Prefs::persistent() const {
    return impl_->browser;
}

const std::filesystem::path& Prefs::file() const {
    return impl_->file;
}

}  // namespace engine
