# SPDX-License-Identifier: GPL-3.0-or-later
# kv_add_test(<name> SOURCES <files...> LIBS <targets...> [QT] [SERIAL])
# Builds one GoogleTest executable and registers its tests with CTest.
# QT gives the executable the shared main that creates the QApplication, and runs the tests on
# Qt's offscreen platform, so window tests need no display.
# SERIAL runs its tests alone, for tests that must keep pace with real time (a program on the
# other end of a line and the console's own timers running against each other).
function(kv_add_test name)
  cmake_parse_arguments(ARG "QT;SERIAL" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_QT)
    list(APPEND ARG_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/qt_test_main.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  # Fakes and fixtures shared by the tests of every folder.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} kv_test_support GTest::gtest GTest::gmock
                        GTest::gtest_main)
  set(env "")
  if(ARG_QT)
    set(env "QT_QPA_PLATFORM=offscreen")
  endif()
  set(serial FALSE)
  if(ARG_SERIAL)
    set(serial TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${env}"
                       RUN_SERIAL ${serial} DISCOVERY_TIMEOUT 60)
endfunction()
