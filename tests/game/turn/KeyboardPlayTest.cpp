// Keyboard play and the raised card: the focus order over the table and into a pop-up, keys that
// act only where a press of the pointer would (a table of states by keys), and the card under the
// mouse raised only where a press would act on it, in its drawing alone.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/audio/CoreStaticData.h"
#include "game/turn/HoverRaise.h"
#include "game/turn/KeyboardFocus.h"
#include "game/turn/PressTargets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/text/TextRenderer.h"
#include "tests/game/turn/TurnScene.h"

namespace game::test {
namespace {

using platform::Key;

// The offer of the first card on the real table, with the keys' helpers.
class KeyboardPlay {
 public:
  KeyboardPlay() {
    scene.load(kOpponentPasses);
    scene.harness.advanceSeconds(0.3);
  }
  gameManagerScript& m() { return scene.manager(); }
  KeyboardFocus& keyboard() { return *scene.harness.engine().findComponent<KeyboardFocus>(); }
  // The turn state set straight, with the main button hidden, as after the offer.
  void setStatus(int status) {
    m().gameStatus = status;
    m().SetMainButtonActive(false);
    scene.harness.step();
  }
  // A key, and the frames its tap takes to go down and up.
  void type(Key key, bool shift = false) {
    scene.harness.backend().keyPress({key, shift});
    scene.harness.step(3);
  }
  std::string focusName() {
    const std::optional<PressTarget>& f = keyboard().focus();
    if (!f) return "none";
    switch (f->kind) {
      case PressTarget::Kind::OwnCard:
        return "own" + std::to_string(f->cardRef);
      case PressTarget::Kind::StockPile:
        return "stock";
      case PressTarget::Kind::DiscardPile:
        return "discard";
      case PressTarget::Kind::Button:
        return f->object->name;
    }
    return "?";
  }
  ::testing::AssertionResult tabTo(const std::string& name) {
    if (!keyboard().focus()) type(Key::Tab);
    for (int i = 0; i < 40; ++i) {
      if (focusName() == name) return ::testing::AssertionSuccess();
      type(Key::Tab);
    }
    return ::testing::AssertionFailure() << name << " never takes the focus";
  }
  std::string own(int index) {
    return "own" + std::to_string(m().listOfCardsInTheMainPlayerHandRef[index]);
  }
  TurnScene scene;
};

class KeyboardTable : public ::testing::Test, public KeyboardPlay {};

TEST_F(KeyboardTable, TabGoesOverTheHandThePilesThenTheButtons) {
  setStatus(GameStatus::kMainPlayerDiscards);
  EXPECT_EQ(focusName(), "none");
  type(Key::Tab);  // shows the focus on the first card a press would act on
  std::vector<std::string> order;
  for (int i = 0; i < 17; ++i) {
    order.push_back(focusName());
    type(Key::Tab);
  }
  std::vector<std::string> expected;
  for (int i = 0; i < 10; ++i) expected.push_back(own(i));
  for (const char* name : {"stock", "discard", "sortButtonObject", "newGameButton",
                           "settingsButton", "statisticsButton", "storeButton"}) {
    expected.emplace_back(name);
  }
  EXPECT_EQ(order, expected);
  EXPECT_EQ(focusName(), own(0));  // round again
  type(Key::Tab, true);
  EXPECT_EQ(focusName(), "storeButton");
  // The outline is drawn round the focused thing.
  const std::optional<platform::Rect> drawn = keyboard().outline();
  ASSERT_TRUE(drawn.has_value());
  EXPECT_TRUE(
      drawn->contains(*scene.harness.pressPointOf(*scene.harness.engine().find("storeButton"))));
}

TEST_F(KeyboardTable, ArrowsGoToTheNearestThingThatWay) {
  setStatus(GameStatus::kMainPlayerDraws);
  type(Key::Tab);
  EXPECT_EQ(focusName(), "stock");  // the first card a press would act on
  type(Key::Right);
  EXPECT_EQ(focusName(), "discard");
  type(Key::Down);
  const std::string below = focusName();
  EXPECT_EQ(below.rfind("own", 0), 0u) << below;
  ASSERT_TRUE(tabTo(own(0)));
  type(Key::Left);  // nothing further left
  EXPECT_EQ(focusName(), own(0));
  type(Key::Right);
  EXPECT_EQ(focusName(), own(1));
  type(Key::Up);
  EXPECT_EQ(focusName(), "stock");
}

// Shift+Left and Shift+Right move the focused card of the hand one place in the order shown, in
// the discard step too (they press nothing), and stop at the ends; the focus stays on the card and
// the hand list as it was. Without Shift the arrows move the focus.
TEST_F(KeyboardTable, ShiftArrowsMoveTheFocusedCardOnePlace) {
  setStatus(GameStatus::kMainPlayerDiscards);
  const auto shown = [this] {
    const CardList& order = m().cardsAsShown();
    return std::vector<int>(order.begin(), order.end());
  };
  const std::vector<int> start = shown();
  const CardList list = m().listOfCardsInTheMainPlayerHandRef;
  const std::string card = own(3);
  ASSERT_TRUE(tabTo(card));

  type(Key::Right, true);
  std::vector<int> expected = start;
  std::swap(expected[3], expected[4]);
  EXPECT_EQ(shown(), expected);
  EXPECT_EQ(focusName(), card);
  type(Key::Left, true);
  type(Key::Left, true);
  expected = start;
  std::swap(expected[3], expected[2]);
  EXPECT_EQ(shown(), expected);
  EXPECT_EQ(focusName(), card);
  scene.harness.advanceSeconds(m().cardSpeed + 0.05);
  EXPECT_FLOAT_EQ(scene.cardPosition(expected[2]).x, m().startPosXMP[2]);
  EXPECT_TRUE(m().arrangedByHand);
  EXPECT_EQ(m().listOfCardsInTheMainPlayerHandRef, list);
  EXPECT_EQ(m().gameStatus, GameStatus::kMainPlayerDiscards);
  EXPECT_TRUE(m().moveLog.events.empty());

  ASSERT_TRUE(tabTo("own" + std::to_string(expected.back())));
  type(Key::Right, true);
  ASSERT_TRUE(tabTo("own" + std::to_string(expected.front())));
  type(Key::Left, true);
  EXPECT_EQ(shown(), expected);

  type(Key::Right);
  EXPECT_EQ(focusName(), "own" + std::to_string(expected[1]));
  EXPECT_EQ(shown(), expected);
}

TEST_F(KeyboardTable, FocusGoesIntoAnOpenedPopUpAndBackOut) {
  setStatus(GameStatus::kMainPlayerDraws);
  type(Key::Tab);
  type(Key::Escape);  // opens the settings
  scene.harness.advanceSeconds(0.8);
  EXPECT_EQ(focusName(), "soundSwitchImage");
  std::vector<std::string> order;
  for (int i = 0; i < 16; ++i) {
    order.push_back(focusName());
    type(Key::Tab);
  }
  EXPECT_EQ(order, (std::vector<std::string>{
                       "soundSwitchImage", "musicSwitchImage", "fourColourDeckSwitchImage",
                       "largeIndicesSwitchImage", "reducedMotionSwitchImage",
                       "turnHintsSwitchImage", "gameSpeedRelaxedButton", "gameSpeedNormalButton",
                       "gameSpeedFastButton", "discardOnReleaseSwitchImage", "resumeSwitchImage",
                       "hintButtonSwitchImage", "expertOpponentSwitchImage",
                       "settingMenuRulesButton", "settingMenuCloseButton", "soundSwitchImage"}));
  type(Key::Escape);
  scene.harness.advanceSeconds(0.8);
  EXPECT_FALSE(m().settingMenu->activeInHierarchy());
  EXPECT_FALSE(m().gameIsPaused);
  EXPECT_EQ(focusName(), "stock");
}

// ---- Where the focus opens

enum class Opened { HandScore, Winning, NewGame, Statistics, ResetAsked, ResetAnswered, Settings };

struct OpenCase {
  Opened opened;
  const char* focus;
};

void PrintTo(const OpenCase& c, std::ostream* os) {
  *os << "opened " << static_cast<int>(c.opened);
}

struct FocusOnOpening : KeyboardPlay {
  // Frames until the slides are over, noting a focus left on a thing a press could not reach
  // (hidden, or a button under another) for more than the frame in which it went: the focus moves
  // on in the next frame's update.
  void settle(double seconds = 1.0) {
    int framesOut = 0;
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      scene.harness.step();
      const std::optional<PressTarget>& f = keyboard().focus();
      const bool out = f && !actingPressPoint(scene.harness.engine(), m(), *f) &&
                       (f->kind == PressTarget::Kind::Button || !f->object->activeInHierarchy());
      framesOut = out ? framesOut + 1 : 0;
      if (framesOut == 2) outOfReach.push_back(focusName());
    }
  }
  void open(Opened opened);
  std::vector<std::string> outOfReach;
};

void FocusOnOpening::open(Opened opened) {
  switch (opened) {
    case Opened::HandScore:
      m().ToDoWhenItIsADraw();
      ASSERT_TRUE(scene.harness.runUntil([&] { return m().gameIsPaused; }, 60 * 20));
      break;
    case Opened::Winning:
      m().StartCoroutine(m().ShowPopUp(m().winningMenu, true));
      break;
    case Opened::NewGame:
      m().ButtonNewGameToDo();
      break;
    case Opened::Statistics:
    case Opened::ResetAsked:
    case Opened::ResetAnswered:
      m().ButtonStatisticsToDo();
      break;
    case Opened::Settings:
      m().ButtonSettingToDo();
      break;
  }
  settle();
  if (opened == Opened::ResetAsked || opened == Opened::ResetAnswered) {
    ASSERT_TRUE(tabTo("statisticsMenuResetButton"));
    type(Key::Enter);  // the question covers RESET
    settle(0.2);
  }
  if (opened == Opened::ResetAnswered) {
    type(Key::Enter);  // NO hides the question and itself
    settle(0.2);
  }
}

constexpr OpenCase kOpenCases[] = {
    {Opened::HandScore, "handScoreMenuContinueButton"},
    {Opened::Winning, "newMatchButton"},
    {Opened::NewGame, "newGameMenuStartButton"},
    {Opened::Statistics, "statisticsMenuCloseButton"},
    {Opened::ResetAsked, "statisticsResetNoButton"},
    {Opened::ResetAnswered, "statisticsMenuCloseButton"},
    // No main action: its first button.
    {Opened::Settings, "soundSwitchImage"},
};

// The focus shown on the table goes to each pop-up's main action as it opens, and is never left on
// a thing out of reach meanwhile.
TEST(FocusOnOpening, GoesToThePopUpsMainAction) {
  for (const OpenCase& c : kOpenCases) {
    SCOPED_TRACE(::testing::PrintToString(c));
    FocusOnOpening play;
    play.setStatus(GameStatus::kMainPlayerDraws);
    play.type(Key::Tab);
    ASSERT_EQ(play.focusName(), "stock");
    play.open(c.opened);
    EXPECT_EQ(play.focusName(), c.focus);
    EXPECT_EQ(play.outOfReach, std::vector<std::string>{});
  }
}

// Closing a pop-up by keys: the focus leaves the sliding panel for the table, never resting on a
// button that is gone.
TEST(FocusOnOpening, LeavesAClosedPopUpForTheTable) {
  FocusOnOpening play;
  play.setStatus(GameStatus::kMainPlayerDraws);
  play.type(Key::Tab);
  play.open(Opened::Statistics);
  ASSERT_EQ(play.focusName(), "statisticsMenuCloseButton");
  play.type(Key::Enter);
  play.settle();
  EXPECT_FALSE(play.m().statisticsMenu->activeInHierarchy());
  EXPECT_EQ(play.focusName(), "stock");
  EXPECT_EQ(play.outOfReach, std::vector<std::string>{});
}

// ---- States by keys

enum class Situation { BeforeDraw, AfterDraw, OpponentsTurn, Flight, PanelOpen, HandScoreMenu };
enum class Typed { EnterOnStock, EnterOnOwnCard, S, Escape };

struct KeyCase {
  Situation situation;
  Typed typed;
  // What follows, "; " between: the moves logged, "sorted" when the hand's order flipped,
  // "sound off" when the sound switch flipped, "next hand" when a finished hand gave way to the
  // next, then the open pop-up, if any.
  const char* effect;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << "situation " << static_cast<int>(c.situation) << ", typed " << static_cast<int>(c.typed);
}

struct KeyRow : KeyboardPlay {
  void check(const KeyCase& c);
};

void KeyRow::check(const KeyCase& c) {
  CoreStaticData::hasSound = true;
  if (c.situation == Situation::HandScoreMenu) {
    m().ToDoWhenItIsADraw();
    ASSERT_TRUE(
        scene.harness.runUntil([&] { return m().handScoreMenu->activeInHierarchy(); }, 60 * 20));
    scene.harness.advanceSeconds(0.8);
    if (c.typed == Typed::EnterOnStock) {
      type(Key::Tab);  // the first key only shows the focus, on the menu's main action
    }
  } else {
    setStatus(c.situation == Situation::AfterDraw ? GameStatus::kMainPlayerDiscards
                                                  : GameStatus::kMainPlayerDraws);
    // The focus goes where the key is aimed before the table changes under it.
    if (c.typed == Typed::EnterOnStock) {
      ASSERT_TRUE(tabTo("stock"));
    }
    if (c.typed == Typed::EnterOnOwnCard) {
      ASSERT_TRUE(tabTo(own(0)));
    }
    if (c.situation == Situation::OpponentsTurn) setStatus(GameStatus::kOpponentsTurn);
    if (c.situation == Situation::Flight) m().anAnimationIsRunning = true;
    if (c.situation == Situation::PanelOpen) {
      ASSERT_TRUE(scene.harness.pressObject("settingsButton"));
      scene.harness.advanceSeconds(0.8);
    }
  }
  const std::size_t logged = m().moveLog.events.size();
  const bool sortedByRank = m().cardsAreSortedByRank;
  const bool finished = m().handIsFinished;
  const Key key = c.typed == Typed::S        ? Key::S
                  : c.typed == Typed::Escape ? Key::Escape
                                             : Key::Enter;
  type(key);
  m().anAnimationIsRunning = false;  // a flight that ends: what waited for it goes on
  scene.harness.advanceSeconds(0.1);

  std::vector<std::string> effect;
  if (const std::string moves = scene.moves(logged); !moves.empty()) effect.push_back(moves);
  if (m().cardsAreSortedByRank != sortedByRank) effect.emplace_back("sorted");
  if (!CoreStaticData::hasSound) effect.emplace_back("sound off");
  if (finished && !m().handIsFinished) effect.emplace_back("next hand");
  scene.harness.advanceSeconds(0.8);
  if (platform::SceneObject* popUp = topOpenPopUp(m())) effect.push_back(popUp->name);
  std::string text;
  for (const std::string& piece : effect) text += (text.empty() ? "" : "; ") + piece;
  EXPECT_EQ(text, c.effect);
  CoreStaticData::hasSound = true;
}

constexpr KeyCase kKeyCases[] = {
    KeyCase{Situation::BeforeDraw, Typed::EnterOnStock, "MP draw stock"},
    KeyCase{Situation::BeforeDraw, Typed::EnterOnOwnCard, ""},  // a touch would only hint
    KeyCase{Situation::BeforeDraw, Typed::S, "sorted"},
    KeyCase{Situation::BeforeDraw, Typed::Escape, "settingMenu"},
    KeyCase{Situation::AfterDraw, Typed::EnterOnStock, ""},
    KeyCase{Situation::AfterDraw, Typed::EnterOnOwnCard, "MP discard discard"},
    KeyCase{Situation::AfterDraw, Typed::S, "sorted"},
    KeyCase{Situation::AfterDraw, Typed::Escape, "settingMenu"},
    KeyCase{Situation::OpponentsTurn, Typed::EnterOnStock, ""},
    KeyCase{Situation::OpponentsTurn, Typed::EnterOnOwnCard, ""},
    KeyCase{Situation::OpponentsTurn, Typed::S, "sorted"},
    KeyCase{Situation::OpponentsTurn, Typed::Escape, "settingMenu"},
    KeyCase{Situation::Flight, Typed::EnterOnStock, ""},
    KeyCase{Situation::Flight, Typed::EnterOnOwnCard, ""},
    KeyCase{Situation::Flight, Typed::S, "sorted"},
    KeyCase{Situation::Flight, Typed::Escape, "settingMenu"},  // opens once the flight ends
    // The focus has gone into the panel: Enter presses its first switch.
    KeyCase{Situation::PanelOpen, Typed::EnterOnStock, "sound off; settingMenu"},
    KeyCase{Situation::PanelOpen, Typed::S, "settingMenu"},  // SORT lies under the panel
    KeyCase{Situation::PanelOpen, Typed::Escape, ""},
    // The focus opens on CONTINUE; the hand is over, so SORT is gone.
    KeyCase{Situation::HandScoreMenu, Typed::EnterOnStock, "next hand"},
    KeyCase{Situation::HandScoreMenu, Typed::S, "handScoreMenu"},
    KeyCase{Situation::HandScoreMenu, Typed::Escape, ""}};

// Each row on a table of its own.
TEST(KeysActWhereAPressWould, InEveryState) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(::testing::PrintToString(c));
    KeyRow().check(c);
  }
}

