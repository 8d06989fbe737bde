#pragma once
// Text from outside the program (a file, a script, a command line) made safe to print: control
// characters become \uXXXX, bytes that are not UTF-8 \xNN, and a long text is cut.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Characters that would move, recolour or reorder what a terminal shows: the C0 and C1
// controls, DEL, the line and paragraph separators and the bidirectional controls.
bool isControlCharacter(char32_t c);

// `text` escaped, cut after `limit` characters (a "..." follows).
std::string printable(std::string_view text, std::size_t limit);
// The same in double quotes, with quotes and backslashes inside escaped.
std::string quoted(std::string_view text, std::size_t limit);

}  // namespace platform
