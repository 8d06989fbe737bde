#pragma once
// Without a GPU: the game's software renderer draws each frame, only where it changed since the
// frame shown (DirtyRegion), and only those rectangles are copied into the window's surface and
// sent to the window system (SDL_UpdateWindowSurfaceRects). A window of another size than the
// frame (resized during a hand) gets the whole frame scaled between bars of the clear colour, as
// SDL's logical size does for its renderers.

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/render/DirtyRegion.h"
#include "platform/render/DrawList.h"
#include "platform/render/ShownFrame.h"
#include "platform/software/SoftwareRenderer.h"

namespace platform {

class SdlSurfaceRenderer {
 public:
  explicit SdlSurfaceRenderer(SDL_Window* window) : window(window) {}

  // Draws the list into the window's surface: where it differs from `shown`, or whole. False when
  // the window has no surface.
  bool draw(const DrawList& list, const ShownFrame& shown, bool whole);
  // Sends what the last draw changed to the window system.
  void present();
  // The whole window as drawn, RGBA top row first.
  bool readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);
  // A point of the window (SDL's window coordinates) on a frame of that size.
  void toFrame(int frameWidth, int frameHeight, int windowX, int windowY, int& x, int& y) const;
  // Pixels sent to the window system by the last present.
  std::int64_t pixelsPresented() const { return presentedPixels; }

 private:
  void copyIntoSurface(SDL_Surface* surface, const Picture& frame);
  void letterbox(SDL_Surface* surface, const DrawList& list, const Picture& frame);

  SDL_Window* window;
  SoftwareRenderer software;
  DirtyRegion region;
  std::vector<PixelRect> changed;
  std::vector<PixelRect> drawn;
  std::vector<SDL_Rect> updates;
  bool wholeWindow = true;  // the next present sends the whole surface
  bool lastFitted = false;  // the last frame filled the window pixel for pixel
  std::int64_t presentedPixels = 0;
};

}  // namespace platform
