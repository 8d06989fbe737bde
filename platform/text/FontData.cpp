#include "platform/text/FontData.h"

// The assembler copies the font files into read-only data; the build passes their paths.
asm(".section .rodata\n"
    ".balign 16\n"
    "ginFontRegularBegin:\n"
    ".incbin \"" GIN_FONT_REGULAR_PATH
    "\"\n"
    "ginFontRegularEnd:\n"
    ".balign 16\n"
    "ginFontBoldBegin:\n"
    ".incbin \"" GIN_FONT_BOLD_PATH
    "\"\n"
    "ginFontBoldEnd:\n"
    ".previous\n");

extern "C" {
extern const std::uint8_t ginFontRegularBegin[] asm("ginFontRegularBegin");
extern const std::uint8_t ginFontRegularEnd[] asm("ginFontRegularEnd");
extern const std::uint8_t ginFontBoldBegin[] asm("ginFontBoldBegin");
extern const std::uint8_t ginFontBoldEnd[] asm("ginFontBoldEnd");
}

namespace platform {

std::span<const std::uint8_t> fontRegular() {
  return {ginFontRegularBegin, static_cast<std::size_t>(ginFontRegularEnd - ginFontRegularBegin)};
}

std::span<const std::uint8_t> fontBold() {
  return {ginFontBoldBegin, static_cast<std::size_t>(ginFontBoldEnd - ginFontBoldBegin)};
}

}  // namespace platform
