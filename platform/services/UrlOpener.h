#pragma once
// Opening an address in the system's browser or store. The game opens its two
// store links through this; each backend supplies its own opener.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void open(std::string_view url) = 0;
};

// The headless opener: opens nothing, remembers every address it was asked for.
class RecordingUrlOpener : public UrlOpener {
 public:
  void open(std::string_view url) override { addresses.emplace_back(url); }
  const std::vector<std::string>& opened() const { return addresses; }

 private:
  std::vector<std::string> addresses;
};

}  // namespace platform
