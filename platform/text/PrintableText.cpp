/*
 * Escapes text one code point at a time for printing, with or without double quotes around it.
 * Both public functions share one loop, which counts source characters against the limit, not the
 * longer escapes they turn into.
 */
#include "platform/text/PrintableText.h"

#include <cstdio>

#include "platform/text/Utf8.h"

namespace platform {

namespace {

std::string hexEscape(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string escaped(std::string_view text, std::size_t limit, bool inQuotes) {
  std::string out = inQuotes ? "\"" : "";
  std::size_t pos = 0;
  for (std::size_t shown = 0; pos < text.size() && shown < limit; ++shown) {
    const std::size_t start = pos;
    const char32_t c = nextCodepoint(text, pos);
    // A real U+FFFD takes three bytes in UTF-8, so a one-byte advance marks a byte that did not
    // decode.
    if (c == replacementCharacter && pos - start == 1) {
      out += hexEscape("\\x%02X", static_cast<unsigned char>(text[start]));
    } else if (isControlCharacter(c)) {
      out += hexEscape("\\u%04X", static_cast<unsigned>(c));
    } else if (inQuotes && (c == '"' || c == '\\')) {
      out += '\\';
      out += static_cast<char>(c);
    } else {
      out.append(text.substr(start, pos - start));
    }
  }
  if (inQuotes) {
    out += '"';
  }
  // The dots go after the closing quote: quoting abcd with limit 2 gives "ab"... and with limit 4
  // gives "abcd".
  return pos < text.size() ? out + "..." : out;
}

}  // namespace

bool isControlCharacter(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
         (c >= 0x200E && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

std::string printable(std::string_view text, std::size_t limit) {
  return escaped(text, limit, false);
}

std::string quoted(std::string_view text, std::size_t limit) { return escaped(text, limit, true); }

}  // namespace platform
