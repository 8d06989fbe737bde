#pragma once
// The game's master stage: the gain that brings the whole mix (the effects at their volume 0.1,
// the music at 0.3) to about -16 LUFS, and a ceiling 1.5 dB under full scale that keeps the true
// peak under -1 dBTP. Measured with scripts/loudness.

#include "platform/audio/MasterStage.h"

namespace content {

inline constexpr platform::MasterSettings kGameMaster{
    .gain = 4.5f, .ceiling = 0.841f, .releaseSeconds = 0.25f};

}  // namespace content
