#pragma once
// The store panel: the maker's other games and this game's own page, each a button that opens its
// address in the system's browser, and close. Inactive.

#include "platform/scene/Engine.h"

namespace content {

struct Assets;

struct StoreMenu {
  platform::SceneObject* menu = nullptr;
  platform::SceneObject* moreGamesButton = nullptr;
  platform::SceneObject* rateButton = nullptr;
  platform::SceneObject* closeButton = nullptr;
};
StoreMenu buildStoreMenu(platform::Engine& engine, platform::SceneObject& canvas,
                         const Assets& assets);

}  // namespace content
