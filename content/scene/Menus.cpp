/*
 * Puts the end-of-hand veil, the table's buttons and the pop-ups on three canvases with sort
 * orders 1, 2 and 3, and connects them to the game manager. Each build function returns pointers
 * to what it made; these go into the manager's fields, and the buttons get handlers that call the
 * manager or the hand review. Build order matters on the menu canvas, where later pieces are drawn
 * over earlier ones. CanvasFit keeps that canvas's reference area wholly on screen.
 */
#include "content/scene/Menus.h"

#include <functional>
#include <utility>

#include "content/scene/NewGameMenu.h"
#include "content/scene/PhoneNotice.h"
#include "content/scene/RulesMenu.h"
#include "content/scene/SettingsMenu.h"
#include "content/scene/StatisticsMenu.h"
#include "content/scene/StoreMenu.h"
#include "content/scene/TableButtons.h"
#include "content/scene/UiPieces.h"
#include "game/audio/SettingMenu.h"
#include "game/coach/HandReview.h"
#include "game/gameManagerScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace content {

namespace {

using platform::SceneObject;

// The button must already carry a Button component, because the result of the lookup is used
// without a check. Whatever the action captures by reference has to live as long as the button can
// be pressed.
void onClick(SceneObject& button, std::function<void()> action) {
  button.getComponent<platform::Button>()->onClick.addListener(std::move(action));
}

SceneObject& addScreenCanvas(platform::Engine& engine, const char* name, platform::Vec2 reference,
                             int sortOrder) {
  SceneObject& object = engine.createObject(name);
  auto& canvas = object.addComponent<platform::Canvas>();
  canvas.referenceResolution = reference;
  // Zero matches the width: a canvas with a 1024-unit reference stays 1024 units wide and only its
  // height follows the screen's shape. The menu canvas starts this way too, until its CanvasFit
  // first runs.
  canvas.matchWidthOrHeight = 0.0f;
  canvas.sortOrder = sortOrder;
  object.addComponent<platform::RectTransform>();
  return object;
}

}  // namespace

void CanvasFit::fit() {
  auto* canvas = getComponent<platform::Canvas>();
  const platform::Engine& e = engine();
  // A screen without height has no shape to compare and would make the division below one by zero,
  // so the previous match is kept.
  if (canvas == nullptr || e.screenHeight() <= 0) return;
  const float screenShape =
      static_cast<float>(e.screenWidth()) / static_cast<float>(e.screenHeight());
  const platform::Vec2 reference = canvas->referenceResolution;
  // The menu canvas's reference shape is 760 / 540, about 1.41. A 1920 x 1080 screen (1.78)
  // matches the height and gives 960 x 540 units; a 1080 x 1920 one (0.56) matches the width and
  // gives 760 x 1351. Neither side falls below the reference.
  canvas->matchWidthOrHeight = screenShape < reference.x / reference.y ? 0.0f : 1.0f;
}

