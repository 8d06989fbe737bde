/*
 * Builds the statistics panel, fills its two columns of numbers from the preferences and handles
 * clearing them. buildStatisticsMenu creates the labels empty and hands them to a StatisticsTable
 * on the panel; bindStatisticsMenu then gives that table its manager, without which refresh does
 * nothing. Each refresh reads the store afresh, turns both sets of statistics into text through
 * column and writes the labels, so nothing is cached between frames. Captions, column and labels
 * share one row number, and their orders must match.
 */
#include "content/scene/StatisticsMenu.h"

#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "content/Assets.h"
#include "content/scene/UiPieces.h"
#include "game/gameManagerScript.h"
#include "game/scoring/Statistics.h"
#include "game/turn/PressTargets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace content {

namespace {

using platform::HorizontalAlign;
using platform::Vec2;

constexpr Vec2 kPanelSize{640.0f, 500.0f};
constexpr float kTopRowY = 143.0f;
// One unit more than a label's height, so the rows do not overlap. The last, row 13, is centred at
// 143 - 299 = -156 and ends at -167, just above the buttons, whose top is at -177.
constexpr float kRowStep = 23.0f;
constexpr float kFontSize = 18.0f;
constexpr Vec2 kCaptionSize{340.0f, 22.0f};
// The centre of captions 340 wide, which therefore run from -290 to 50 and stop short of the first
// column of numbers.
constexpr float kCaptionX = -120.0f;
// The two columns of numbers end 45 and 65 units inside the panel's right edge, clear of its
// gold line.
constexpr Vec2 kValueSize{100.0f, 22.0f};
constexpr float kAllX = 105.0f;
constexpr float kOpponentX = 225.0f;

// Row i here names entry i of what column returns; a caption moved or added needs the same change
// there and in kStatisticsRows.
const char* const kCaptions[kStatisticsRows] = {
    "Hands played", "Hands won",       "Hands lost",         "Hands drawn",        "Knocks won",
    "Gins",         "Big gins",        "Undercuts won",      "Undercuts suffered", "Matches won",
    "Matches lost", "Best hand score", "Average hand score", "Hints used"};

float rowY(int row) { return kTopRowY - kRowStep * static_cast<float>(row); }

// The texts of one column, top to bottom. A dash stands where a score has no value yet, so that it
// is not mistaken for a score of zero.
std::array<std::string, kStatisticsRows> column(const game::Statistics& s) {
  std::string average = "-";
  if (const auto value = s.averageHandScore()) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", *value);
    average = buffer;
  }
  // Eleven plain counts for rows 0 to 10, in the order of kCaptions. The last three rows are set
  // by number below, so a count added here would be overwritten by the best score unless those
  // numbers move too.
  const int counts[] = {s.handsPlayed,       s.handsWon,   s.handsLost,  s.handsDrawn,
                        s.knocksWon,         s.gins,       s.bigGins,    s.undercutsWon,
                        s.undercutsSuffered, s.matchesWon, s.matchesLost};
  std::array<std::string, kStatisticsRows> out;
  for (std::size_t i = 0; i < std::size(counts); ++i) out[i] = std::to_string(counts[i]);
  // The best score means something only after a win; before that the row shows a dash, while the
  // counts show 0.
  out[11] = s.handsWon > 0 ? std::to_string(s.bestHandScore) : "-";
  out[12] = average;
  out[13] = std::to_string(s.hintsUsed);
  return out;
}

// A refresh calls this 29 times, once for the header and twice for each of the 14 rows, and on
// most frames nothing has changed.
void show(platform::TextLabel* label, const std::string& text) {
  if (label != nullptr && label->text != text) label->text = text;
}

void onClick(platform::SceneObject& button, std::function<void()> action) {
  button.getComponent<platform::Button>()->onClick.addListener(std::move(action));
}

}  // namespace

void StatisticsTable::refresh() {
  if (manager == nullptr || manager->services.preferences == nullptr) return;
  const platform::Preferences& preferences = *manager->services.preferences;
  // In an expert match the opponent in play is the expert, whose row is its own.
  const bool expert = manager->opponentIsExpert;
  const int chosen = expert ? game::kExpertStatistics : manager->opponentChosen;
  // The expert passes without a range check because its number is not an index into the list. For
  // others, with five opponents, 0 to 4 are on the roster, while -1 or 5 leaves the header and the
  // column blank.
  const bool onRoster =
      expert || (chosen >= 0 && chosen < static_cast<int>(manager->listOfAllOpponents.size()));
  show(opponentHeader, expert     ? "Expert"
                       : onRoster ? manager->listOfAllOpponents[chosen].name
                                  : "");
  const auto everyone = column(game::readStatistics(preferences));
  // Read even when there is no opponent on the roster; the loop then writes blanks in place of
  // these texts.
  const auto against = column(game::readStatistics(preferences, chosen));
  for (int row = 0; row < kStatisticsRows; ++row) {
    show(all[row], everyone[row]);
    show(opponent[row], onRoster ? against[row] : "");
  }
}

