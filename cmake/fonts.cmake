# The SDL layer finds its font files through fontconfig.
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
target_link_libraries(lumen_sdl PUBLIC PkgConfig::FONTCONFIG)
