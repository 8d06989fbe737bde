// The settings file's text. Every problem line is safe to print: no control character, and
// bounded however long the file's values are.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/settings/Settings.h"
#include "platform/text/PrintableText.h"
#include "platform/text/Utf8.h"

namespace {

// Far above the longest line a valid cut gives, far below a value echoed whole.
constexpr std::size_t kLongestLine = 2048;

bool printable(const std::string& line) {
  for (std::size_t pos = 0; pos < line.size();) {
    if (platform::isControlCharacter(platform::nextCodepoint(line, pos))) {
      return false;
    }
  }
  return line.size() <= kLongestLine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const content::SettingsLoad load = content::parseSettings(
      std::string_view(reinterpret_cast<const char*>(data), size), "settings file");
  for (const std::string& line : load.problems) {
    if (!printable(line)) {
      std::abort();
    }
  }
  return 0;
}
