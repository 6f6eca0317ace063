/*
 * Turns a resource path into a Sprite by finding its .svg or .png under the assets folder and
 * reading the natural size from the start of the file, without decoding the image. Sprite::Load
 * settles the path and picks the file, ReadHead fetches its first bytes, and SvgSize or PngSize
 * parses them. The helpers answer nullopt for whatever they cannot use, which Load turns into one
 * logged error and an empty sprite.
 */
#include "platform/core/sprite.h"
#include "platform/core/decimal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/assets_folder.h"
#include "platform/core/log.h"
#include "platform/core/resource_path.h"

namespace engine {

namespace {

// Enough of the file to hold an SVG root element or a PNG header.
constexpr size_t kHeaderBytes = 8192;

bool IsFile(const std::filesystem::path& file) {
    struct stat st;
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> ReadHead(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes(kHeaderBytes, '\0');
    size_t got = 0;
    // A single read may deliver fewer bytes than asked for, so this goes on until the buffer is
    // full or nothing more comes. A file shorter than the buffer gives a shorter string.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

// A leading number of an attribute such as "80", "80px" or "80.5"; none for "100%".
std::optional<float> Length(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    float value = 0;
    auto [end, ec] = DecimalFromChars(text.data(), text.data() + text.size(), value);
    // Zero and negative lengths count as missing, so SvgSize can still fall back to the viewBox.
    if (ec != std::errc{} || value <= 0) return std::nullopt;
    std::string_view unit(end, static_cast<size_t>(text.data() + text.size() - end));
    if (!unit.empty() && unit.front() == '%') return std::nullopt;
    return value;
}

// The value of `name` inside one tag, without its quotes. The result is a view into `element`, so
// the file's text must outlive it.
std::optional<std::string_view> Attribute(std::string_view element, std::string_view name) {
    size_t at = 0;
    while ((at = element.find(name, at)) != std::string_view::npos) {
        // Only a match after whitespace starts an attribute: looking for "width" in
        // `stroke-width="2" width="80"` skips the first, which follows a '-', and returns "80".
        const bool startsWord = at > 0 && (element[at - 1] == ' ' || element[at - 1] == '\n' ||
                                           element[at - 1] == '\t' || element[at - 1] == '\r');
        size_t eq = at + name.size();
        while (eq < element.size() && element[eq] == ' ') ++eq;
        if (startsWord && eq < element.size() && element[eq] == '=') {
            size_t open = eq + 1;
            while (open < element.size() && element[open] == ' ') ++open;
            if (open >= element.size()) return std::nullopt;
            const char quote = element[open];
            if (quote != '"' && quote != '\'') return std::nullopt;
            // The value ends at the same kind of quote that opened it, so the other kind may
            // appear inside.
            size_t close = element.find(quote, open + 1);
            if (close == std::string_view::npos) return std::nullopt;
            return element.substr(open + 1, close - open - 1);
        }
        at += name.size();
    }
    return std::nullopt;
}

// width/height of the root element, else the size of its viewBox.
std::optional<Vec2> SvgSize(std::string_view text) {
    size_t start = text.find("<svg");
    if (start == std::string_view::npos) return std::nullopt;
    size_t end = text.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    // Cut at the first '>' so that a child element's width or height is never taken for the
    // root's. A root tag that does not end within the bytes read yields no size.
    std::string_view root = text.substr(start, end - start);

    std::optional<float> w, h;
    if (auto a = Attribute(root, "width")) w = Length(*a);
    if (auto a = Attribute(root, "height")) h = Length(*a);
    // Both are needed: with width="80" and height="100%" the 80 is dropped too and the viewBox
    // decides.
    if (w && h) return Vec2{*w, *h};

    if (auto box = Attribute(root, "viewBox")) {
        float numbers[4] = {};
        std::string_view rest = *box;
        for (float& n : numbers) {
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == ','))
                rest.remove_prefix(1);
            auto [next, ec] = DecimalFromChars(rest.data(), rest.data() + rest.size(), n);
            if (ec != std::errc{}) return std::nullopt;
            rest.remove_prefix(static_cast<size_t>(next - rest.data()));
        }
        // The first two numbers are the origin and play no part in the size: "0 0 64 32" gives 64
        // by 32.
        if (numbers[2] > 0 && numbers[3] > 0) return Vec2{numbers[2], numbers[3]};
    }
    return std::nullopt;
}

std::optional<Vec2> PngSize(std::string_view bytes) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    if (bytes.size() < 24) return std::nullopt;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(bytes[static_cast<size_t>(i)]) != kSignature[i])
            return std::nullopt;
    if (bytes.substr(12, 4) != "IHDR") return std::nullopt;
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        // Most significant byte first: 00 00 01 2C gives 300. The cast keeps bytes from 0x80 up
        // from being sign-extended where char is signed.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

Sprite Sprite::Load(std::string_view path) {
    // Tested before the path is joined to the assets root, so a refused one never reaches the file
    // system.
    if (!IsSafeResourcePath(path)) {
        Log::Error("Sprite path refused: '" + std::string(path) + "'");
        return {};
    }
    // The path may name the file with its extension or without one.
    std::string stem(path);
    // "UI/btn.png" and "UI/btn" both end up as "UI/btn", which is also what the sprite stores. The
    // size test keeps a bare ".svg" from shrinking to an empty stem.
    for (std::string_view ext : {".svg", ".png"})
        if (stem.size() > ext.size() && stem.ends_with(ext)) stem.resize(stem.size() - ext.size());

    const std::filesystem::path& root = AssetsFolder();
    for (std::string_view ext : {".svg", ".png"}) {
        const std::filesystem::path file = root / (stem + std::string(ext));
        // Only a missing file moves on to the next extension; an .svg that exists but has no
        // readable size ends the lookup, even with a .png beside it.
        if (!IsFile(file)) continue;
        auto head = ReadHead(file);
        std::optional<Vec2> size;
        if (head) size = ext == ".svg" ? SvgSize(*head) : PngSize(*head);
        if (!size) {
            Log::Error("Sprite '" + stem + "' has no readable size in " + file.string());
            return {};
        }
        Sprite sprite;
        sprite.path = stem;
        sprite.pixelSize = *size;
        return sprite;
    }
    Log::Error("Sprite not found: '" + stem + "'");
    return {};
}

}  // namespace engine
