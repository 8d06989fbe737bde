/*
 * Turns a draw list into SDL render calls: clear the target, then paint the quads in order, so
 * later ones cover earlier ones. A quad without a picture becomes a blended solid fill; one with a
 * picture goes through a texture cache keyed by the picture's address. Presenting is left to the
 * caller.
 */
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>

#include <SDL.h>

#include "platform/log/Log.h"

namespace platform {

namespace {

// Clamping first keeps the cast within 0 to 255; adding 0.5 rounds to nearest, so 0.5 gives 128
// and 1.0 gives 255.
Uint8 toByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

SdlRenderer::~SdlRenderer() {
  for (auto& [picture, cached] : textures) {
    SDL_DestroyTexture(cached.texture);
  }
}

SDL_Texture* SdlRenderer::textureFor(const Picture& picture) {
  // The upload reads width * height * 4 bytes, so a shorter buffer is refused here. The cast makes
  // the product size_t rather than int.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() < static_cast<std::size_t>(picture.width) * picture.height * 4) {
    return nullptr;
  }
  CachedTexture& cached = textures[&picture];
  if (cached.texture != nullptr && cached.version == picture.version &&
      cached.width == picture.width && cached.height == picture.height) {
    return cached.texture;
  }
  if (cached.texture == nullptr || cached.width != picture.width ||
      cached.height != picture.height) {
    // Null for a new entry, which destroys nothing. A version change at the same size skips this
    // and reuses the texture.
    SDL_DestroyTexture(cached.texture);
    cached.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                       picture.width, picture.height);
    if (cached.texture == nullptr) {
      debugLog(std::string("SDL: cannot create a texture for \"") + picture.name +
               "\": " + SDL_GetError());
      // Dropping the entry leaves no dangling pointer and lets the next draw try again; `cached`
      // is invalid from here.
      textures.erase(&picture);
      return nullptr;
    }
    SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
    cached.width = picture.width;
    cached.height = picture.height;
  }
  // ABGR8888 is R, G, B, A in memory order on little-endian machines, like Picture::rgba.
  SDL_UpdateTexture(cached.texture, nullptr, picture.rgba.data(), picture.width * 4);
  cached.version = picture.version;
  return cached.texture;
}

void SdlRenderer::draw(const DrawList& list) {
  SDL_SetRenderDrawColor(renderer, toByte(list.clear.r), toByte(list.clear.g), toByte(list.clear.b),
                         255);
  SDL_RenderClear(renderer);
  for (const DrawQuad& quad : list.quads) {
    const SDL_FRect dest{quad.dest.x, quad.dest.y, quad.dest.w, quad.dest.h};
    if (quad.picture == nullptr) {
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, toByte(quad.color.r), toByte(quad.color.g),
                             toByte(quad.color.b), toByte(quad.color.a));
      SDL_RenderFillRectF(renderer, &dest);
      continue;
    }
    SDL_Texture* texture = textureFor(*quad.picture);
    if (texture == nullptr) {
      continue;
    }
    // Tints persist on the texture, which quads can share, so they are set before every copy.
    SDL_SetTextureColorMod(texture, toByte(quad.color.r), toByte(quad.color.g),
                           toByte(quad.color.b));
    SDL_SetTextureAlphaMod(texture, toByte(quad.color.a));
    const SDL_Rect source{static_cast<int>(quad.source.x), static_cast<int>(quad.source.y),
                          static_cast<int>(quad.source.w + 0.5f),
                          static_cast<int>(quad.source.h + 0.5f)};
    SDL_RenderCopyF(renderer, texture, &source, &dest);
  }
}

}  // namespace platform
