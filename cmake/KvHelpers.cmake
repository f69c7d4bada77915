# kv_add_test(<name> SOURCES <files...> LIBS <targets...> [QT] [LEAKS_IN_SYSTEM_LIBRARIES])
# Builds one GoogleTest executable and registers its tests with CTest.
# QT gives the executable the shared main that creates the QApplication, and runs the tests on
# Qt's offscreen platform, so window tests need no display.
# LEAKS_IN_SYSTEM_LIBRARIES turns the sanitizers' leak check off for this executable only: for
# tests that drive a system library which leaves its own allocations behind at exit (Qt
# Multimedia's sample loader), where no frame of ours is involved. Every other check stays on.
function(kv_add_test name)
  cmake_parse_arguments(ARG "QT;LEAKS_IN_SYSTEM_LIBRARIES" "" "SOURCES;LIBS" ${ARGN})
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
  set(leaks "")
  if(ARG_LEAKS_IN_SYSTEM_LIBRARIES)
    set(leaks "ASAN_OPTIONS=string_append::detect_leaks=0")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${env}"
                       ENVIRONMENT_MODIFICATION "${leaks}" DISCOVERY_TIMEOUT 60)
endfunction()
