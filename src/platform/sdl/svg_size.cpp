/*
 * Finds an SVG's size by scanning text, without an XML parser. ReadSvgFileSize passes the head of
 * the file to ReadSvgSize, which skips to the root tag, picks attributes out of it and turns them
 * into pixels through Length and Number. Width and height win when both are usable; otherwise the
 * viewBox supplies the missing side or both. Input that does not fit ends in nullopt.
 */
#include "platform/sdl/svg_size.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <string>

namespace engine::sdl {
namespace {

// The value of attribute `name` in a start tag, or nothing.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    // A hit may be only part of a longer name, as "width" is in "stroke-width", so the search goes
    // on until a whole name turns up.
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // A whole attribute name: preceded by white space, followed by '=' (spaces allowed).
        const bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t' ||
                                       tag[at - 1] == '\n' || tag[at - 1] == '\r');
        size_t i = at + name.size();
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n')) ++i;
        if (!starts || i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n')) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        const size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// A number at the start of s; s is advanced past it.
std::optional<float> Number(std::string_view& s) {
    s = Trim(s);
    float v = 0;
    // from_chars takes a minus sign but no plus, so a leading '+' is stepped over by hand.
    const char* begin = s.data() + (!s.empty() && s.front() == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(begin, s.data() + s.size(), v);
    // from_chars also reads "inf" and "nan", which the finite check turns away.
    if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    // Measured from s.data(), not `begin`, so a skipped '+' is removed as well. "12pt" gives 12
    // and leaves "pt" for the unit.
    s.remove_prefix(static_cast<size_t>(end - s.data()));
    return v;
}

// A length in CSS pixels; nothing for a percentage, an unknown unit or a size not above 0.
std::optional<float> Length(std::string_view text) {
    auto v = Number(text);
    if (!v || *v <= 0) return std::nullopt;
    const std::string_view unit = Trim(text);
    struct Unit {
        std::string_view name;
        float pixels;
    };
    static constexpr Unit kUnits[] = {{"", 1},
                                      {"px", 1},
                                      {"pt", 96.0f / 72},
                                      {"pc", 16},
                                      {"in", 96},
                                      {"cm", 96.0f / 2.54f},
                                      {"mm", 9.6f / 2.54f}};
    for (const Unit& u : kUnits) {
        // 72pt comes out as 72 * 96 / 72 = 96 pixels. A bare number matches the empty unit and
        // counts as pixels.
        if (unit == u.name) return *v * u.pixels;
    }
    return std::nullopt;
}

}  // namespace

std::optional<SvgSize> ReadSvgSize(std::string_view document) {
    // The first element past the prolog, comments and declarations must be the root <svg>.
    size_t start = 0, end = 0;
    while (true) {
        start = document.find('<', end);
        if (start == std::string_view::npos) return std::nullopt;
        const std::string_view rest = document.substr(start);
        if (rest.starts_with("<!--")) {
            // The search starts after the four characters of "<!--". Comments are handled apart
            // from other markup because they may contain '>' or a whole "<svg" tag.
            end = document.find("-->", start + 4);
            if (end == std::string_view::npos) return std::nullopt;
            end += 3;
            continue;
        }
        end = document.find('>', start);
        if (end == std::string_view::npos) return std::nullopt;
        if (rest.starts_with("<?") || rest.starts_with("<!")) continue;
        // The character after "<svg" must end the name, so an element whose name merely begins
        // with svg is not taken for the root.
        const char after = rest.size() > 4 ? rest[4] : '\0';
        if (rest.starts_with("<svg") && (after == ' ' || after == '\t' || after == '\n' ||
                                         after == '\r' || after == '>' || after == '/')) {
            break;
        }
        return std::nullopt;
    }
    const std::string_view tag = document.substr(start, end - start);

    std::optional<float> w, h;
    // A percentage or unknown unit leaves the side unset, just like a missing attribute, so the
    // viewBox can fill it in.
    if (auto a = Attribute(tag, "width")) w = Length(*a);
    if (auto a = Attribute(tag, "height")) h = Length(*a);
    if (w && h) return SvgSize{*w, *h};

    std::optional<SvgSize> box;
    if (auto a = Attribute(tag, "viewBox")) {
        std::string_view s = *a;
        float values[4];
        bool ok = true;
        // The four values may be parted by spaces, commas or both. A bad number clears `ok`, and
        // the box is then ignored however the others read.
        for (float& value : values) {
            if (!s.empty() && s.front() == ',') s.remove_prefix(1);
            auto v = Number(s);
            if (!v) ok = false;
            value = v.value_or(0);
            s = Trim(s);
            if (!s.empty() && s.front() == ',') s.remove_prefix(1);
        }
        // The first two values are the origin; only the last two are a size, and they must be
        // above 0 because they serve as divisors below.
        if (ok && values[2] > 0 && values[3] > 0) box = SvgSize{values[2], values[3]};
    }
    if (!box) return std::nullopt;
    // With width 200 and a viewBox of "0 0 100 50", the height is 200 * 50 / 100 = 100.
    if (w) return SvgSize{*w, *w * box->height / box->width};
    if (h) return SvgSize{*h * box->width / box->height, *h};
    return box;
}

std::optional<SvgSize> ReadSvgFileSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // The root element comes after at most a prolog and comments; 16 KB is plenty.
    std::string head(16 * 1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer ends the read early, so the text is cut to the bytes that
    // arrived. A root tag that runs past the buffer has no '>' and gives nothing.
    head.resize(static_cast<size_t>(in.gcount()));
    return ReadSvgSize(head);
}

}  // namespace engine::sdl
