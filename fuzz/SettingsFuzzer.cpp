// The settings file's text. Every problem line is safe to print: no control character, and
// bounded however long the file's values are.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/settings/Settings.h"
#include "fuzz/PrintableLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const content::SettingsLoad load = content::parseSettings(
      std::string_view(reinterpret_cast<const char*>(data), size), "settings file");
  for (const std::string& line : load.problems) {
    if (!fuzz::printableLine(line)) {
      std::abort();
    }
  }
  return 0;
}
