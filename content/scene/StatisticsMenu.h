#pragma once
// The statistics panel: a table of the player's statistics over every opponent and against the
// opponent in play (in an expert match, the expert's), refreshed while the panel is open, with
// CLOSE and RESET; RESET asks first, in a box over the table, and YES clears every statistic.

#include <array>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace platform {
class TextLabel;
}

namespace game {
class gameManagerScript;
}

namespace content {

struct Assets;

inline constexpr int kStatisticsRows = 14;

// Writes the table from the store each frame the panel is open; a label is only written when its
// text changes.
class StatisticsTable final : public platform::Component {
 public:
  void onUpdate() override { refresh(); }
  void refresh();

  const game::gameManagerScript* manager = nullptr;
  platform::TextLabel* opponentHeader = nullptr;
  std::array<platform::TextLabel*, kStatisticsRows> all{};
  std::array<platform::TextLabel*, kStatisticsRows> opponent{};
};

struct StatisticsMenu {
  platform::SceneObject* menu = nullptr;
  StatisticsTable* table = nullptr;
  platform::SceneObject* closeButton = nullptr;
  platform::SceneObject* resetButton = nullptr;
  // The question, inactive until RESET is pressed.
  platform::SceneObject* confirmation = nullptr;
  platform::SceneObject* yesButton = nullptr;
  platform::SceneObject* noButton = nullptr;
};
StatisticsMenu buildStatisticsMenu(platform::Engine& engine, platform::SceneObject& canvas,
                                   const Assets& assets);

// The panel's buttons: CLOSE the manager's, RESET opening the question, YES clearing the store's
// statistics and NO only closing the question.
void bindStatisticsMenu(const StatisticsMenu& built, game::gameManagerScript& manager);

}  // namespace content
