/*
 * Decides at scene start whether the notice's object is active, and hides it for good once the
 * player dismisses it.
 */
#include "game/ui/TurnPhoneNotice.h"

#include <string>

#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace game {

bool TurnPhoneNotice::wanted(bool webPage, int screenWidth, int screenHeight,
                             const platform::Preferences* preferences) {
  // Without a preference store nothing counts as dismissed, so the notice returns at the next
  // scene start.
  const bool dismissed = preferences != nullptr &&
                         preferences->getInt(std::string(kTurnPhoneNoticeDismissedKey), 0) == 1;
  // The comparison is strict: a square page, say 800 by 800, gets no notice.
  return webPage && screenHeight > screenWidth && !dismissed;
}

void TurnPhoneNotice::onSceneStart() {
  platform::Engine& e = engine();
  object().setActive(
      wanted(e.backend().showsAWebPage(), e.screenWidth(), e.screenHeight(), preferences));
}

void TurnPhoneNotice::dismiss() {
  object().setActive(false);
  if (preferences != nullptr) {
    preferences->setInt(std::string(kTurnPhoneNoticeDismissedKey), 1);
  }
}

}  // namespace game
