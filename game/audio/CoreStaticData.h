#pragma once
// The sound and music switches, shared by every scene of the run. The settings component reads
// them from the preference store whenever a scene is created; the sound effects and the music
// player only read them.

namespace game {

struct CoreStaticData {
  // Off until the first settings component has read the store.
  static inline bool hasSound = false;
  static inline bool hasMusic = false;
};

}  // namespace game
