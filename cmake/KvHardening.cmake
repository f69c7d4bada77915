# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening of the programs: fortified C library calls, stack protector, read-only
# relocations bound at start (relro, bindnow), stack clash and control flow protection. The flags are those of
# `DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags` where dpkg-buildflags is there, and
# the same set otherwise; every flag is first tried on the compiler and linker in use, so a
# Release build with another compiler keeps working without the flags it does not know.
# Only the hardening flags are taken: optimisation, debug information and warnings stay the
# build's own.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

set(kv_compile_candidates -D_FORTIFY_SOURCE=2 -fstack-protector-strong)
set(kv_link_candidates -Wl,-z,relro -Wl,-z,now)
find_program(KV_DPKG_BUILDFLAGS dpkg-buildflags)
if(KV_DPKG_BUILDFLAGS)
  set(kv_compile_candidates)
  set(kv_link_candidates)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${KV_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE kv_flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE kv_status)
    if(NOT kv_status EQUAL 0)
      continue()
    endif()
    separate_arguments(kv_flags UNIX_COMMAND "${kv_flags}")
    foreach(flag IN LISTS kv_flags)
      if(flag MATCHES "^-D_FORTIFY_SOURCE=|^-fstack-protector|^-fstack-clash-protection$|^-fcf-protection")
        list(APPEND kv_compile_candidates ${flag})
      elseif(flag MATCHES "^-Wl,-z,(relro|now)$")
        list(APPEND kv_link_candidates ${flag})
      endif()
    endforeach()
  endforeach()
endif()

# Debian 12's dpkg-buildflags gives neither of these two (later versions do): tried like the
# others. (A program linked on Debian 12 still lacks the control flow property, as glibc's
# start files there do not carry it.)
list(APPEND kv_compile_candidates -fstack-clash-protection -fcf-protection)
list(REMOVE_DUPLICATES kv_compile_candidates)

foreach(flag IN LISTS kv_compile_candidates)
  string(MAKE_C_IDENTIFIER "KV_HAS${flag}" kv_check)
  if(flag MATCHES "^-D_FORTIFY_SOURCE=")
    # Fortified calls need optimisation (glibc warns without), so only the optimised builds
    # take it; a toolchain that fortifies by itself is not redefined.
    add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;${flag}>")
    continue()
  endif()
  check_cxx_compiler_flag(${flag} ${kv_check})
  if(${kv_check})
    add_compile_options(${flag})
  endif()
endforeach()
foreach(flag IN LISTS kv_link_candidates)
  string(MAKE_C_IDENTIFIER "KV_HAS${flag}" kv_check)
  check_linker_flag(CXX ${flag} ${kv_check})
  if(${kv_check})
    add_link_options(${flag})
  endif()
endforeach()
