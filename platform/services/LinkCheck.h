#pragma once
// Whether an address is a web link the game may open. The store links come from a settings file,
// so the check is strict: http or https (in any case) and "://", no control characters, blanks or
// backslashes anywhere, a host of ASCII letters, digits and the few signs a host name may hold (an
// international name in its "xn--" form: letters, digits and hyphens) or an IPv6 address in
// brackets, and a port, when there is a ':', from 1 to 65535.

#include <string_view>

namespace platform {

bool isWebLink(std::string_view address);

}  // namespace platform
