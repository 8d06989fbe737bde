#pragma once
// A message line is safe to print: no control character, and bounded however long the text it
// quotes from its input.

#include <cstddef>
#include <string>

#include "platform/text/PrintableText.h"
#include "platform/text/Utf8.h"

namespace fuzz {

// Far above the longest line a valid cut gives, far below a value echoed whole.
constexpr std::size_t kLongestLine = 2048;

inline bool printableLine(const std::string& line) {
  for (std::size_t pos = 0; pos < line.size();) {
    if (platform::isControlCharacter(platform::nextCodepoint(line, pos))) {
      return false;
    }
  }
  return line.size() <= kLongestLine;
}

}  // namespace fuzz
