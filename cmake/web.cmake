# The browser build (configured with cmake/wasm32-wasi.cmake into build-web/): the same
# game libraries as the desktop over platform/web instead of platform/sdl, with GMP's
# mini-gmp and nettle's DES, CBC and base64 compiled from their pinned sources
# (scripts/web-libs puts them in build-web/deps), and the page beside the .wasm.

set(LUMEN_DEPS_DIR "${CMAKE_BINARY_DIR}/deps" CACHE PATH "Unpacked web library sources")
set(gmp_dir "${LUMEN_DEPS_DIR}/gmp-6.2.1/mini-gmp")
set(nettle_dir "${LUMEN_DEPS_DIR}/nettle-3.8.1")
foreach(f "${gmp_dir}/mini-gmp.c" "${nettle_dir}/des.c")
  if(NOT EXISTS "${f}")
    message(FATAL_ERROR "${f} is missing: run scripts/web-libs ${LUMEN_DEPS_DIR} (make web does)")
  endif()
endforeach()

# Assets are served beside the page and mounted at /assets by the JS glue.
set(LUMEN_ASSETS_DIR "/assets")
set(web_flags -fno-exceptions -fvisibility=hidden)
add_compile_options(${web_flags})

# The libraries' headers under the names the engine includes them by.
set(dep_include "${CMAKE_BINARY_DIR}/deps-include")
file(MAKE_DIRECTORY "${dep_include}/nettle")
file(WRITE "${dep_include}/gmp.h.in" "// mini-gmp stands in for GMP in the browser build.\n#include \"${gmp_dir}/mini-gmp.h\"\n")
configure_file("${dep_include}/gmp.h.in" "${dep_include}/gmp.h" COPYONLY)
foreach(h des.h cbc.h base64.h nettle-types.h aes.h memxor.h sha2.h)
  configure_file("${nettle_dir}/${h}" "${dep_include}/nettle/${h}" COPYONLY)
endforeach()

add_library(lumen_minigmp STATIC "${gmp_dir}/mini-gmp.c")
target_include_directories(lumen_minigmp SYSTEM PUBLIC "${dep_include}")
target_compile_options(lumen_minigmp PRIVATE -w)

add_library(lumen_nettle STATIC
  "${nettle_dir}/des.c" "${nettle_dir}/cbc.c" "${nettle_dir}/memxor.c" "${nettle_dir}/memxor3.c"
  "${nettle_dir}/base64-encode.c" "${nettle_dir}/base64-decode.c"
  "${nettle_dir}/sha256.c" "${nettle_dir}/sha256-compress.c" "${nettle_dir}/write-be32.c")
target_include_directories(lumen_nettle SYSTEM PUBLIC "${dep_include}" PRIVATE "${nettle_dir}")
target_compile_options(lumen_nettle PRIVATE -w)

add_library(lumen_json INTERFACE)
target_include_directories(lumen_json SYSTEM INTERFACE /usr/include)
target_compile_definitions(lumen_json INTERFACE JSON_NOEXCEPTION)

# The engine as on the desktop, with platform/web in place of platform/sdl; the desktop's
# SQLite store and HTTP client are replaced by platform/web's implementations of the
# same headers.
lumen_platform_library(lumen_platform_core DIRS core)
lumen_platform_library(lumen_platform_seams
  DIRS backend ui world audio input store net crypto services
  EXCLUDE "/platform/store/prefs.cpp$" "/platform/net/http_client.cpp$"
  DEPS lumen_platform_core lumen_minigmp lumen_nettle lumen_json)
lumen_platform_library(lumen_web DIRS web DEPS lumen_platform_seams)
lumen_upper_layers()
# The app ends a run on SIGINT as on the desktop; WASI emulates the little of signals it uses.
target_compile_definitions(lumen_game PRIVATE _WASI_EMULATED_SIGNAL)

add_executable(lumenroad src/game/web_main.cpp)
target_link_libraries(lumenroad PRIVATE lumen_game lumen_web lumen_warnings -lwasi-emulated-signal)
set_target_properties(lumenroad PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/site" SUFFIX ".wasm")
# A reactor: the page calls _initialize once, then the exported frame functions.
target_link_options(lumenroad PRIVATE -mexec-model=reactor -Wl,-z,stack-size=1048576
  -Wl,--strip-debug -Wl,--gc-sections)

# The site: page, glue, service worker, manifest, icons, fonts and the packed assets.
set(site "${CMAKE_BINARY_DIR}/site")
file(GLOB page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*")
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT "${site}/.stamp"
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/web/build_site.py"
          --source "${CMAKE_SOURCE_DIR}" --site "${site}" --wasm "$<TARGET_FILE:lumenroad>"
  COMMAND "${CMAKE_COMMAND}" -E touch "${site}/.stamp"
  DEPENDS lumenroad ${page_files} ${asset_files} "${CMAKE_SOURCE_DIR}/tools/web/build_site.py"
          "${CMAKE_SOURCE_DIR}/tools/web/fonts.py"
  COMMENT "Web site: page, assets, fonts, icons, service worker")
add_custom_target(site ALL DEPENDS "${site}/.stamp")
