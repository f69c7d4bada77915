# SPDX-License-Identifier: GPL-3.0-or-later
# Folders an install makes get mode 0755 whatever the umask of whoever installs or packages.
#
# CMake makes the folders of an install with its default folder permissions, but through the
# umask: with umask 077 (a hardened root, a packager's shell) PREFIX/share/korvadyne would be
# 0700 and users would lose the help file and the sound. So the install notes which of its
# folders are missing before it starts and sets their mode once it is done. Folders that were
# there before (~/.local/share, /usr/share) keep their mode. A prefix with nothing in it is a
# package's staging folder (cpack's, or DESTDIR's) and counts as the install's own.
#
#   kv_install_folders_begin(FOLDER ...)   before the first install() rule; the folders below
#                                          the prefix the install writes to
#   kv_install_folders_end()               after the last one

set(KV_FOLDER_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

function(kv_install_folders_begin)
  # Each folder with the folders above it, up to the prefix.
  set(folders)
  foreach(folder IN LISTS ARGN)
    while(folder)
      list(APPEND folders ${folder})
      get_filename_component(folder ${folder} DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  install(CODE "set(kv_install_folders \"${folders}\")")
  install(CODE [[
    set(kv_install_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    set(kv_made_folders)
    file(GLOB kv_in_root "${kv_install_root}/*")
    if(NOT kv_in_root)
      list(APPEND kv_made_folders "${kv_install_root}")
    endif()
    foreach(kv_folder IN LISTS kv_install_folders)
      if(NOT EXISTS "${kv_install_root}/${kv_folder}")
        list(APPEND kv_made_folders "${kv_install_root}/${kv_folder}")
      endif()
    endforeach()
  ]])
endfunction()

function(kv_install_folders_end)
  install(CODE "set(kv_folder_permissions \"${KV_FOLDER_PERMISSIONS}\")")
  install(CODE [[
    foreach(kv_folder IN LISTS kv_made_folders)
      file(CHMOD "${kv_folder}" DIRECTORY_PERMISSIONS ${kv_folder_permissions})
    endforeach()
  ]])
endfunction()
