/*
 * Checks printable and quoted against one table of texts, in which control characters, a direction
 * override and a stray byte come out as visible escapes.
 */
#include <gtest/gtest.h>

#include "platform/text/PrintableText.h"

namespace {

TEST(PrintableText, EscapesWhatATerminalWouldActOnAndCutsLongText) {
  struct Case {
    std::string text;
    std::size_t limit;
    std::string printable;
    std::string quoted;
  };
  // Only the quoted form escapes quotes and backslashes. With a limit of 3, abcdef is cut to abc,
  // and the dots then follow outside the closing quote.
  const Case cases[] = {
      {"plain ♣", 80, "plain ♣", "\"plain ♣\""},
      {"\x1b]0;title\x07", 80, "\\u001B]0;title\\u0007", "\"\\u001B]0;title\\u0007\""},
      {"bad \xff byte", 80, "bad \\xFF byte", "\"bad \\xFF byte\""},
      {"say \"hi\" \\", 80, "say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
      {"\u202Eright-to-left", 80, "\\u202Eright-to-left", "\"\\u202Eright-to-left\""},
      {"abcdef", 3, "abc...", "\"abc\"..."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::printable(c.text, c.limit), c.printable) << c.text;
    EXPECT_EQ(platform::quoted(c.text, c.limit), c.quoted) << c.text;
  }
}

}  // namespace