// ---- The raised card

enum class Under { Stock, Discard, Own, OwnJustDrawn, Opponent };

struct HoverCase {
  int status;
  Under under;
  bool raised;
};

void PrintTo(const HoverCase& c, std::ostream* os) {
  *os << "state " << c.status << ", under " << static_cast<int>(c.under);
}

struct HoverPlay : KeyboardPlay {
  void check(const HoverCase& c);
  HoverRaise& hover() { return *scene.harness.engine().findComponent<HoverRaise>(); }
  int cardUnder(Under under) {
    switch (under) {
      case Under::Stock:
        for (int c : m().listOfCardsInStockPile) {
          if (scene.harness.pressPointOf(*m().listOfAllShuffledCards[c].cardObject)) return c;
        }
        return -1;
      case Under::Discard:
        return m().listOfCardsInTheDiscardPileRef.back();
      case Under::Own:
        return m().listOfCardsInTheMainPlayerHandRef[3];
      case Under::OwnJustDrawn:
        m().lastCardRefDrawn = m().listOfCardsInTheMainPlayerHandRef[3];
        return m().lastCardRefDrawn;
      case Under::Opponent:
        return m().listOfCardsInTheMainOpponentHandRef[3];
    }
    return -1;
  }
  platform::Vec2 hoverOver(int card) {
    const std::optional<platform::Vec2> p =
        scene.harness.pressPointOf(*m().listOfAllShuffledCards[card].cardObject);
    EXPECT_TRUE(p.has_value());
    scene.harness.pointerMove(p->x, p->y);
    scene.harness.step();
    return *p;
  }
};

