/*
 * Turns a draw list into pixels in the window's surface and sends them to the window system. The
 * draw step picks one of three routes: repaint only the changed rectangles, copy the whole frame,
 * or scale it between bars. It leaves in `updates` and `wholeWindow` what the present step must
 * send, so a present belongs after each successful draw. Scaling and pointer mapping share one
 * placement function, so a click lands on the picture where it was drawn.
 */
#include "platform/sdl/SdlSurfaceRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/log/Log.h"

namespace platform {

namespace {

// Clamps first, then adds a half so the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
Uint8 toByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// One row of RGBA pixels into a surface row of the layout `format`.
void copyRow(const std::uint8_t* from, std::uint8_t* to, int pixels, Uint32 format) {
  if (format == SDL_PIXELFORMAT_RGBA32) {
    std::memcpy(to, from, static_cast<std::size_t>(pixels) * 4);
    return;
  }
  // ARGB8888 and XRGB8888 hold blue, green, red in memory on a little-endian machine.
  for (int i = 0; i < pixels; ++i) {
    // Going through memcpy avoids any demand on the alignment of the byte pointers.
    std::uint32_t pixel;
    std::memcpy(&pixel, from + static_cast<std::ptrdiff_t>(i) * 4, 4);
    // Green and alpha stay in place while red and blue trade ends: 0xFF332211 becomes 0xFF112233.
    pixel = (pixel & 0xFF00FF00u) | ((pixel & 0xFFu) << 16) | ((pixel >> 16) & 0xFFu);
    std::memcpy(to + static_cast<std::ptrdiff_t>(i) * 4, &pixel, 4);
  }
}

// Must hold before copyRow is called, since that treats every format other than RGBA32 as the red
// and blue swap. Other layouts go through SDL_ConvertPixels.
bool rowCopies(Uint32 format) {
  return format == SDL_PIXELFORMAT_RGBA32 ||
         (SDL_BYTEORDER == SDL_LIL_ENDIAN &&
          (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888));
}

// Where a frame lies in a window of another size: keeping its shape, as large as the window
// allows, centred (as SDL's logical size places it). Returns the scale.
float placeFrame(int windowWidth, int windowHeight, int frameWidth, int frameHeight,
                 SDL_Rect& viewport) {
  // The floor of 1 keeps an empty frame from dividing by zero.
  const float wide = static_cast<float>(windowWidth) / static_cast<float>(std::max(frameWidth, 1));
  const float tall =
      static_cast<float>(windowHeight) / static_cast<float>(std::max(frameHeight, 1));
  // The smaller ratio wins, so the frame never overflows. A 1280x720 frame in a 1000x1000 window
  // has ratios 0.78 and 1.39: it becomes 1000x562, with its top at (1000 - 562) / 2 = 219.
  if (wide <= tall) {
    const int h = static_cast<int>(std::floor(static_cast<float>(frameHeight) * wide));
    viewport = {0, (windowHeight - h) / 2, windowWidth, h};
    return wide;
  }
  const int w = static_cast<int>(std::floor(static_cast<float>(frameWidth) * tall));
  viewport = {(windowWidth - w) / 2, 0, w, windowHeight};
  return tall;
}

}  // namespace

bool SdlSurfaceRenderer::draw(const DrawList& list, const ShownFrame& shown, bool whole) {
  // Fetched anew on each call and not kept, because SDL invalidates the surface when the window is
  // resized. It belongs to the window and must not be freed here.
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) {
    debugLog(std::string("SDL: the window has no surface to draw into (") + SDL_GetError() + ")");
    return false;
  }
  const bool fits = surface->w == list.width && surface->h == list.height &&
                    list.width <= SoftwareRenderer::kMaxSide &&
                    list.height <= SoftwareRenderer::kMaxSide;
  // A partial redraw relies on the surface still holding the previous frame pixel for pixel. After
  // a letterboxed frame it holds a scaled picture, so the next fitting frame is drawn whole.
  const bool partial = !whole && fits && lastFitted && region.find(shown, list, changed);
  const Picture& frame = partial ? software.redraw(list, changed, drawn) : software.render(list);
  lastFitted = fits;
  wholeWindow = !partial;
  if (!fits) {
    letterbox(surface, list, frame);
    return true;
  }
  if (!partial) {
    // One rectangle over the entire frame lets a full redraw use the same copying loop as a
    // partial one.
    drawn.assign(1, {0, 0, frame.width, frame.height});
  }
  copyIntoSurface(surface, frame);
  return true;
}

