/*
 * Holds the rules of the game as fixed pages of text and pictures, and builds the pop-up that
 * shows them one at a time. buildRulesMenu creates a single set of labels and one row of pictures
 * for each page that has any; RulesPages::show then refills the labels and switches the rows.
 * bindRulesMenu connects the buttons afterwards: PREV and NEXT act on the RulesPages component,
 * CLOSE on the game manager. The page list and the list of picture rows share their indices, so
 * they must stay in the same order.
 */
#include "content/scene/RulesMenu.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "content/Assets.h"
#include "content/scene/UiPieces.h"
#include "game/gameManagerScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace content {

namespace {

using platform::HorizontalAlign;
using platform::Vec2;

// Larger than the 600 x 440 of kPopUpSize, yet still inside the 760 x 540 menu canvas, with 60
// units to spare on each side and 20 above and below.
constexpr Vec2 kPanelSize{640.0f, 500.0f};
constexpr Vec2 kButtonSize{150.0f, 56.0f};
// The words from under the title down to the row of pictures, which stands over the buttons.
constexpr float kTextTop = 165.0f;
constexpr float kTextBottom = -73.0f;
constexpr float kTextWidth = 580.0f;
// The pictures hang from this line. The caption boxes begin at -145, so a picture taller than 71
// units would run into its caption.
constexpr float kFigureTop = -74.0f;
constexpr float kCaptionY = -156.0f;
// The width is zero because each caption adds that of its own picture and gap.
constexpr Vec2 kCaptionSize{0.0f, 22.0f};

// Gives the scene object's name, which the caption's name extends. The switch has no default, so a
// new figure needs a case here; a value outside the cases gets the plain name at the end.
const char* figureName(RulesFigure figure) {
  switch (figure) {
    case RulesFigure::Run:
      return "rulesFigureRun";
    case RulesFigure::Group:
      return "rulesFigureGroup";
    case RulesFigure::Deadwood:
      return "rulesFigureDeadwood";
    case RulesFigure::Knock:
      return "rulesFigureKnock";
    case RulesFigure::LayOff:
      return "rulesFigureLayOff";
  }
  return "rulesFigure";
}

// The page's pictures at their drawn size, spread evenly across the text's width, each with its
// caption centred under it. Inactive.
platform::SceneObject* buildIllustrations(platform::Engine& engine, platform::SceneObject& menu,
                                          const Assets& assets, const RulesPage& page, int index) {
  // The null is stored in the page's slot, which keeps the rows' indices equal to the page
  // numbers; show() skips it.
  if (page.illustrations.empty()) return nullptr;
  platform::SceneObject& row =
      engine.createObject("rulesIllustrations" + std::to_string(index), &menu);
  row.addComponent<platform::RectTransform>().stretchToParent();
  std::vector<Vec2> sizes;
  float widths = 0.0f;
  for (const RulesIllustration& shown : page.illustrations) {
    const platform::Picture& picture =
        assets.art.rulesFigures[static_cast<std::size_t>(shown.figure)];
    sizes.push_back(Vec2{static_cast<float>(picture.width), static_cast<float>(picture.height)} *
                    (1.0f / kRulesFigurePixelsPerUnit));
    widths += sizes.back().x;
  }
  // The space left over is shared equally between the pictures and the two edges. Three pictures
  // 140 units wide leave 580 - 420 = 160, so each of the four gaps is 40 and the centres fall at
  // -180, 0 and 180. Pictures wider than 580 together would make the gap negative and overlap.
  const float gap = (kTextWidth - widths) / static_cast<float>(sizes.size() + 1);
  float left = -kTextWidth * 0.5f + gap;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const RulesIllustration& shown = page.illustrations[i];
    const float x = left + sizes[i].x * 0.5f;
    addImage(engine, row, figureName(shown.figure),
             &assets.art.rulesFigures[static_cast<std::size_t>(shown.figure)], kCentre,
             {x, kFigureTop - sizes[i].y * 0.5f}, sizes[i]);
    // The caption may spread half a gap past its picture on either side, so neighbouring caption
    // boxes meet but do not overlap.
    platform::TextLabel& caption = addLabel(
        engine, row, std::string(figureName(shown.figure)) + "Caption", shown.caption, kCentre,
        {x, kCaptionY}, kCaptionSize + Vec2{sizes[i].x + gap, 0.0f}, 17.0f, kInk, true);
    caption.color.a = 0.8f;
    left += sizes[i].x + gap;
  }
  row.setActive(false);
  return &row;
}

