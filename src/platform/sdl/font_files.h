// Which font file each face is drawn from, asked of fontconfig so the game finds its fonts
// wherever the system keeps them.
#pragma once

#include <string>
#include <string_view>

#include "platform/sdl/font_cache.h"

namespace engine::sdl {

// The fontconfig pattern a face asks for ("DejaVu Sans:style=Book", ...).
std::string_view FontPattern(FontFace face);

// The file fontconfig matches for the face, or the Debian path of the packaged font when
// fontconfig finds nothing. Looked up once per process; the text stays valid.
const std::string& FontFilePath(FontFace face);

// Asks fontconfig now, on any thread (a window does while its renderer starts), so the first
// text drawn does not wait for it. What the lookup has to say is logged by the first
// FontFilePath, on the thread that draws.
void LookUpFontFiles();

}  // namespace engine::sdl
