#include "content/Assets.h"

#include <future>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "content/audio/SoundEffects.h"

namespace content {

namespace {

void addCurves(Assets& assets) {
  // Fast out of the spot, easing into the landing.
  assets.moveInputCurve = platform::Curve({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  // Reaches the target at 70 %, overshoots by 6 % and settles.
  assets.moveWithBounce = platform::Curve(
      {{0.0f, 0.0f, 0.0f, 2.2f}, {0.7f, 1.06f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  assets.scaleCurve = platform::Curve::easeInOut();
}

std::vector<platform::AudioClipRef> effectClips() {
  std::vector<platform::AudioClipRef> refs;
  for (auto& clip : buildSoundEffects()) {
    refs.push_back(std::make_shared<const platform::AudioClip>(std::move(clip)));
  }
  return refs;
}

}  // namespace

Assets buildAssets() {
  Assets assets;
  assets.songs = std::make_shared<SongBook>();
#if defined(GIN_SINGLE_THREAD)
  constexpr std::launch kAlongside = std::launch::deferred;
#else
  constexpr std::launch kAlongside = std::launch::async;
#endif
  auto effects = std::async(kAlongside, effectClips);
  assets.art = buildArt();
#if defined(__GLIBC__)
  // The art's scratch canvases are freed by now, but the allocator would keep their pages;
  // handing them back before the first song's render peaks keeps the start's peak memory low.
  malloc_trim(0);
#endif
  assets.soundClips = effects.get();
  addCurves(assets);
  return assets;
}

void buildAssetsFirst(Assets& assets, ArtInWaiting& later) {
  assets.songs = std::make_shared<SongBook>();
  buildArtFirst(assets.art, later);
  assets.soundClips = effectClips();
  addCurves(assets);
}

}  // namespace content
