# Every test is registered through gin_add_test, in one of two forms:
#
# gin_add_test(NAME <target> SOURCES <files...> LIBS <libs...> [TIMEOUT <s>] [LABELS <label>])
#   A GoogleTest program, its tests registered with CTest through gtest_discover_tests, or the
#   program as one CTest when GIN_TEST_PER_PROGRAM is on. Every test runs headless: SDL is pointed
#   at its dummy drivers (TestEnvironment.cpp). TIMEOUT bounds each of its tests (120 s unless
#   given); in per-program mode it bounds the whole program (900 s unless given).
#
# gin_add_test(NAME <name> COMMAND <command...> [TIMEOUT <s>] [LABELS <labels...>]
#              [ENVIRONMENT <var=value...>] [PASS_REGULAR_EXPRESSION <regex...>]
#              [FAIL_REGULAR_EXPRESSION <regex...>])
#   A command (a script, a run of a program) as one CTest, run in the current binary folder. A
#   target's name as the command runs its file (under the cross-compiling emulator on the web).
#   TIMEOUT bounds it (120 s unless given).
#
# The label `slow` marks the long runs (the soak and the crash test): `ctest --preset fast` leaves
# them out.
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
  # PARSE_ARGV keeps the regular expressions' backslashes and brackets as written.
  cmake_parse_arguments(PARSE_ARGV 0 T "" "NAME;TIMEOUT"
    "SOURCES;LIBS;COMMAND;LABELS;ENVIRONMENT;PASS_REGULAR_EXPRESSION;FAIL_REGULAR_EXPRESSION")
  if(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "gin_add_test(${T_NAME}): unknown arguments ${T_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT T_NAME)
    message(FATAL_ERROR "gin_add_test: NAME is missing")
  endif()

  if(T_COMMAND)
    if(T_SOURCES OR T_LIBS)
      message(FATAL_ERROR "gin_add_test(${T_NAME}): COMMAND takes no SOURCES or LIBS")
    endif()
    if(NOT T_TIMEOUT)
      set(T_TIMEOUT 120)
    endif()
    add_test(NAME ${T_NAME} COMMAND ${T_COMMAND})
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
    foreach(property LABELS ENVIRONMENT PASS_REGULAR_EXPRESSION FAIL_REGULAR_EXPRESSION)
      if(DEFINED T_${property})
        set_tests_properties(${T_NAME} PROPERTIES ${property} "${T_${property}}")
      endif()
    endforeach()
    return()
  endif()

  if(NOT T_SOURCES)
    message(FATAL_ERROR "gin_add_test(${T_NAME}): give SOURCES (a test program) or COMMAND")
  endif()
  if(T_ENVIRONMENT OR T_PASS_REGULAR_EXPRESSION OR T_FAIL_REGULAR_EXPRESSION)
    message(FATAL_ERROR "gin_add_test(${T_NAME}): ENVIRONMENT and the regular expressions are "
      "for a COMMAND; a test program checks its own output")
  endif()
  list(LENGTH T_LABELS label_count)
  if(label_count GREATER 1)
    # gtest_discover_tests would split a list of labels into property names.
    message(FATAL_ERROR "gin_add_test(${T_NAME}): a test program takes one label")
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
  set(label_property)
  if(T_LABELS)
    set(label_property LABELS ${T_LABELS})
  endif()
  if(GIN_TEST_PER_PROGRAM)
    # A program's start (node and its module on the web, the sanitizers' set-up and the art in
    # the sanitizer build) costs more than most of its tests together: one test per program.
    if(NOT T_TIMEOUT)
      set(T_TIMEOUT 900)
    endif()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} ${label_property})
    return()
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  # NO_PRETTY_VALUES: a parameterised test is named by its case name, without a dump of its value.
  gtest_discover_tests(${T_NAME}
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      TIMEOUT ${T_TIMEOUT} ${label_property})
endfunction()
