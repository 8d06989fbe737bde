/*
 * Decodes UTF-8 one code point at a time, moving the caller's position forward. Malformed input
 * gives the replacement character and moves on by one byte only, so decoding resumes at the next
 * byte and always ends.
 */
#include "platform/text/Utf8.h"

namespace platform {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

}  // namespace

char32_t nextCodepoint(std::string_view text, std::size_t& pos) {
  // The caller must ensure that pos is less than text.size().
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80u) {
    ++pos;
    return lead;
  }
  int length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0u) == 0xC0u) {
    length = 2;
    value = lead & 0x1Fu;
    smallest = 0x80;
  } else if ((lead & 0xF0u) == 0xE0u) {
    length = 3;
    value = lead & 0x0Fu;
    smallest = 0x800;
  } else if ((lead & 0xF8u) == 0xF0u) {
    length = 4;
    value = lead & 0x07u;
    smallest = 0x10000;
  } else {
    ++pos;
    return replacementCharacter;
  }
  if (pos + static_cast<std::size_t>(length) > text.size()) {
    ++pos;
    return replacementCharacter;
  }
  for (int i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
    if (!isContinuation(byte)) {
      ++pos;
      return replacementCharacter;
    }
    // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    value = (value << 6) | (byte & 0x3Fu);
  }
  // Rejects overlong forms, such as C0 80 for 0, along with surrogates and values past the Unicode
  // range.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++pos;
    return replacementCharacter;
  }
  pos += static_cast<std::size_t>(length);
  return value;
}

std::u32string decodeUtf8(std::string_view text) {
  std::u32string result;
  result.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    result.push_back(nextCodepoint(text, pos));
  }
  return result;
}

}  // namespace platform
