// The preference store read from a text its host keeps (the browser's local storage), then
// every key set again in one batch, so that what it kept is written. A written store must read back
// whole: the same values, nothing set aside. Every line logged is safe to print.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "fuzz/PrintableLine.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

namespace {

// A host holding one text; `setAside` tells whether the store handed it back as not valid.
struct Host {
  std::optional<std::string> text;
  bool setAside = false;

  platform::Preferences::Storage storage() {
    return {"fuzzed store", [this] { return text; },
            [this](const std::string& written) {
              text = written;
              return true;
            },
            [this](const std::string&) { setAside = true; }};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::LogCapture log;
  log.quiet = true;
  Host host{std::string(reinterpret_cast<const char*>(data), size)};
  platform::Preferences store(host.storage());
  {
    const platform::Preferences::Batch batch(store);
    for (const std::string& key : store.keys()) {
      store.setInt(key, store.getInt(key));
    }
    store.setInt("scoreMP", 1);
  }

  Host again{host.text};
  const platform::Preferences reread(again.storage());
  if (again.setAside || reread.contents() != store.contents()) {
    std::abort();
  }
  for (const std::string& line : log.lines()) {
    if (!fuzz::printableLine(line)) {
      std::abort();
    }
  }
  return 0;
}
