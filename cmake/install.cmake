# What `cmake --install` puts where (GNUInstallDirs; the .deb uses the same rules):
#   bin/lumenroad, share/lumenroad/assets/, the menu entry, hicolor icons rendered from the
#   game's SVG icon, the AppStream metainfo, and README, licence and changelog in the docs.
set(LUMEN_DIST "${CMAKE_SOURCE_DIR}/dist")
set(LUMEN_ICON_SVG "${CMAKE_SOURCE_DIR}/assets/UI/app_icon.svg")

# The release's date comes from its CHANGELOG entry, so the version is still only set once.
file(STRINGS "${CMAKE_SOURCE_DIR}/CHANGELOG.md" lumen_release_line
  REGEX "^## \\[${PROJECT_VERSION}\\] - [0-9]+-[0-9]+-[0-9]+$")
if(NOT lumen_release_line)
  message(FATAL_ERROR "CHANGELOG.md has no \"## [${PROJECT_VERSION}] - YYYY-MM-DD\" entry")
endif()
string(REGEX REPLACE ".* - " "" LUMEN_RELEASE_DATE "${lumen_release_line}")

configure_file("${LUMEN_DIST}/lumenroad.desktop.in"
  "${CMAKE_BINARY_DIR}/dist/${LUMEN_APP_ID}.desktop" @ONLY)
configure_file("${LUMEN_DIST}/lumenroad.metainfo.xml.in"
  "${CMAKE_BINARY_DIR}/dist/${LUMEN_APP_ID}.metainfo.xml" @ONLY)

# PNG icons through SDL2_image, the rasteriser the game draws its art with.
add_executable(lumen_render_icon "${LUMEN_DIST}/render_icon.cpp")
target_link_libraries(lumen_render_icon PRIVATE PkgConfig::SDL2 lumen_warnings)
set(lumen_icon_sizes 32 48 64 128 256)
set(lumen_icon_pngs)
foreach(size ${lumen_icon_sizes})
  set(png "${CMAKE_BINARY_DIR}/dist/icons/${size}x${size}/${LUMEN_APP_ID}.png")
  add_custom_command(OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/dist/icons/${size}x${size}"
    COMMAND lumen_render_icon "${LUMEN_ICON_SVG}" ${size} "${png}"
    DEPENDS lumen_render_icon "${LUMEN_ICON_SVG}"
    COMMENT "Rendering the ${size} px icon" VERBATIM)
  list(APPEND lumen_icon_pngs "${png}")
  install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(lumen_icons ALL DEPENDS ${lumen_icon_pngs})

install(TARGETS lumenroad RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${LUMEN_INSTALL_ASSETS_DIR}")
install(FILES "${CMAKE_BINARY_DIR}/dist/${LUMEN_APP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/dist/${LUMEN_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${LUMEN_ICON_SVG}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
  RENAME "${LUMEN_APP_ID}.svg")
install(FILES "${CMAKE_SOURCE_DIR}/README.md" "${CMAKE_SOURCE_DIR}/LICENSE"
  "${CMAKE_SOURCE_DIR}/CHANGELOG.md" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
