#pragma once
// Everything the scenes show and play that an editor would have authored:
// the pictures, the six sound effects, the songs and the easing curves. Built
// once at start and kept for the whole run; scenes only point into it.

#include <memory>
#include <vector>

#include "content/art/ArtSet.h"
#include "content/audio/SongBook.h"
#include "platform/audio/AudioSource.h"
#include "platform/curves/Curve.h"

namespace content {

struct Assets {
  ArtSet art;
  // Indexed as the game manager's soundClips (see SoundEffect).
  std::vector<platform::AudioClipRef> soundClips;
  // Played in order by the music player, which takes each with songs->song(i): a song is
  // synthesised as it plays, a block at a time, and never held whole.
  std::shared_ptr<SongBook> songs;
  // Card flights: a quick start and a soft landing.
  platform::Curve moveInputCurve;
  // Pop-up slides: overshoots a little and settles.
  platform::Curve moveWithBounce;
  // Scale tweens.
  platform::Curve scaleCurve;
};

// Builds the pictures and the sound effects side by side; the songs wait for their turn.
Assets buildAssets();
// The same, but the pictures buildArtFirst() leaves for later are drawn by `later` (into `assets`,
// which must stay where it is until they are).
void buildAssetsFirst(Assets& assets, ArtInWaiting& later);

}  // namespace content
