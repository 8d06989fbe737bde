#pragma once
// Running the program in the tests: a fresh folder per test, what a run writes to stderr, the
// state it dumps, and the search for a seed whose run shows what a test needs.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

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

// The run of the first seed from 1 to `lastSeed` that has a property a test needs (a match lost,
// a gin, a menu reached): a change to the opponent or the autoplay moves the case to another
// seed instead of breaking the test. `about` names the seed and the property, for SCOPED_TRACE,
// or says that no seed tried has it.
template <typename Run>
struct SeedRun {
  std::optional<unsigned> seed;
  Run run{};
  std::string about;

  ::testing::AssertionResult found() const {
    return (seed ? ::testing::AssertionSuccess() : ::testing::AssertionFailure()) << about;
  }
};

// `runOf(seed)` runs it, adding a failure if the run itself goes wrong (which ends the search);
// `has(run)` tells whether it has the property, which `property` words as it would follow "whose
// run": "wins a hand".
template <typename RunOf, typename Has>
auto firstSeedWhose(const std::string& property, unsigned lastSeed, RunOf runOf, Has has) {
  SeedRun<std::invoke_result_t<RunOf&, unsigned>> found;
  const bool failedBefore = ::testing::Test::HasFailure();
  for (unsigned seed = 1; seed <= lastSeed; ++seed) {
    found.run = runOf(seed);
    if (!failedBefore && ::testing::Test::HasFailure()) {
      found.about = "the run of seed " + std::to_string(seed) + " failed";
      return found;
    }
    if (has(std::as_const(found.run))) {
      found.seed = seed;
      found.about = "seed " + std::to_string(seed) + ", the first whose run " + property;
      return found;
    }
  }
  found.about = "none of seeds 1 to " + std::to_string(lastSeed) + " is one whose run " + property +
                ": the opponent or the autoplay plays differently now; look further or make the "
                "test need less";
  return found;
}

}  // namespace app
