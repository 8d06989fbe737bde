#pragma once
// Running the program in the tests: a fresh folder per test, what a run writes to stderr, and the
// state it dumps.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Program.h"

namespace app {

// An empty folder of the running test's own.
inline std::filesystem::path tempDir() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "-" + test->name();
  std::replace(name.begin(), name.end(), '/', '-');
  auto dir = std::filesystem::temp_directory_path() /
             ("gin-program-test-" +
              std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// What the program writes to stderr during one run.
inline std::string stderrOf(const Options& options, int& code) {
  std::ostringstream err;
  std::streambuf* saved = std::cerr.rdbuf(err.rdbuf());
  code = runProgram(options);
  std::cerr.rdbuf(saved);
  return err.str();
}

inline nlohmann::json readJson(const std::filesystem::path& path) {
  std::ifstream file(path);
  return nlohmann::json::parse(file, nullptr, false);
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

}  // namespace app
