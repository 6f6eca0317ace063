// Any text as settings.json in the data folder, and the same text cut into values of the
// LUMENROAD_* environment: the settings always load, every getter answers a usable value, and
// no message quotes a value the environment held.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/settings.h"

namespace {

// The folder whose settings.json holds the fuzz input, rewritten for every input.
const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                          ("lumen-fuzz-settings-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    return folder;
}

constexpr std::string_view kMarker = "FUZZSECRET";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = DataFolder() / engine::Settings::kFileName;
    {
        FILE* f = std::fopen(file.c_str(), "wb");
        if (!f) return 0;
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    // Each variable gets the next line of the input.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    std::size_t next = 0;
    auto env = [&](const std::string&) -> std::optional<std::string> {
        if (next >= lines.size()) return std::nullopt;
        return lines[next++];
    };

    engine::LogCapture log;
    const engine::Settings s = engine::Settings::Load({}, DataFolder(), env);
    for (const auto& [key, value] : engine::Settings::Defaults().items()) {
        (void)value;
        (void)s.String(key);
        (void)s.Int(key, 7);
        if (!std::isfinite(s.Float(key, 1.5f))) __builtin_trap();
        (void)s.Bool(key);
    }
    (void)s.StorePrice("lumenroad_pay_item_1");

    // The environment holds values only, and values are never logged: with the marker in
    // them, no line may show it. (A file may name an unknown setting, which is reported.)
    if (text.find(kMarker) != std::string::npos) {
        engine::LogCapture envLog;
        next = 0;
        (void)engine::Settings::Load({}, {}, env);
        for (const auto& line : envLog.lines())
            if (line.text.find(kMarker) != std::string::npos) __builtin_trap();
    }
    return 0;
}
