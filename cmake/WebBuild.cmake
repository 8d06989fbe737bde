# The WebAssembly build (emscripten). Included by the top-level CMakeLists.txt in place of the
# system packages: emscripten's sysroot holds none of them, so the header-only libraries are
# reached through a folder of links to their system headers (never /usr/include itself, whose C
# library headers would shadow emscripten's), and GoogleTest is built from its Debian sources.

if(GIN_BUILD_SDL OR GIN_BUILD_BENCH)
  message(FATAL_ERROR "The WebAssembly build has no SDL backend and no benchmarks: use the web preset")
endif()

set(GIN_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${GIN_WEB_HEADERS})
foreach(dir nlohmann CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${GIN_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()
# emscripten's libc++ 13 has the coroutine library only as <experimental/coroutine>.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/WebCompat ${GIN_WEB_HEADERS})
# clang 14 warns that it will stop taking the experimental names: it is the last one this build uses.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The packages as config files of their own, for the folders that look them up themselves.
set(GIN_WEB_PACKAGES ${CMAKE_BINARY_DIR}/web-packages)
file(WRITE ${GIN_WEB_PACKAGES}/CLI11Config.cmake
  "if(NOT TARGET CLI11::CLI11)\n  add_library(CLI11::CLI11 INTERFACE IMPORTED)\nendif()\n")
file(WRITE ${GIN_WEB_PACKAGES}/nlohmann_jsonConfig.cmake
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\nendif()\n")
set(CLI11_DIR ${GIN_WEB_PACKAGES} CACHE PATH "" FORCE)
set(nlohmann_json_DIR ${GIN_WEB_PACKAGES} CACHE PATH "" FORCE)
find_package(CLI11 CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)

# Threads need cross-origin isolation headers that a plain static host does not send: the
# pictures and sounds are made on the one thread.
add_compile_definitions(GIN_SINGLE_THREAD)

# Exceptions: the routines pass a child's failure to their parent, and tests throw.
# WebAssembly's own exception handling costs far less size and time than the JavaScript one.
set(GIN_WEB_EXCEPTIONS -fwasm-exceptions CACHE STRING "How exceptions are thrown in WebAssembly")
add_compile_options(${GIN_WEB_EXCEPTIONS})
add_link_options(${GIN_WEB_EXCEPTIONS} -sALLOW_MEMORY_GROWTH=1)

# emscripten's JavaScript optimizer, run at link time, needs Debian's acorn module.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
  message(FATAL_ERROR "/usr/src/googletest is missing: install the googletest package")
endif()
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# It names its targets GTest::gtest, GTest::gtest_main and GTest::gmock itself.

# The test programs' own code and link (see cmake/GinTest.cmake).
set(GIN_WEB_TEST_OPTIMIZATION -O1 CACHE STRING "Optimisation of the test programs' own code")

# A program that runs under node (the tests, the headless program): one .js file with the
# module inside, the real file system, the process's environment and its exit code.
function(gin_web_node_program target)
  target_link_options(${target} PRIVATE -sSINGLE_FILE=1 -sNODERAWFS=1 -sEXIT_RUNTIME=1
    --pre-js ${PROJECT_SOURCE_DIR}/cmake/WebNodeEnvironment.js)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${PROJECT_SOURCE_DIR}/cmake/WebNodeEnvironment.js)
endfunction()
