#include "platform/text/FontData.h"

// The assembler copies the font files into read-only data; the build passes their paths.
#if defined(__wasm__)
// WebAssembly's assembler wants a data section of its own, with a size, for each font.
asm(".section .rodata.ginFontRegular,\"\",@\n"
    ".p2align 4\n"
    "ginFontRegularBegin:\n"
    ".incbin \"" GIN_FONT_REGULAR_PATH
    "\"\n"
    ".size ginFontRegularBegin, . - ginFontRegularBegin\n"
    "ginFontRegularEnd:\n"
    ".size ginFontRegularEnd, 0\n"
    ".section .rodata.ginFontBold,\"\",@\n"
    ".p2align 4\n"
    "ginFontBoldBegin:\n"
    ".incbin \"" GIN_FONT_BOLD_PATH
    "\"\n"
    ".size ginFontBoldBegin, . - ginFontBoldBegin\n"
    "ginFontBoldEnd:\n"
    ".size ginFontBoldEnd, 0\n");
#else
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
#endif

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
