#pragma once
// The last draw list a backend put on screen, with the versions its pictures had then. A frame
// whose list matches it draws the same pixels, so a backend can skip drawing and presenting it.
// Remembering reuses the stored lists' memory: a steady frame allocates nothing.

#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"

namespace platform {

class ShownFrame {
 public:
  // The list draws what was shown last: same size, clear colour and quads, every picture at the
  // version it had.
  bool matches(const DrawList& list) const;
  void remember(const DrawList& list);

  // A list was remembered.
  bool any() const { return anyShown; }
  // The list shown, and the version its quad `i`'s picture had then (0 for a solid quad).
  const DrawList& list() const { return shown; }
  std::uint32_t version(std::size_t i) const { return versions[i]; }

 private:
  DrawList shown;
  std::vector<std::uint32_t> versions;
  bool anyShown = false;
};

}  // namespace platform
