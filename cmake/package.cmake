# `make package`: a Debian package of the install rules (cmake/install.cmake), built by CPack
# from the release build. Library dependencies come from dpkg-shlibdeps; the fonts the game
# asks fontconfig for are named here.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "lumenroad")
set(CPACK_PACKAGE_VENDOR "Tidewell")
set(CPACK_PACKAGE_CONTACT "Lumen Road maintainers <maintainers@tidewell.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "One-finger driving game with an idle garage")
set(CPACK_PACKAGE_DESCRIPTION
  "Hold to drive, let go to reverse: shuttle passengers between a pick-up and a drop-off\n\
line while traffic crosses the road. Between runs a garage of cars earns gold, even while\n\
the game is closed.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tidewell.example.com/lumenroad")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
include(CPack)
