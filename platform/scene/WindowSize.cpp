/*
 * Each size is worked out from width and height alone: the shape picks a readable minimum, which
 * then serves as a floor, a cap or the limit on shrinking.
 */
#include "platform/scene/WindowSize.h"

#include <algorithm>

namespace platform {

namespace {

WindowSize readableMinimum(WindowSize shape) {
  // A square counts as lying flat, so 400x400 gets the minimum 480x360.
  const bool upright = shape.height > shape.width;
  return {upright ? kReadableShortSide : kReadableLongSide,
          upright ? kReadableLongSide : kReadableShortSide};
}

}  // namespace

WindowSize readableSize(WindowSize size) {
  const WindowSize least = readableMinimum(size);
  return {std::max(size.width, least.width), std::max(size.height, least.height)};
}

WindowSize minimumSize(WindowSize size) {
  const WindowSize least = readableMinimum(size);
  return {std::min(size.width, least.width), std::min(size.height, least.height)};
}

WindowSize fitWithin(WindowSize size, WindowSize usable) {
  // Keeps the divisions below from dividing by zero.
  size = {std::max(size.width, 1), std::max(size.height, 1)};
  if (usable.width <= 0 || usable.height <= 0 ||
      (size.width <= usable.width && size.height <= usable.height)) {
    return size;
  }
  const double scale = std::min(static_cast<double>(usable.width) / size.width,
                                static_cast<double>(usable.height) / size.height);
  const WindowSize least = minimumSize(size);
  // The floor wins over the fit: 1920x1080 into 400x300 scales to 400x225 but returns 480x360,
  // larger than the usable area.
  return {std::max(least.width, static_cast<int>(size.width * scale)),
          std::max(least.height, static_cast<int>(size.height * scale))};
}

}  // namespace platform
