/*
 * Keeps the chosen speed in the component, in the preference store if there is one, and in the
 * engine's time scale, which is set at scene start and again on each change.
 */
#include "game/ui/GameSpeedClock.h"

#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"

namespace game {

// At 1.6, a wait of 1.6 game seconds takes one real second.
double timeScaleOf(GameSpeed speed) {
  switch (speed) {
    case GameSpeed::Relaxed:
      return 0.7;
    case GameSpeed::Fast:
      return 1.6;
    case GameSpeed::Normal:
      break;
  }
  return 1.0;
}

std::string_view gameSpeedName(GameSpeed speed) {
  switch (speed) {
    case GameSpeed::Relaxed:
      return "Relaxed";
    case GameSpeed::Fast:
      return "Fast";
    case GameSpeed::Normal:
      break;
  }
  return "Normal";
}

void GameSpeedClock::onSceneStart() {
  if (preferences != nullptr) current = readPlayOptions(*preferences).gameSpeed;
  engine().setTimeScale(timeScaleOf(current));
}

void GameSpeedClock::setSpeed(GameSpeed speed) {
  current = speed;
  if (preferences != nullptr) writeGameSpeed(*preferences, speed);
  engine().setTimeScale(timeScaleOf(speed));
}

}  // namespace game
