# Facts of the build the code reads from generated headers under build/generated/:
#  - lumen_version.h: the game's version, kept only in project(VERSION) in CMakeLists.txt
#    (Application::version, --version, the table override folder; the package and the
#    AppStream release read PROJECT_VERSION too);
#  - lumen_install_layout.h: where the installed assets sit relative to the installed
#    binary, so an installed or moved tree finds them without a compiled-in absolute path.
include(GNUInstallDirs)

set(LUMEN_APP_ID "com.tidewell.LumenRoad")
set(LUMEN_INSTALL_ASSETS_DIR "${CMAKE_INSTALL_DATADIR}/lumenroad/assets")
file(RELATIVE_PATH LUMEN_ASSETS_FROM_BINARY
  "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}"
  "${CMAKE_INSTALL_PREFIX}/${LUMEN_INSTALL_ASSETS_DIR}")

configure_file("${CMAKE_CURRENT_LIST_DIR}/version.h.in"
  "${CMAKE_BINARY_DIR}/generated/lumen_version.h" @ONLY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/install_layout.h.in"
  "${CMAKE_BINARY_DIR}/generated/lumen_install_layout.h" @ONLY)
include_directories("${CMAKE_BINARY_DIR}/generated")

# The sanitizer build's leak suppressions, from the committed cmake/lsan.supp.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
file(READ "${CMAKE_CURRENT_LIST_DIR}/lsan.supp" LUMEN_LSAN_SUPPRESSIONS)
configure_file("${CMAKE_CURRENT_LIST_DIR}/lsan_suppressions.h.in"
  "${CMAKE_BINARY_DIR}/generated/lumen_lsan_suppressions.h" @ONLY)
