#include "platform/services/LinkCheck.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/text/PrintableText.h"
#include "platform/text/Utf8.h"

namespace platform {

namespace {

bool isBlank(char32_t c) {
  return c == ' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F ||
         c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool isAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// One dot-separated part of a host name: the characters a registered name may hold (no percent
// escapes, which would hide any character); an "xn--" label holds letters, digits and hyphens.
bool isHostLabel(std::string_view label) {
  if (lowerCase(label.substr(0, 4)) == "xn--") {
    return label.size() > 4 && std::all_of(label.begin(), label.end(), [](char c) {
             return isAsciiLetterOrDigit(c) || c == '-';
           });
  }
  return std::all_of(label.begin(), label.end(), [](char c) {
    return isAsciiLetterOrDigit(c) ||
           std::string_view("-_~!$&'()*+,;=").find(c) != std::string_view::npos;
  });
}

// Labels between dots; only a final dot (the root) may leave one empty.
bool isHostName(std::string_view host) {
  if (host.ends_with('.')) {
    host.remove_suffix(1);
  }
  for (std::size_t start = 0;;) {
    const std::size_t dot = host.find('.', start);
    const std::string_view label =
        host.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (label.empty() || !isHostLabel(label)) {
      return false;
    }
    if (dot == std::string_view::npos) {
      return true;
    }
    start = dot + 1;
  }
}

// Between the brackets: hexadecimal groups, colons and a dotted IPv4 tail.
bool isIpv6Address(std::string_view address) {
  return address.find(':') != std::string_view::npos &&
         std::all_of(address.begin(), address.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '.';
         });
}

bool isPort(std::string_view port) {
  if (port.empty() ||
      !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  port.remove_prefix(std::min(port.find_first_not_of('0'), port.size()));
  return !port.empty() && port.size() <= 5 && std::stoi(std::string(port)) <= 65535;
}

}  // namespace

bool isWebLink(std::string_view address) {
  for (std::size_t pos = 0; pos < address.size();) {
    const std::size_t start = pos;
    const char32_t c = nextCodepoint(address, pos);
    if ((c == replacementCharacter && pos - start == 1) || isControlCharacter(c) || isBlank(c)) {
      return false;
    }
  }
  const std::size_t schemeEnd = address.find("://");
  if (schemeEnd == std::string_view::npos) {
    return false;
  }
  const std::string scheme = lowerCase(address.substr(0, schemeEnd));
  if (scheme != "http" && scheme != "https") {
    return false;
  }
  // A browser reads a backslash as a slash, so what looks like a user could be the host: none
  // is allowed. The host sits between any "user@" and any ":port".
  if (address.find('\\') != std::string_view::npos) {
    return false;
  }
  std::string_view authority = address.substr(schemeEnd + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  std::string_view afterHost;
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos || !isIpv6Address(authority.substr(1, close - 1))) {
      return false;
    }
    afterHost = authority.substr(close + 1);
  } else {
    const std::size_t colon = authority.find(':');
    if (!isHostName(authority.substr(0, colon))) {
      return false;
    }
    afterHost = colon == std::string_view::npos ? std::string_view() : authority.substr(colon);
  }
  return afterHost.empty() || (afterHost.front() == ':' && isPort(afterHost.substr(1)));
}

}  // namespace platform
