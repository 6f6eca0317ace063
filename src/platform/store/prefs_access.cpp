// The typed reads and writes of the preference store, shared by its storage backends: each
// backend gives the in-memory copy (values()) and writes a changed key through (Changed()).

#include "platform/store/prefs.h"

namespace engine {

namespace {

template <class T>
const T* Find(const PrefsValues& values, std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
    const auto* v = Find<std::string>(values(), key);
    return v ? *v : std::string(fallback);
}

int Prefs::GetInt(std::string_view key, int fallback) const {
    const auto* v = Find<int>(values(), key);
    return v ? *v : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
    const auto* v = Find<float>(values(), key);
    return v ? *v : fallback;
}

void Prefs::Set(std::string_view key, PrefsValue value) {
    auto it = values().find(key);
    if (it == values().end()) {
        values().emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    Changed(key);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void Prefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

bool Prefs::HasKey(std::string_view key) const {
    return values().contains(key);
}

void Prefs::DeleteKey(std::string_view key) {
    auto it = values().find(key);
    if (it == values().end()) return;
    values().erase(it);
    Changed(key);
}

}  // namespace engine
