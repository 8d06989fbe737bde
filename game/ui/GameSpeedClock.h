#pragma once
// The game's pace: the game speed option sets the engine's time scale, so every flight, wait,
// slide and count-up timed by the game clock runs at that pace, and nothing else changes (the
// moves, the draws, the scores; the music keeps real time). The clock reads the stored option at
// scene start; a change from the settings panel is stored and takes effect at once, from the next
// frame.

#include <string_view>

#include "game/ui/PlayOptions.h"
#include "platform/scene/Component.h"

namespace platform {
class Preferences;
}

namespace game {

// The game clock's rate against real time: Relaxed 0.7, Normal 1, Fast 1.6.
double timeScaleOf(GameSpeed speed);
// "Relaxed", "Normal" or "Fast", as the settings panel names them.
std::string_view gameSpeedName(GameSpeed speed);

class GameSpeedClock final : public platform::Component {
 public:
  // No store: the game's own pace, and changes are not kept.
  explicit GameSpeedClock(platform::Preferences* preferences) : preferences(preferences) {}

  void onSceneStart() override;
  GameSpeed speed() const { return current; }
  void setSpeed(GameSpeed speed);

 private:
  platform::Preferences* preferences;
  GameSpeed current = GameSpeed::Normal;
};

}  // namespace game
