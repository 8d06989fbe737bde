#include "content/Assets.h"

#include <future>

#include "content/audio/Songs.h"
#include "content/audio/SoundEffects.h"

namespace content {

namespace {

std::vector<platform::AudioClipRef> shared(std::vector<platform::AudioClip> clips) {
  std::vector<platform::AudioClipRef> refs;
  refs.reserve(clips.size());
  for (auto& clip : clips) {
    refs.push_back(std::make_shared<const platform::AudioClip>(std::move(clip)));
  }
  return refs;
}

}  // namespace

Assets buildAssets() {
  auto sounds = std::async(std::launch::async, [] {
    return std::pair{shared(buildSoundEffects()), shared(buildSongs())};
  });
  Assets assets;
  assets.art = buildArt();
  auto [effects, songs] = sounds.get();
  assets.soundClips = std::move(effects);
  assets.songs = std::move(songs);

  // Fast out of the spot, easing into the landing.
  assets.moveInputCurve = platform::Curve({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  // Reaches the target at 70 %, overshoots by 6 % and settles.
  assets.moveWithBounce = platform::Curve({{0.0f, 0.0f, 0.0f, 2.2f},
                                           {0.7f, 1.06f, 0.0f, 0.0f},
                                           {1.0f, 1.0f, 0.0f, 0.0f}});
  assets.scaleCurve = platform::Curve::easeInOut();
  return assets;
}

}  // namespace content
