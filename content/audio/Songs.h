#pragma once
// The background music: calm songs the music player plays one after another.

#include <vector>

#include "content/audio/SongPlan.h"
#include "platform/audio/AudioClip.h"

namespace content {

// The plans of the six songs, in playing order: each in its own key, tempo and
// instruments. The game renders them one at a time through a SongBook.
std::vector<SongPlan> songPlans();

// All songs at once: stereo at 44.1 kHz, each over 30 s. The same on every call.
std::vector<platform::AudioClip> buildSongs();

}  // namespace content