void onClick(platform::SceneObject& button, std::function<void()> action) {
  button.getComponent<platform::Button>()->onClick.addListener(std::move(action));
}

}  // namespace

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. Lines are broken by hand to suit the 580-unit text box, and no page has more than 11 of
// them, about 21.6 units each in a box 238 high. The numbers in the text and captions are plain
// words, not read from the game's code or the pictures, so a change of rule or picture has to be
// repeated here.
const std::vector<RulesPage>& rulesPages() {
  static const std::vector<RulesPage> pages = {
      {"THE DEAL",
       "Each player is dealt ten cards. One card is turned face\n"
       "up to start the discard pile; the other 31 are the stock.\n"
       "\n"
       "The player offered the face-up card may take it or pass;\n"
       "after a pass the other player may take it. When both\n"
       "pass, the player offered first draws from the stock.\n"
       "Who is offered first changes from hand to hand.\n"
       "\n"
       "Then, turn by turn, draw the top card of the stock or of\n"
       "the discard pile and discard one card. The card you just\n"
       "took from the discard pile cannot go straight back."},
      {"MELDS AND DEADWOOD",
       "A meld is three or more cards of one suit in sequence,\n"
       "or three or four cards of the same rank. The ace is low\n"
       "only: A 2 3 is a sequence, Q K A is not. A card belongs\n"
       "to one meld at most.\n"
       "\n"
       "Deadwood is every card outside your melds. Aces count 1,\n"
       "cards from 2 to 10 their number, and jacks, queens and\n"
       "kings 10 each.\n"
       "\n"
       "The game finds your best melds after every change, lays\n"
       "your hand out with them first and shows your deadwood.",
       {{RulesFigure::Run, "Run"},
        {RulesFigure::Group, "Group"},
        {RulesFigure::Deadwood, "Deadwood: 15"}}},
      {"KNOCKING",
       "You may knock when your deadwood, without the card you\n"
       "discard, is 10 or less. Both hands are then shown, and\n"
       "the other player lays off cards that fit your melds.\n"
       "\n"
       "The knocker wins the difference between the two\n"
       "deadwood counts.\n"
       "Gin: no deadwood after the discard, 25 bonus points.\n"
       "Big gin: all eleven cards in melds, 31 bonus points.\n"
       "Undercut: when the other player has as little deadwood\n"
       "as the knocker or less, they win the difference and 25\n"
       "bonus points; a tie at zero goes to the knocker.",
       {{RulesFigure::Knock, "Knock with 4 deadwood"}, {RulesFigure::LayOff, "Lay off the 8"}}},
      {"DRAWS AND THE MATCH",
       "When a discard leaves two cards or fewer in the stock,\n"
       "the hand is a draw and nobody scores.\n"
       "\n"
       "Each hand's points go to its winner's match total. The\n"
       "match ends when your opponent reaches 100 points, or\n"
       "when you pass 100 (101 or more). The higher total wins\n"
       "the match; equal totals are your win.\n"
       "\n"
       "NEW GAME starts a new match from 0 to 0, against the\n"
       "opponent you choose."},
      {"THE OPPONENTS",
       "Ten opponents play you, of levels 1 to 10.\n"
       "\n"
       "Every opponent draws from the pile that leaves it the\n"
       "least deadwood, knocks as soon as the rules allow, and\n"
       "discards its highest card outside its melds, except on\n"
       "every n-th discard of a hand, which is a random card:\n"
       "n is its level. The higher the level, the fewer careless\n"
       "discards.\n"
       "\n"
       "Your choice of opponent is kept until you choose again."},
  };
  return pages;
}

