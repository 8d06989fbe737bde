#pragma once
// The background music: calm songs the music player plays one after another.

#include <vector>

#include "platform/audio/AudioClip.h"

namespace content {

// Three stereo songs at 44.1 kHz, each over 30 s, each in its own key, tempo and
// instruments. The same on every call.
std::vector<platform::AudioClip> buildSongs();

}  // namespace content