void HoverPlay::check(const HoverCase& c) {
  setStatus(c.status);
  const int card = cardUnder(c.under);
  ASSERT_GE(card, 0);
  platform::SceneObject& object = *m().listOfAllShuffledCards[card].cardObject;
  const platform::Vec3 position = object.position;
  const platform::Vec3 collider = object.getComponent<platform::BoxCollider>()->worldCenter();
  const platform::Vec2 p = hoverOver(card);

  EXPECT_EQ(hover().raised(), c.raised ? card : -1);
  EXPECT_EQ(object.getComponent<platform::PictureRenderer>()->drawOffset.y,
            c.raised ? HoverRaise::kRaise : 0.0f);
  // Drawing only: the card, its collider and what a press there finds are as they were.
  EXPECT_EQ(object.position, position);
  EXPECT_EQ(object.getComponent<platform::BoxCollider>()->worldCenter(), collider);
  EXPECT_EQ(cardAPressWouldActOnAt(scene.harness.engine(), m(), p), c.raised ? card : -1);
}

constexpr HoverCase kHoverCases[] = {
    {-1, Under::Stock, true}, {-1, Under::Own, false},     {0, Under::Discard, true},
    {0, Under::Stock, false}, {1, Under::Stock, true},     {1, Under::Discard, true},
    {1, Under::Own, false},   {2, Under::Own, true},       {2, Under::OwnJustDrawn, false},
    {2, Under::Stock, false}, {2, Under::Opponent, false}, {3, Under::Stock, false},
    {3, Under::Own, false}};

