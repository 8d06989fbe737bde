#pragma once
// The table's four menu buttons: new game, settings, statistics and store, right of the hand rows
// and clear of the piles, the main button and the deadwood counts on every screen shape. A
// component of the canvas places them for the scene's screen at its start.

#include "platform/scene/Engine.h"

namespace content {

struct Assets;

struct TableButtons {
  platform::SceneObject* newGameButton = nullptr;
  platform::SceneObject* settingsButton = nullptr;
  platform::SceneObject* statisticsButton = nullptr;
  platform::SceneObject* storeButton = nullptr;
};
TableButtons buildTableButtons(platform::Engine& engine, platform::SceneObject& canvas,
                               const Assets& assets);

}  // namespace content
