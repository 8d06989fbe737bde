#pragma once
// The rules panel: the rules as this game plays them, a page at a time, with PREV and NEXT, the
// page number, and CLOSE. A page may show small card pictures under its words, each with a caption
// (RulesFigures.h). It opens from the settings panel and is drawn above it.

#include <string>
#include <vector>

#include "content/art/RulesFigures.h"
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

struct RulesIllustration {
  RulesFigure figure;
  const char* caption;
};

struct RulesPage {
  const char* title;
  const char* text;  // lines broken by hand, to fit the page
  // In a row under the words, left to right.
  std::vector<RulesIllustration> illustrations = {};
};
const std::vector<RulesPage>& rulesPages();

// The page on show, kept between openings.
class RulesPages final : public platform::Component {
 public:
  void show(int page);
  void previous() { show(current - 1); }
  void next() { show(current + 1); }
  int page() const { return current; }

  platform::TextLabel* title = nullptr;
  platform::TextLabel* text = nullptr;
  platform::TextLabel* number = nullptr;
  platform::SceneObject* previousButton = nullptr;
  platform::SceneObject* nextButton = nullptr;
  // Each page's row of pictures, nullptr for a page without; only the page on show has its row
  // shown.
  std::vector<platform::SceneObject*> illustrations;

 private:
  int current = 0;
};

struct RulesMenu {
  platform::SceneObject* menu = nullptr;
  RulesPages* pages = nullptr;
  platform::SceneObject* previousButton = nullptr;
  platform::SceneObject* nextButton = nullptr;
  platform::SceneObject* closeButton = nullptr;
};
RulesMenu buildRulesMenu(platform::Engine& engine, platform::SceneObject& canvas,
                         const Assets& assets);

// CLOSE is the manager's RulesMenuClose, which keeps the settings panel open and the game paused.
void bindRulesMenu(const RulesMenu& built, game::gameManagerScript& manager);

}  // namespace content
