// The roster of computer opponents, and the card component's link to the game manager.

#include "game/gameManagerScript.h"
#include "game/table/cardManagerScript.h"
#include "platform/scene/Engine.h"

namespace game {

namespace {

struct RosterEntry {
  const char* name;
  int starNumber;
};

// Level = index + 1. Stars: 1 for levels 1-3, 2 for 4-6, 3 for 7-10 (four opponents have three).
constexpr RosterEntry kRoster[] = {
    {"Rose", 1},  {"Abbie", 1}, {"Tommy", 1}, {"Eden", 2}, {"Tiffany", 2},
    {"Jacob", 2}, {"Alfie", 3}, {"Jimmy", 3}, {"Seth", 3}, {"Shawn", 3},
};

}  // namespace

void gameManagerScript::CreateOpponentDetailsList() {
  listOfAllOpponents.clear();
  for (int i = 0; i < static_cast<int>(std::size(kRoster)); ++i) {
    const platform::Picture* pic =
        i < static_cast<int>(opponentSprite.size()) ? opponentSprite[i] : nullptr;
    listOfAllOpponents.emplace_back(i + 1, kRoster[i].name, kRoster[i].starNumber, pic);
  }
}

void cardManagerScript::onSceneStart() {
  if (platform::SceneObject* manager = engine().find("GameManager")) {
    gameManagerScript = manager->getComponent<game::gameManagerScript>();
  }
}

}  // namespace game
