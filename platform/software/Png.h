#pragma once
// Writing frames as PNG files (screenshots, test pictures).

#include <cstdint>
#include <span>
#include <string>

#include "platform/render/Picture.h"

namespace platform {

struct PngResult {
  bool ok = false;
  // Why it failed, in one line that names the file.
  std::string message;
};

// `rgba` is straight alpha, top row first, width * height * 4 bytes.
PngResult writePng(const std::string& path, int width, int height,
                   std::span<const std::uint8_t> rgba);
PngResult writePng(const std::string& path, const Picture& picture);

}  // namespace platform
