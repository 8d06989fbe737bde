#pragma once
// Writing a clip as a WAV file, to listen to the game's sounds outside the game.

#include <filesystem>

#include "platform/audio/AudioClip.h"

namespace content {

// 16-bit PCM, the clip's rate and channels. False when the file cannot be written.
bool writeWav(const platform::AudioClip& clip, const std::filesystem::path& path);

}  // namespace content
