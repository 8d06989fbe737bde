#pragma once
// A notice for a phone held upright in a browser, "Turn your phone for bigger cards": the table is
// as wide as the screen, so an upright phone draws the cards small. It shows at a scene's start
// when the frames go to a web page taller than wide, until the player dismisses it; the dismissal
// is kept in the preference store under a key of its own, since every hand loads the scene again.
// Drawing only: the game plays upright as it does lying.

#include <string_view>

#include "platform/scene/Component.h"

namespace platform {
class Preferences;
class SceneObject;
}  // namespace platform

namespace game {

inline constexpr std::string_view kTurnPhoneNoticeDismissedKey = "noticeTurnPhoneDismissed";

// On the notice's object, which it shows or hides at scene start.
class TurnPhoneNotice final : public platform::Component {
 public:
  explicit TurnPhoneNotice(platform::Preferences* preferences) : preferences(preferences) {}

  void onSceneStart() override;
  // The notice's close button: hides it and stores the dismissal.
  void dismiss();

  // Whether a scene built for this screen shows it: a web page taller than wide, and no stored
  // dismissal (a stored value other than 1 reads as none).
  static bool wanted(bool webPage, int screenWidth, int screenHeight,
                     const platform::Preferences* preferences);

 private:
  platform::Preferences* preferences;
};

}  // namespace game
