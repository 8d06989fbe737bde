#pragma once
// The new-game menu: the opponent under selection (portrait, name, its stars in three places and
// its level) between the previous and next buttons, and the close and start buttons. Inactive.

#include <array>

#include "platform/scene/Engine.h"

namespace platform {
class Image;
class TextLabel;
}  // namespace platform

namespace content {

struct Assets;

struct NewGameMenu {
  platform::SceneObject* menu = nullptr;
  platform::Image* portrait = nullptr;
  platform::TextLabel* name = nullptr;
  platform::TextLabel* level = nullptr;
  std::array<platform::SceneObject*, 3> stars{};
  platform::SceneObject* previousButton = nullptr;
  platform::SceneObject* nextButton = nullptr;
  platform::SceneObject* closeButton = nullptr;
  platform::SceneObject* startButton = nullptr;
};
NewGameMenu buildNewGameMenu(platform::Engine& engine, platform::SceneObject& canvas,
                             const Assets& assets);

}  // namespace content
