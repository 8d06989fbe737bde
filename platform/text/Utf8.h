#pragma once
// UTF-8 decoding for labels: card ranks, names and the suit symbols.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Shown for bytes that are not valid UTF-8, so a broken string still shows where it breaks.
inline constexpr char32_t replacementCharacter = 0xFFFD;

// Decodes the code point at `pos` and moves `pos` past it. Malformed, overlong or truncated
// sequences, surrogates and values above U+10FFFF give U+FFFD and consume one byte.
char32_t nextCodepoint(std::string_view text, std::size_t& pos);

std::u32string decodeUtf8(std::string_view text);

}  // namespace platform