StatisticsMenu buildStatisticsMenu(platform::Engine& engine, platform::SceneObject& canvas,
                                   const Assets& assets) {
  StatisticsMenu built;
  platform::Image& panel =
      addImage(engine, canvas, "statisticsMenu", &assets.art.panel, kCentre, {}, kPanelSize);
  panel.raycastTarget = true;
  platform::SceneObject& menu = panel.object();
  built.menu = &menu;
  // On the panel's own object, so its updates go with the panel being open.
  auto& table = menu.addComponent<StatisticsTable>();
  built.table = &table;

  addLabel(engine, menu, "statisticsTitle", "STATISTICS", kCentre, {0.0f, 210.0f}, {560.0f, 48.0f},
           36.0f, kInk, true);
  addLabel(engine, menu, "statisticsAllHeader", "All", kCentre, {kAllX, 172.0f}, kValueSize,
           kFontSize, kInk, true, HorizontalAlign::Right);
  table.opponentHeader =
      &addLabel(engine, menu, "statisticsOpponentHeader", "", kCentre, {kOpponentX, 172.0f},
                kValueSize, kFontSize, kInk, true, HorizontalAlign::Right);
  for (int row = 0; row < kStatisticsRows; ++row) {
    const std::string index = std::to_string(row);
    const float y = rowY(row);
    addLabel(engine, menu, "statisticsCaption" + index, kCaptions[row], kCentre, {kCaptionX, y},
             kCaptionSize, kFontSize, kInk, false, HorizontalAlign::Left);
    table.all[row] = &addLabel(engine, menu, "statisticsAll" + index, "", kCentre, {kAllX, y},
                               kValueSize, kFontSize, kInk, true, HorizontalAlign::Right);
    table.opponent[row] =
        &addLabel(engine, menu, "statisticsOpponent" + index, "", kCentre, {kOpponentX, y},
                  kValueSize, kFontSize, kInk, true, HorizontalAlign::Right);
  }

  built.resetButton = &addButton(engine, menu, "statisticsMenuResetButton", assets,
                                 {-150.0f, -205.0f}, {200.0f, 56.0f}, "RESET");
  built.closeButton = &addButton(engine, menu, "statisticsMenuCloseButton", assets,
                                 {150.0f, -205.0f}, {200.0f, 56.0f}, "CLOSE");
  // The focus opens on CLOSE, never on RESET, and on NO while the question is asked.
  built.closeButton->addComponent<game::MainAction>();

  // Over the whole table, so nothing under it can be pressed while it asks.
  platform::Image& box = addImage(engine, menu, "statisticsResetConfirmation", &assets.art.panel,
                                  kCentre, {}, kPanelSize);
  box.raycastTarget = true;
  platform::SceneObject& confirmation = box.object();
  built.confirmation = &confirmation;
  addLabel(engine, confirmation, "statisticsResetQuestion",
           "Reset all statistics?\nThis cannot be undone.", kCentre, {0.0f, 50.0f},
           {560.0f, 100.0f}, 30.0f, kInk, true);
  built.yesButton = &addButton(engine, confirmation, "statisticsResetYesButton", assets,
                               {-120.0f, -90.0f}, {180.0f, 60.0f}, "YES");
  built.noButton = &addButton(engine, confirmation, "statisticsResetNoButton", assets,
                              {120.0f, -90.0f}, {180.0f, 60.0f}, "NO");
  built.noButton->addComponent<game::MainAction>();
  // Closed by its own flag as well as the panel's, so that opening the panel shows the table and
  // not the question.
  confirmation.setActive(false);
  menu.setActive(false);
  return built;
}

void bindStatisticsMenu(const StatisticsMenu& built, game::gameManagerScript& manager) {
  manager.statisticsMenu = built.menu;
  built.table->manager = &manager;
  // The handlers outlive this call, and built may not, so they capture copies of its pointers and
  // not built itself.
  platform::SceneObject* confirmation = built.confirmation;
  StatisticsTable* table = built.table;
  // The question is put away before the panel closes; otherwise it would still be up at the next
  // opening.
  onClick(*built.closeButton, [&manager, confirmation] {
    confirmation->setActive(false);
    manager.StatisticsMenuClose();
  });
  onClick(*built.resetButton, [confirmation] { confirmation->setActive(true); });
  // The order matters: the table is read again only once the store is cleared, and the box goes
  // last, so it does not uncover the old numbers.
  onClick(*built.yesButton, [&manager, confirmation, table] {
    game::resetStatistics(*manager.services.preferences);
    table->refresh();
    confirmation->setActive(false);
  });
  onClick(*built.noButton, [confirmation] { confirmation->setActive(false); });
}

}  // namespace content
