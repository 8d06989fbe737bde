#pragma once
// SDL2 renderer: executes a draw list with the GPU (without one, SdlSurfaceRenderer draws).
// Each picture is uploaded once as a texture and again only when its `version`
// changes (the glyph atlas grows). Quads are drawn in list order with alpha
// blending; the destination is the renderer's logical size, so SDL scales and
// letterboxes the frame into the window. The clear covers the whole window, so
// the bars take the list's clear colour.

#include <cstdint>
#include <unordered_map>

#include "platform/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlRenderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer) : renderer(renderer) {}
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void draw(const DrawList& list);
  // Textures currently held (one per picture drawn so far).
  std::size_t textureCount() const { return textures.size(); }

 private:
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    std::uint32_t version = 0;
    int width = 0;
    int height = 0;
  };

  SDL_Texture* textureFor(const Picture& picture);

  SDL_Renderer* renderer;
  std::unordered_map<const Picture*, CachedTexture> textures;
};

}  // namespace platform
