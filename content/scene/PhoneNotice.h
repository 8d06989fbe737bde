#pragma once
// The notice an upright phone in a browser shows (game/ui/TurnPhoneNotice.h): a cream strip under
// the opponent's row, left of the table's buttons, with a phone turning on its side, the words
// "Turn your phone for bigger cards" and an OK button that dismisses it. On a canvas laid out like
// the table's.

#include "platform/scene/Engine.h"

namespace platform {
class Preferences;
}

namespace content {

struct Assets;

struct PhoneNotice {
  platform::SceneObject* notice = nullptr;
  platform::SceneObject* okButton = nullptr;
};
// Shown or hidden at the scene's start by its TurnPhoneNotice, which stores the dismissal in
// `preferences` (none: it is kept for the scene only).
PhoneNotice buildPhoneNotice(platform::Engine& engine, platform::SceneObject& canvas,
                             const Assets& assets, platform::Preferences* preferences);

}  // namespace content
