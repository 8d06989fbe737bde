#pragma once
// Plays a song plan into a stereo clip: composes the melody from the plan's seed and
// performs all four parts over the chords.

#include "content/audio/SongPlan.h"
#include "platform/audio/AudioClip.h"

namespace content {

inline constexpr int kSongRate = 44100;
inline constexpr int kSongChannels = 2;

// 44.1 kHz stereo; starts and ends on silence. The same plan gives the same clip.
platform::AudioClip renderSong(const SongPlan& plan);

}  // namespace content
