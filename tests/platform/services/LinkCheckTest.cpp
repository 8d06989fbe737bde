/*
 * Puts a table of addresses through isWebLink and compares each answer with the expected one. The
 * port must lie between 1 and 65535: 65535 passes, 65536 and 0 do not, and a port too long for a
 * 64-bit integer is refused rather than wrapped round. An accented letter passes in the path but
 * not in the host, where the punycode form is accepted instead.
 */
#include <gtest/gtest.h>

#include "platform/services/LinkCheck.h"

namespace platform {
namespace {

TEST(LinkCheckTest, OpensOnlyWebLinksWithASaneHostAndPort) {
  const struct {
    const char* address;
    bool open;
  } cases[] = {
      {"https://example.org/gin", true},
      {"HTTP://Example.ORG", true},
      {"https://me@example.org:8080/gin?from=app#top", true},
      {"https://example.org:1/", true},
      {"https://example.org:65535/", true},
      {"https://example.org:00443/", true},
      {"https://[::1]:443/gin", true},
      {"https://[2001:db8::7]/", true},
      {"https://xn--caf-dma.example/", true},
      {"https://example.org./", true},
      {"https://example.org/caf\u00e9", true},
      {"https://[::1]:99999999999999999999/%00", false},
      {"https://example.org:65536/", false},
      {"https://example.org:0/", false},
      {"https://example.org:/", false},
      {"https://example.org:-1/", false},
      {"https://[::1]x/", false},
      {"https://[]/", false},
      {"https://[::1/", false},
      {"https://exa\u200Dmple.org/", false},
      {"https://exa\u200Bmple.org/", false},
      {"https://caf\u00e9.example/", false},
      {"https://xn--/", false},
      {"https://xn--caf_dma.example/", false},
      {"https://exa%41mple.org/", false},
      {"https://example..org/", false},
      {"https://evil.example\\@example.org/", false},
      {"https://a:b:c/", false},
      {"https://", false},
      {"https://me@:80/", false},
      {"https://example.org/\x1b[2J", false},
      {"https://example.org/gin rummy", false},
      {"https://example.org/\xff", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/", false},
  };
  for (const auto& c : cases) {
    // The rows share one test, so the address is printed to tell which row failed, and the rows
    // after it still run.
    EXPECT_EQ(isWebLink(c.address), c.open) << c.address;
  }
}

}  // namespace
}  // namespace platform