void RulesPages::show(int page) {
  const int count = static_cast<int>(rulesPages().size());
  // Any page number is accepted: with five pages, -1 shows the first and 5 the last. The clamp
  // needs at least one page, since an empty list would make its upper bound lower than its lower
  // one.
  current = std::clamp(page, 0, count - 1);
  const RulesPage& shown = rulesPages()[static_cast<std::size_t>(current)];
  title->text = shown.title;
  text->text = shown.text;
  number->text = std::to_string(current + 1) + " / " + std::to_string(count);
  // PREV disappears on the first page and NEXT on the last.
  previousButton->setActive(current > 0);
  nextButton->setActive(current < count - 1);
  // At most one row is active; on a page without pictures all of them are off.
  for (std::size_t i = 0; i < illustrations.size(); ++i) {
    if (illustrations[i] != nullptr) illustrations[i]->setActive(static_cast<int>(i) == current);
  }
}

RulesMenu buildRulesMenu(platform::Engine& engine, platform::SceneObject& canvas,
                         const Assets& assets) {
  RulesMenu built;
  platform::Image& panel =
      addImage(engine, canvas, "rulesMenu", &assets.art.panel, kCentre, {}, kPanelSize);
  panel.raycastTarget = true;
  platform::SceneObject& menu = panel.object();
  built.menu = &menu;
  auto& pages = menu.addComponent<RulesPages>();
  built.pages = &pages;

  pages.title = &addLabel(engine, menu, "rulesTitle", "", kCentre, {0.0f, 205.0f}, {560.0f, 48.0f},
                          32.0f, kInk, true);
  // From the top, under the title, whatever the page's length.
  pages.text =
      &addLabel(engine, menu, "rulesText", "", kCentre, {0.0f, (kTextTop + kTextBottom) * 0.5f},
                {kTextWidth, kTextTop - kTextBottom}, 18.0f, kInk, false, HorizontalAlign::Left);
  pages.text->verticalAlign = platform::VerticalAlign::Top;
  // Along the bottom, PREV covers -285 to -135, the page number -125 to -25, NEXT -15 to 135 and
  // CLOSE 140 to 290. Only 5 to 10 units separate them, so a wider button means moving the others.
  built.previousButton = &addButton(engine, menu, "rulesMenuPreviousButton", assets,
                                    {-210.0f, -205.0f}, kButtonSize, "PREV");
  pages.number = &addLabel(engine, menu, "rulesPageNumber", "", kCentre, {-75.0f, -205.0f},
                           {100.0f, 40.0f}, 20.0f, kInk, true);
  built.nextButton = &addButton(engine, menu, "rulesMenuNextButton", assets, {60.0f, -205.0f},
                                kButtonSize, "NEXT");
  built.closeButton = &addButton(engine, menu, "rulesMenuCloseButton", assets, {215.0f, -205.0f},
                                 kButtonSize, "CLOSE");
  // Adds an entry for every page, null ones included, as show() looks rows up by page number.
  for (std::size_t i = 0; i < rulesPages().size(); ++i) {
    pages.illustrations.push_back(
        buildIllustrations(engine, menu, assets, rulesPages()[i], static_cast<int>(i)));
  }
  pages.previousButton = built.previousButton;
  pages.nextButton = built.nextButton;
  // Has to come after the labels, rows and both page buttons are set, because show() uses these
  // pointers unchecked. It fills the labels, which were created empty, with the first page.
  pages.show(0);
  menu.setActive(false);
  return built;
}

void bindRulesMenu(const RulesMenu& built, game::gameManagerScript& manager) {
  manager.rulesMenu = built.menu;
  // The handlers capture this pointer by value and not `built`, which may be a temporary that is
  // gone once the call ends, as it is in buildMenus. The component and the manager must outlive
  // the buttons' use.
  RulesPages* pages = built.pages;
  onClick(*built.previousButton, [pages] { pages->previous(); });
  onClick(*built.nextButton, [pages] { pages->next(); });
  onClick(*built.closeButton, [&manager] { manager.RulesMenuClose(); });
}

}  // namespace content
