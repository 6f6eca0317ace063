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

}  // namespace engine::sdl
