/*
 * Finds the pictures under a folder, sizes an offscreen surface to hold them in a grid, and builds
 * one draw list with a title, the pictures and their names. The list is presented as a single
 * frame and saved as PNG. Its y axis points up, so rows are placed downwards from the top edge.
 */
#include "platform/sdl/gallery.h"

#include <algorithm>
#include <vector>

#include "platform/sdl/offscreen_backend.h"

namespace engine::sdl {
namespace {

constexpr int kColumns = 6;
constexpr float kCellWidth = 120;
constexpr float kCellHeight = 150;
constexpr float kPicture = 100;  // the box each picture is fitted into
constexpr float kHeader = 60;

// Paths are relative to root with forward slashes, the form later passed as texture names. Sorting
// keeps the sheet's order stable, since directory order is unspecified. Extensions match by exact
// case, and an error while walking ends the list early.
std::vector<std::string> Pictures(const std::filesystem::path& root) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string ext = it->path().extension().string();
        if (ext != ".svg" && ext != ".png") continue;
        out.push_back(std::filesystem::relative(it->path(), root, ec).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

DrawItem Label(std::string text, Rect box, float size, TextAlign align) {
    DrawItem t;
    t.kind = DrawItem::Kind::Text;
    t.text = std::move(text);
    t.rect = box;
    t.fontSize = size;
    t.align = align;
    t.color = Color::Hex("#1b2340");
    return t;
}

}  // namespace

int RenderGallery(const std::filesystem::path& root, const std::filesystem::path& file,
                  std::string& error) {
    const std::vector<std::string> pictures = Pictures(root);
    if (pictures.empty()) {
        error = "no SVG or PNG pictures under " + root.string();
        return -1;
    }
    // Rounds up so a part-filled last row counts: 13 pictures give (13 + 5) / 6 = 3 rows, and a
    // height of 60 + 3 * 150 = 510.
    const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    OffscreenOptions options;
    options.width = static_cast<int>(kColumns * kCellWidth);
    options.height = static_cast<int>(kHeader + rows * kCellHeight);
    options.assetsRoot = root;
    auto backend = CreateOffscreenBackend(options, error);
    if (!backend) return -1;
    auto* offscreen = static_cast<OffscreenBackend*>(backend.get());

    DrawList sheet;
    sheet.width = options.width;
    sheet.height = options.height;
    sheet.background = Color::Hex("#d9d4c7");
    const float top = static_cast<float>(options.height);
    sheet.items.push_back(Label(std::to_string(pictures.size()) + " pictures under assets/",
                                {0, top - kHeader, static_cast<float>(options.width), kHeader}, 28,
                                TextAlign::MiddleCenter));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const float x = static_cast<float>(i % kColumns) * kCellWidth;
        // The cell's bottom edge: on a sheet 510 high, i = 7 falls in row 1, so y = 510 - 60 - 2 *
        // 150 = 150.
        const float y = top - kHeader - static_cast<float>(i / kColumns + 1) * kCellHeight;
        const auto natural = offscreen->renderer().textures().NaturalSize(pictures[i]);
        if (natural.width > 0 && natural.height > 0) {
            // The smaller ratio keeps the whole picture in the box: 200 by 50 gives min(0.5, 2)
            // and is drawn 100 by 25.
            const float scale = std::min(kPicture / natural.width, kPicture / natural.height);
            const float w = natural.width * scale, h = natural.height * scale;
            const float cx = x + kCellWidth / 2, cy = y + 40 + kPicture / 2;
            const Vec2 corners[4] = {{cx - w / 2, cy - h / 2},
                                     {cx + w / 2, cy - h / 2},
                                     {cx + w / 2, cy + h / 2},
                                     {cx - w / 2, cy + h / 2}};
            sheet.AddQuad(corners, Color::white(), pictures[i]);
        }
        std::string name = pictures[i].substr(0, pictures[i].find_last_of('.'));
        sheet.items.push_back(
            Label(std::move(name), {x + 2, y + 2, kCellWidth - 4, 36}, 12, TextAlign::UpperCenter));
    }
    // Present may only keep the frame; SavePng draws a pending one before reading the pixels, so
    // it has to follow.
    backend->Present(Frame::OfScreen(std::move(sheet)));
    if (!backend->SavePng(file, error)) return -1;
    return static_cast<int>(pictures.size());
}

}  // namespace engine::sdl
