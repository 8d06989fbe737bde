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

#if defined(__GLIBC__)
namespace {
constexpr int kOwnMappingFrom = 256 * 1024;
constexpr int kOwnMappingAfterTheBuild = 1024 * 1024;
}  // namespace
#endif

Assets buildAssets() {
#if defined(__GLIBC__)
  // The pictures' float scratch canvases (a card's is 1.3 MB) are made and freed by the hundred
  // on several threads. By default the allocator raises its mapping threshold past the first one
  // freed and takes the later ones from the threads' heaps, where the freed pages stay until
  // malloc_trim, fragmented by the pictures kept between them: about 4 MB more at the start's
  // peak. A fixed threshold maps every large buffer on its own and gives it back when freed.
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
#endif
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
  // From now on the buffers made and freed again and again (a session's glyph atlas, say) come
  // from the heap, which keeps their pages, instead of fresh mappings that fault in every page.
  mallopt(M_MMAP_THRESHOLD, kOwnMappingAfterTheBuild);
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
