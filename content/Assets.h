#pragma once
// Everything the scenes show and play that an editor would have authored:
// the pictures, the six sound effects, the songs and the easing curves. Built
// once at start and kept for the whole run; scenes only point into it.

#include <vector>

#include "content/art/ArtSet.h"
#include "platform/audio/AudioSource.h"
#include "platform/curves/Curve.h"

namespace content {

struct Assets {
  ArtSet art;
  // Indexed as the game manager's soundClips (see SoundEffect).
  std::vector<platform::AudioClipRef> soundClips;
  // Played in order by the music player.
  std::vector<platform::AudioClipRef> songs;
  // Card flights: a quick start and a soft landing.
  platform::Curve moveInputCurve;
  // Pop-up slides: overshoots a little and settles.
  platform::Curve moveWithBounce;
  // Scale tweens.
  platform::Curve scaleCurve;
};

// Builds the pictures and the sounds side by side.
Assets buildAssets();

}  // namespace content