// Each row on a table of its own.
TEST(RaisedCard, OnlyWhereAPressWouldAct) {
  for (const HoverCase& c : kHoverCases) {
    SCOPED_TRACE(::testing::PrintToString(c));
    HoverPlay().check(c);
  }
}

class RaisedCardOff : public ::testing::Test, public HoverPlay {};

TEST_F(RaisedCardOff, DuringAFlightAPauseAPressOrWithReducedMotion) {
  setStatus(GameStatus::kMainPlayerDiscards);
  const int card = cardUnder(Under::Own);
  platform::SceneObject& object = *m().listOfAllShuffledCards[card].cardObject;
  const platform::Picture* face = object.getComponent<platform::PictureRenderer>()->picture;
  const auto drawnTop = [&] {
    platform::TextRenderer text;
    platform::DrawList list;
    platform::buildDrawList(scene.harness.engine(), text, list);
    for (const platform::DrawQuad& quad : list.quads) {
      if (quad.picture == face) return quad.dest.y;
    }
    ADD_FAILURE() << "the card is not drawn";
    return 0.0f;
  };
  const float resting = drawnTop();
  const platform::Vec2 p = hoverOver(card);
  ASSERT_EQ(hover().raised(), card);
  EXPECT_LT(drawnTop(), resting);  // drawn higher on screen (top-left origin)

  m().anAnimationIsRunning = true;
  scene.harness.step();
  EXPECT_EQ(hover().raised(), -1);
  EXPECT_EQ(drawnTop(), resting);
  m().anAnimationIsRunning = false;
  scene.harness.step();
  EXPECT_EQ(hover().raised(), card);

  m().gameIsPaused = true;
  scene.harness.step();
  EXPECT_EQ(hover().raised(), -1);
  m().gameIsPaused = false;
  scene.harness.step();
  ASSERT_EQ(hover().raised(), card);

  // A press held from the felt and dragged over the card: it acts on nothing, nothing is raised.
  scene.harness.pointerDown(p.x, 20.0f);
  scene.harness.step();
  scene.harness.pointerMove(p.x, p.y);
  scene.harness.step();
  EXPECT_EQ(hover().raised(), -1);
  scene.harness.pointerUp(p.x, p.y);
  scene.harness.step();
  ASSERT_EQ(hover().raised(), card);

  hover().setReducedMotion(true);
  scene.harness.step();
  EXPECT_EQ(hover().raised(), -1);
}

}  // namespace
}  // namespace game::test
