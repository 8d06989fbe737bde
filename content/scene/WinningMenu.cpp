/*
 * Builds the pop-up that shows a match's final score and hands back pointers to the parts that
 * change later. The panel is made first and parents everything else; each column then nests its
 * score label inside its frame. Texts not known at build time start empty, and the whole menu is
 * left inactive until something activates it.
 */
#include <string>
#include <utility>

#include "content/Assets.h"
#include "content/scene/Menus.h"
#include "content/scene/UiPieces.h"
#include "game/turn/PressTargets.h"
#include "platform/ui/Image.h"

namespace content {

namespace {

using platform::Vec2;

// Both frames start grey; the menu's opening colours the winner's yellow.
constexpr platform::Color kFrameGrey{0.57f, 0.57f, 0.57f, 1.0f};
// The columns sit at -140 and 140; with frames 200 wide they span -240 to -40 and 40 to 240,
// leaving a gap of 80 in the middle.
constexpr float kColumnX = 140.0f;
constexpr Vec2 kFrameSize{200.0f, 100.0f};

struct Column {
  platform::TextLabel* caption;
  platform::Image* frame;
  platform::TextLabel* score;
};

struct ColumnNames {
  const char* caption;
  const char* frame;
  const char* score;
};

// A caption over a framed total, `x` right of the centre.
Column addColumn(platform::Engine& engine, platform::SceneObject& menu, const Assets& assets,
                 float x, const ColumnNames& names, std::string caption) {
  Column column{};
  column.caption = &addLabel(engine, menu, names.caption, std::move(caption), kCentre, {x, 62.0f},
                             {250.0f, 40.0f}, 28.0f, kInk, true);
  column.frame =
      &addImage(engine, menu, names.frame, &assets.art.panel, kCentre, {x, -22.0f}, kFrameSize);
  column.frame->color = kFrameGrey;
  // The score is a child of the frame, with no offset and the frame's own size, so it stays
  // centred in the frame wherever the column is put.
  column.score = &addLabel(engine, column.frame->object(), names.score, "", kCentre, {}, kFrameSize,
                           54.0f, kInk, true);
  return column;
}

}  // namespace

WinningMenu buildWinningMenu(platform::Engine& engine, platform::SceneObject& canvas,
                             const Assets& assets) {
  WinningMenu built;
  platform::Image& panel =
      addImage(engine, canvas, "winningMenu", &assets.art.panel, kCentre, {}, kPopUpSize);
  panel.raycastTarget = true;
  platform::SceneObject& menu = panel.object();
  built.menu = &menu;

  built.texts[0] = &addLabel(engine, menu, "winningMenuText0", "", kCentre, {0.0f, 160.0f},
                             {560.0f, 64.0f}, 52.0f, kInk, true);
  platform::TextLabel& over = addLabel(engine, menu, "winningMenuFinalScore", "Final score",
                                       kCentre, {0.0f, 114.0f}, {300.0f, 28.0f}, 20.0f, kInk, true);
  over.color.a = 0.7f;
  // The opponent's column on the right, as its corner is above the player's on the table.
  const Column you =
      addColumn(engine, menu, assets, -kColumnX,
                {"winningMenuYouCaption", "totalScoreContainerImgMP", "winningMenuScore1"}, "You");
  const Column opponent =
      addColumn(engine, menu, assets, kColumnX,
                {"winningMenuText1", "totalScoreContainerImgMO", "winningMenuScore0"}, "");
  // Only the opponent's caption is handed out to be filled in; the player's is the fixed "You".
  built.texts[1] = opponent.caption;
  // Index 0 is the opponent and 1 the player, the reverse of their left-to-right order on the
  // panel.
  built.scores[0] = opponent.score;
  built.scores[1] = you.score;
  built.frameMP = you.frame;
  built.frameMO = opponent.frame;

  built.newMatchButton = &addButton(engine, menu, "newMatchButton", assets, {0.0f, -155.0f},
                                    {260.0f, 64.0f}, "NEW MATCH", 26.0f);
  built.newMatchButton->addComponent<game::MainAction>();
  menu.setActive(false);
  return built;
}

}  // namespace content
