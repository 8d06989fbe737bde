// The winning menu's one button. The winning menu shows the match's advert as it opens, so a new
// match from here asks for none; the chosen opponent stays stored and plays again.

#include "game/GameSceneName.h"
#include "game/gameManagerScript.h"
#include "platform/scene/Engine.h"

namespace game {

void gameManagerScript::ButtonNewMatchInWinningMenu() {
  SetAllScoreToZero();
  engine().loadScene(kGameSceneName);
}

}  // namespace game