void buildMenus(platform::Engine& engine, const Assets& assets, game::gameManagerScript& manager) {
  // Laid out like the table's canvas, over it.
  SceneObject& handEnd = addScreenCanvas(engine, "handEndCanvas", {1024.0f, 576.0f}, 1);
  const ReopenHandScoreMenu reopen = buildReopenHandScoreMenu(engine, handEnd, assets);
  manager.backgroundHandScoreMenu = reopen.background;
  manager.ReopenHandScoreMenuButton = reopen.button;

  // Over the veil, so the table's menus still open once the hand is over, and under the pop-ups.
  SceneObject& table = addScreenCanvas(engine, "tableButtonCanvas", {1024.0f, 576.0f}, 2);
  const TableButtons buttons = buildTableButtons(engine, table, assets);
  onClick(*buttons.newGameButton, [&manager] { manager.ButtonNewGameToDo(); });
  onClick(*buttons.settingsButton, [&manager] { manager.ButtonSettingToDo(); });
  onClick(*buttons.statisticsButton, [&manager] { manager.ButtonStatisticsToDo(); });
  onClick(*buttons.storeButton, [&manager] { manager.ButtonStoreToDo(); });
  buildPhoneNotice(engine, table, assets, manager.services.preferences);

  SceneObject& menus = addScreenCanvas(engine, "menuCanvas", kMenuCanvasReference, 3);
  menus.addComponent<CanvasFit>();
  // Built first on this canvas, so that it lies under the pop-ups that follow.
  manager.menuBackground = &buildMenuBackground(engine, menus);

  const HandScoreMenu handScore = buildHandScoreMenu(engine, menus, assets);
  manager.handScoreMenu = handScore.menu;
  manager.handScoreText = handScore.captions;
  manager.handScorePoints = handScore.points;
  manager.handScoreMatchText = handScore.matchTotals;

  const WinningMenu winning = buildWinningMenu(engine, menus, assets);
  manager.winningMenu = winning.menu;
  manager.winningMenuText = winning.texts;
  manager.winningMenuScore = winning.scores;
  manager.totalScoreContainerImgMP = winning.frameMP;
  manager.totalScoreContainerImgMO = winning.frameMO;

  onClick(*handScore.closeButton, [&manager] { manager.HandScoreMenuClose(); });
  onClick(*handScore.continueButton, [&manager] { manager.ButtonNewGameInHandScoreMenu(); });
  onClick(*reopen.button, [&manager] { manager.ReopenHandScoreMenu(); });
  onClick(*winning.newMatchButton, [&manager] { manager.ButtonNewMatchInWinningMenu(); });

  const HandReviewMenu reviewMenu = buildHandReviewMenu(engine, menus, assets);
  // The review sits on an object of its own, not on its panel, which is built inactive. The two
  // handlers below keep a reference to it.
  auto& review = engine.createObject("handReview").addComponent<game::HandReview>();
  review.panel = reviewMenu.menu;
  review.body = reviewMenu.body;
  manager.handReviewMenu = reviewMenu.menu;
  onClick(*handScore.reviewButton, [&review] { review.open(); });
  onClick(*reviewMenu.closeButton, [&review] { review.close(); });

  const NewGameMenu newGame = buildNewGameMenu(engine, menus, assets);
  manager.newGameMenu = newGame.menu;
  manager.opponentImageNewGameMenu = newGame.portrait;
  manager.opponentNameText = newGame.name;
  manager.opponentLevelText = newGame.level;
  manager.starNewGameMenu = newGame.stars;
  // True steps back to the previous opponent, false on to the next.
  onClick(*newGame.previousButton, [&manager] { manager.ButtonChooseOpponentInNewGameMenu(true); });
  onClick(*newGame.nextButton, [&manager] { manager.ButtonChooseOpponentInNewGameMenu(false); });
  onClick(*newGame.closeButton, [&manager] { manager.NewGameMenuClose(); });
  onClick(*newGame.startButton, [&manager] { manager.ButtonNewGameInNewGameMenu(); });

  const StoreMenu store = buildStoreMenu(engine, menus, assets);
  manager.storeMenu = store.menu;
  onClick(*store.moreGamesButton, [&manager] { manager.MoreGames(); });
  onClick(*store.rateButton, [&manager] { manager.RateGames(); });
  onClick(*store.closeButton, [&manager] { manager.StoreMenuClose(); });

  // Without a MainCanvas that carries a SettingMenu, the settings panel is neither built nor
  // bound, so that canvas has to exist before this function runs.
  if (SceneObject* mainCanvas = engine.find("MainCanvas")) {
    if (auto* settings = mainCanvas->getComponent<game::SettingMenu>()) {
      bindSettingsMenu(buildSettingsMenu(engine, menus, assets), assets, manager, *settings);
    }
  }

  bindStatisticsMenu(buildStatisticsMenu(engine, menus, assets), manager);
  // Last, so that it is drawn over the settings panel it opens from.
  bindRulesMenu(buildRulesMenu(engine, menus, assets), manager);
}

}  // namespace content
