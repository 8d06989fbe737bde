#include <string>

#include <gtest/gtest.h>

#include "platform/text/Utf8.h"

namespace platform {

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u32string codepoints;
};

class Utf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, DecodesOrReplacesEachSequence) {
  EXPECT_EQ(decodeUtf8(GetParam().bytes), GetParam().codepoints);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Test,
    testing::Values(Utf8Case{"Empty", "", U""}, Utf8Case{"Ascii", "K 10", U"K 10"},
                    // The four suits as the game writes them.
                    Utf8Case{"Suits", "\xE2\x99\xA3\xE2\x99\xA6\xE2\x99\xA0\xE2\x99\xA5",
                             U"\u2663\u2666\u2660\u2665"},
                    Utf8Case{"TwoBytes", "\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
                    Utf8Case{"FourBytes", "\xF0\x9F\x82\xA1", U"\U0001F0A1"},
                    // A lone continuation byte, a truncated sequence, an overlong slash, a
                    // surrogate, a value past U+10FFFF and a byte that never starts a sequence.
                    Utf8Case{"LoneContinuation",
                             "a\x80"
                             "b",
                             U"a\uFFFDb"},
                    Utf8Case{"Truncated", "a\xE2\x99", U"a\uFFFD\uFFFD"},
                    Utf8Case{"Overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
                    Utf8Case{"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"PastMaximum", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"NeverAStart",
                             "\xFF"
                             "A",
                             U"\uFFFDA"},
                    // A broken sequence does not swallow the character after it.
                    Utf8Case{"BrokenThenLetter",
                             "\xE2\x99"
                             "A",
                             U"\uFFFD\uFFFDA"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace platform
