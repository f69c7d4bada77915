# SPDX-License-Identifier: GPL-3.0-or-later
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
# PREFIX/share/metainfo   the AppStream entry software centres list the console by
# PREFIX/share/man/man1   a manual page for each program
# PREFIX/share/doc/korvadyne  copyright and changelog, as Debian wants them
#
# The folder names are fixed (not GNUInstallDirs) because the console finds its files from
# bin/ through ../share/korvadyne. packaging/README.md says what the Debian package is
# checked with.

set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
# The AppStream component id: packaging/<id>.metainfo.xml.
set(KV_APPSTREAM_ID invalid.korvadyne.console)

# Folders 0755, data 0644, programs 0755, whatever the umask of whoever installs or packages.
include(KvInstallFolders)
set(KV_DATA_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(KV_PROGRAM_PERMISSIONS ${KV_FOLDER_PERMISSIONS})
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${KV_FOLDER_PERMISSIONS})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${KV_FOLDER_PERMISSIONS})
kv_install_folders_begin(bin share/korvadyne share/applications
                         share/icons/hicolor/scalable/apps share/metainfo share/man/man1
                         share/doc/korvadyne)

set(KV_PROGRAMS korvadyne korvadyne-ecu-sim korvadyne-log2csv)
add_custom_target(programs)
foreach(program IN LISTS KV_PROGRAMS)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION bin PERMISSIONS ${KV_PROGRAM_PERMISSIONS})
    add_dependencies(programs ${program})
    list(APPEND KV_INSTALLED_PROGRAMS ${program})
  endif()
endforeach()
# Stripped (cpack with CPACK_STRIP_FILES, cmake --install --strip), the programs lose the
# compiler's .comment and .note sections too, as Debian's dh_strip does.
if(CMAKE_STRIP)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(program ${KV_INSTALLED_PROGRAMS})
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                                --remove-section=.note
                                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/\${program}\"
                        RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
          message(FATAL_ERROR \"could not strip \${program}\")
        endif()
      endforeach()
    endif()")
endif()

# The help file, the sound and pictures: those kept in assets/ (looked for again at every
# build), and the sound the build synthesises beside the console.
set(KV_ASSET_PATTERNS html hlp wav png svg jpg bmp ico)
list(TRANSFORM KV_ASSET_PATTERNS PREPEND ${PROJECT_SOURCE_DIR}/assets/*.)
file(GLOB KV_ASSET_FILES CONFIGURE_DEPENDS ${KV_ASSET_PATTERNS})
install(FILES ${KV_ASSET_FILES} DESTINATION share/korvadyne PERMISSIONS ${KV_DATA_PERMISSIONS})
install(FILES ${PROJECT_BINARY_DIR}/src/app/driveby.wav DESTINATION share/korvadyne OPTIONAL
        PERMISSIONS ${KV_DATA_PERMISSIONS})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/korvadyne.desktop DESTINATION share/applications
        PERMISSIONS ${KV_DATA_PERMISSIONS})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/korvadyne.svg
        DESTINATION share/icons/hicolor/scalable/apps PERMISSIONS ${KV_DATA_PERMISSIONS})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KV_APPSTREAM_ID}.metainfo.xml
        DESTINATION share/metainfo PERMISSIONS ${KV_DATA_PERMISSIONS})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION share/doc/korvadyne
        PERMISSIONS ${KV_DATA_PERMISSIONS})

# The manual pages carry the version; they and the changelog are installed compressed as
# Debian wants them: gzip -9, without the name and time stamp (-n), so that two builds of the
# same sources give the same package.
find_program(KV_GZIP gzip REQUIRED)
set(KV_DOC_BUILD_DIR ${PROJECT_BINARY_DIR}/packaging)
add_custom_target(kv_compressed_docs ALL)
add_dependencies(programs kv_compressed_docs)
function(kv_install_gzipped source destination)
  get_filename_component(name ${source} NAME)
  set(compressed ${KV_DOC_BUILD_DIR}/gz/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KV_DOC_BUILD_DIR}/gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${KV_DOC_BUILD_DIR}/gz/${name}
    COMMAND ${KV_GZIP} -9nf ${KV_DOC_BUILD_DIR}/gz/${name}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  add_custom_target(kv_gz_${name} DEPENDS ${compressed})
  add_dependencies(kv_compressed_docs kv_gz_${name})
  install(FILES ${compressed} DESTINATION ${destination} PERMISSIONS ${KV_DATA_PERMISSIONS})
endfunction()
foreach(program IN LISTS KV_PROGRAMS)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/man/${program}.1.in
                 ${KV_DOC_BUILD_DIR}/man/${program}.1 @ONLY)
  kv_install_gzipped(${KV_DOC_BUILD_DIR}/man/${program}.1 share/man/man1)
endforeach()
kv_install_gzipped(${PROJECT_SOURCE_DIR}/packaging/changelog share/doc/korvadyne)
kv_install_folders_end()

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
# Depends come from the libraries the programs link (shlibdeps); packaging/prove-in-fresh-debian.sh
# shows that they bring everything the programs load at run time on a fresh Debian 12. The
# sound goes through Qt Multimedia to a PulseAudio server only; without one the console is
# silent.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded, not linked: the SVG icon engine that draws the windows' icon.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# Help > Help opens the help file through xdg-open; without it the console says where the file
# is.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-pulse | pulseaudio, xdg-utils")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_GENERATOR DEB)
include(CPack)
