// analyze --batch input: one hand of card codes a line. Every line out is one JSON object, and
// the run fails exactly when one of them reports an error.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/analyze/HandAnalyzer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  analyze::HandAnalyzer analyzer;
  const int status = analyzer.runBatch(in, out);

  std::istringstream lines(out.str());
  bool error = false;
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
    if (!object.is_object()) {
      std::abort();
    }
    error = error || object.contains("error");
  }
  if (status != (error ? analyze::kExitBadHand : 0)) {
    std::abort();
  }
  return 0;
}
