/*
 * Encodes RGBA pixels to a PNG in memory through stb_image_write and then writes the bytes to
 * disk. The size checks come first and the file is opened only after encoding has succeeded, so
 * refused input leaves an older file at that path as it was. Failures come back as a result whose
 * message names the path.
 */
#include "platform/software/Png.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <stb/stb_image_write.h>

#include "platform/text/PrintableText.h"

namespace platform {

namespace {

PngResult failure(const std::string& path, const std::string& why) {
  return {false, "cannot write PNG " + quoted(path, 200) + ": " + why};
}

void appendBytes(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<unsigned char>*>(context);
  const auto* begin = static_cast<const unsigned char*>(data);
  bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

PngResult writePng(const std::string& path, int width, int height,
                   std::span<const std::uint8_t> rgba) {
  if (width <= 0 || height <= 0) {
    return failure(path, "the picture is empty (" + std::to_string(width) + "x" +
                             std::to_string(height) + ")");
  }
  // The encoder works in int; keep its buffers well inside that.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  // The extra byte per row is the filter byte PNG puts before it. A 16384x16384 picture gives
  // 65537 * 16384 = 1073758208, just over the limit of 1073741824, and is refused.
  if ((rowBytes + 1) * static_cast<std::size_t>(height) > (std::size_t{1} << 30)) {
    return failure(path, "the picture is too large (" + std::to_string(width) + "x" +
                             std::to_string(height) + ")");
  }
  if (rgba.size() != rowBytes * static_cast<std::size_t>(height)) {
    return failure(path, "expected " + std::to_string(rowBytes * static_cast<std::size_t>(height)) +
                             " bytes of pixels, got " + std::to_string(rgba.size()));
  }
  std::vector<unsigned char> encoded;
  if (stbi_write_png_to_func(appendBytes, &encoded, width, height, 4, rgba.data(),
                             static_cast<int>(rowBytes)) == 0 ||
      encoded.empty()) {
    return failure(path, "the encoder failed");
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    return failure(path, std::strerror(errno));
  }
  // Cleared so that a short write that sets no error can be told apart below. The value is saved
  // before fclose, which may change it, and fclose counts as part of the write because it flushes
  // buffered bytes.
  errno = 0;
  const bool complete = std::fwrite(encoded.data(), 1, encoded.size(), file) == encoded.size();
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  if (!complete || !closed) {
    const int error = !complete ? writeError : errno;
    std::remove(path.c_str());
    return failure(path, error != 0 ? std::strerror(error) : "the file was cut short");
  }
  return {true, {}};
}

PngResult writePng(const std::string& path, const Picture& picture) {
  return writePng(path, picture.width, picture.height, picture.rgba);
}

}  // namespace platform