void SdlSurfaceRenderer::copyIntoSurface(SDL_Surface* surface, const Picture& frame) {
  updates.clear();
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
    return;
  }
  const Uint32 format = surface->format->format;
  for (const PixelRect& rect : drawn) {
    // Surface rows are `pitch` bytes apart, which may be more than the pixels need, while frame
    // rows are packed at four bytes a pixel.
    auto* to = static_cast<std::uint8_t*>(surface->pixels) +
               static_cast<std::ptrdiff_t>(rect.y) * surface->pitch +
               static_cast<std::ptrdiff_t>(rect.x) * surface->format->BytesPerPixel;
    const std::uint8_t* from = frame.pixel(rect.x, rect.y);
    if (rowCopies(format)) {
      for (int y = 0; y < rect.h; ++y) {
        copyRow(from + static_cast<std::ptrdiff_t>(y) * frame.width * 4,
                to + static_cast<std::ptrdiff_t>(y) * surface->pitch, rect.w, format);
      }
    } else {
      SDL_ConvertPixels(rect.w, rect.h, SDL_PIXELFORMAT_RGBA32, from, frame.width * 4, format, to,
                        surface->pitch);
    }
    updates.push_back({rect.x, rect.y, rect.w, rect.h});
  }
  if (SDL_MUSTLOCK(surface)) {
    SDL_UnlockSurface(surface);
  }
}

void SdlSurfaceRenderer::letterbox(SDL_Surface* surface, const DrawList& list,
                                   const Picture& frame) {
  SDL_Rect viewport;
  placeFrame(surface->w, surface->h, frame.width, frame.height, viewport);
  // Clearing everything first paints the bars and removes what an earlier frame left there.
  SDL_FillRect(surface, nullptr,
               SDL_MapRGB(surface->format, toByte(list.clear.r), toByte(list.clear.g),
                          toByte(list.clear.b)));
  if (frame.width <= 0 || frame.height <= 0) {
    return;
  }
  // This surface only borrows the frame's pixels, so freeing it below leaves the picture intact.
  SDL_Surface* source =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(frame.rgba.data()), frame.width,
                                         frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (source == nullptr) {
    return;
  }
  // Copies the pixels outright; blending would mix translucent ones with the clear colour.
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_BlitScaled(source, nullptr, surface, &viewport);
  SDL_FreeSurface(source);
}

void SdlSurfaceRenderer::present() {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) {
    return;
  }
  if (wholeWindow) {
    SDL_UpdateWindowSurface(window);
    presentedPixels = static_cast<std::int64_t>(surface->w) * surface->h;
    return;
  }
  presentedPixels = 0;
  for (const SDL_Rect& rect : updates) {
    presentedPixels += static_cast<std::int64_t>(rect.w) * rect.h;
  }
  // With no changed rectangles nothing is sent and the count stays 0.
  if (!updates.empty()) {
    SDL_UpdateWindowSurfaceRects(window, updates.data(), static_cast<int>(updates.size()));
  }
}

bool SdlSurfaceRenderer::readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
    return false;
  }
  rgba.assign(static_cast<std::size_t>(surface->w) * surface->h * 4, 0);
  if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                        surface->pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(), surface->w * 4) != 0) {
    return false;
  }
  // The size is written only on success, though `rgba` may already have been overwritten when the
  // conversion fails.
  width = surface->w;
  height = surface->h;
  return true;
}

void SdlSurfaceRenderer::toFrame(int frameWidth, int frameHeight, int windowX, int windowY, int& x,
                                 int& y) const {
  int pointsWide = 0;
  int pointsTall = 0;
  int pixelsWide = 0;
  int pixelsTall = 0;
  SDL_GetWindowSize(window, &pointsWide, &pointsTall);
  SDL_GetWindowSizeInPixels(window, &pixelsWide, &pixelsTall);
  // Pointer positions come in window points, which on a HiDPI display cover several pixels each.
  const float perPointX =
      pointsWide > 0 ? static_cast<float>(pixelsWide) / static_cast<float>(pointsWide) : 1.0f;
  const float perPointY =
      pointsTall > 0 ? static_cast<float>(pixelsTall) / static_cast<float>(pointsTall) : 1.0f;
  SDL_Rect viewport;
  const float scale = placeFrame(pixelsWide, pixelsTall, frameWidth, frameHeight, viewport);
  // Undoes the placement: take off the bar, then divide by the scale. With 1280x720 in 1000x1000
  // pixels, pixel (500, 500) gives x = 500 / 0.78125 = 640 and y = (500 - 219) / 0.78125 = 359.
  // Points on the bars are not clamped and can fall outside the frame.
  x = static_cast<int>((static_cast<float>(windowX) * perPointX - static_cast<float>(viewport.x)) /
                       scale);
  y = static_cast<int>((static_cast<float>(windowY) * perPointY - static_cast<float>(viewport.y)) /
                       scale);
}

}  // namespace platform
