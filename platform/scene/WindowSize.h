#pragma once
// A window's size on a desktop: the smallest at which the table's lettering stays readable, and
// the first window's fit to the display's usable area. The same rules for every size a window is
// asked to open at, so the size it is left at is one the next start accepts.

namespace platform {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The smallest window in which the table's lettering stays readable: the short and the long side.
inline constexpr int kReadableShortSide = 360;
inline constexpr int kReadableLongSide = 480;

// `size` raised to the readable minimum of its shape: 480x360, or 360x480 upright.
WindowSize readableSize(WindowSize size);

// The smallest a window of `size` may be made: the readable minimum, or `size` where that is
// smaller (a small window on purpose).
WindowSize minimumSize(WindowSize size);

// `size` shrunk, keeping its shape, to fit `usable`; no side goes below that of minimumSize(size),
// so a very long or very tall size fits the other way round too but for its shape.
WindowSize fitWithin(WindowSize size, WindowSize usable);

}  // namespace platform
