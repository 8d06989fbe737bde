# gin_add_test(NAME <target> SOURCES <files...> LIBS <libs...> [TIMEOUT <s>])
# One test executable, registered with CTest through gtest_discover_tests, or as one CTest when
# GIN_TEST_PER_PROGRAM is on.
# Every test runs headless: SDL is pointed at its dummy drivers (TestEnvironment.cpp).
include(GoogleTest)

# Every test executable shares one precompiled header of GoogleTest and the standard headers most
# tests use: parsed once instead of in each test file.
add_library(gin_test_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/TestPch.cpp)
target_link_libraries(gin_test_pch PRIVATE GTest::gtest gin_warnings)
target_precompile_headers(gin_test_pch PRIVATE
  <gtest/gtest.h> <algorithm> <cmath> <cstdint> <filesystem> <fstream> <functional> <map>
  <memory> <optional> <sstream> <string> <vector>)
add_library(gin_test_environment OBJECT ${CMAKE_CURRENT_LIST_DIR}/TestEnvironment.cpp)
target_link_libraries(gin_test_environment PRIVATE gin_warnings)

function(gin_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${T_NAME} ${T_SOURCES} $<TARGET_OBJECTS:gin_test_environment>)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main gin_warnings)
  target_precompile_headers(${T_NAME} REUSE_FROM gin_test_pch)
  if(EMSCRIPTEN)
    # The tests' own code is built lightly (the libraries they test keep the build's optimisation):
    # a third of the build time of the tests at -O3.
    target_compile_options(${T_NAME} PRIVATE ${GIN_WEB_TEST_OPTIMIZATION})
    target_link_options(${T_NAME} PRIVATE ${GIN_WEB_TEST_OPTIMIZATION})
    gin_web_node_program(${T_NAME})
  endif()
  if(GIN_TEST_PER_PROGRAM)
    # A program's start (node and its module on the web, the sanitizers' set-up and the art in
    # the sanitizer build) costs more than most of its tests together: one test per program.
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 900)
    return()
  endif()
  # NO_PRETTY_VALUES: a parameterised test is named by its case name, without a dump of its value.
  gtest_discover_tests(${T_NAME}
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      TIMEOUT ${T_TIMEOUT})
endfunction()
