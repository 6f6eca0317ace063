// The document size of an SVG, read from its root element's width, height and viewBox, so
// knowing how big a picture is never costs a rasterisation.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::sdl {

struct SvgSize {
    float width = 0;  // CSS pixels (96 per inch), as the rasteriser counts them
    float height = 0;
};

// From the text of an SVG document: width and height in user units, px, pt, pc, in, cm or mm;
// a missing or percentage side follows the viewBox's aspect (the viewBox alone when both are
// missing). Nothing when the root element or a usable size is missing.
std::optional<SvgSize> ReadSvgSize(std::string_view document);

// The same for a file; reads only its head.
std::optional<SvgSize> ReadSvgFileSize(const std::filesystem::path& file);

}  // namespace engine::sdl
