# Installing the console like a desktop program, and its Debian package.
#
#   cmake --build build --target programs && cmake --install build --prefix ~/.local
#   cd build && cpack -G DEB
#
# Neither builds the tests and benchmarks first; the target "programs" builds what is
# installed.
#
# PREFIX/bin             korvadyne, korvadyne-ecu-sim, korvadyne-log2csv
# PREFIX/share/korvadyne the help file, the sound and the pictures (assets/); the console
#                        looks for them beside its executable first, then here
# PREFIX/share/applications/korvadyne.desktop and the icon in share/icons/hicolor
#
# The folder names are fixed (not GNUInstallDirs) because the console finds its files from
# bin/ through ../share/korvadyne.

set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(KV_PROGRAMS korvadyne korvadyne-ecu-sim korvadyne-log2csv)
add_custom_target(programs)
foreach(program IN LISTS KV_PROGRAMS)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION bin)
    add_dependencies(programs ${program})
  endif()
endforeach()

# The help file, the sound and pictures: those kept in assets/ (looked for again at every
# build), and the sound the build synthesises beside the console.
set(KV_ASSET_PATTERNS html hlp wav png svg jpg bmp ico)
list(TRANSFORM KV_ASSET_PATTERNS PREPEND ${PROJECT_SOURCE_DIR}/assets/*.)
file(GLOB KV_ASSET_FILES CONFIGURE_DEPENDS ${KV_ASSET_PATTERNS})
install(FILES ${KV_ASSET_FILES} DESTINATION share/korvadyne)
install(FILES ${PROJECT_BINARY_DIR}/src/app/driveby.wav DESTINATION share/korvadyne OPTIONAL)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/korvadyne.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/korvadyne.svg
        DESTINATION share/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME korvadyne)
set(CPACK_PACKAGE_VENDOR "Korvadyne Console developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tuning console for Korvadyne engine control units")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A desktop tuning console for Korvadyne aftermarket engine control units,\n"
    "joined to the ECU by a serial cable: programmer screen and keys, live gauges\n"
    "and charts, the main map, data logs (also as CSV), and a virtual ECU to try\n"
    "it without a car.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Korvadyne Console developers <maintainers@korvadyne.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_GENERATOR DEB)
include(CPack)
