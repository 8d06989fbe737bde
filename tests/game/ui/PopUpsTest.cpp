// The pop-ups on the real table: the slide in from the right over the dimming image, the slide
// out to the left, the busy flag that plays them one after another (card flights share it), the
// pause, and the background kept or faded. The panels and the dimming image are small ones made
// here; each request is started inside a frame, as a button press starts it.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/gameManagerScript.h"
#include "game/table/MoveInputArguments.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "tests/game/table/TableScene.h"
#include "tests/game/ui/InFrame.h"

namespace game::test {
namespace {

class PopUps : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.storeWhoPlaysFirst(true);
    scene.load();
    scene.finishDeal();
    platform::Engine& engine = scene.harness.engine();
    background = &engine.createObject("testMenuBackground");
    background->addComponent<platform::RectTransform>().stretchToParent();
    backgroundImage = &background->addComponent<platform::Image>();
    backgroundImage->color = {0.0f, 0.0f, 0.0f, 1.0f};
    background->setActive(false);
    first = &makePanel("testFirstPopUp");
    second = &makePanel("testSecondPopUp");
    m().menuBackground = background;
  }

  platform::SceneObject& makePanel(const char* name) {
    platform::SceneObject& panel = scene.harness.engine().createObject(name);
    panel.addComponent<platform::RectTransform>(platform::Vec2{}, platform::Vec2{600.0f, 400.0f});
    panel.setActive(false);
    return panel;
  }

  gameManagerScript& m() { return scene.manager(); }
  platform::Vec2 at(platform::SceneObject* panel) {
    return panel->getComponent<platform::RectTransform>()->anchoredPosition;
  }
  void show(platform::SceneObject* panel, bool pause = true) {
    inNextFrame(m(), m().ShowPopUp(panel, pause));
  }
  void hide(platform::SceneObject* panel, bool unpause, bool keepBackground) {
    inNextFrame(m(), m().HidePopUp(panel, unpause, keepBackground));
  }
  // Opens a pop-up and lets its animation end.
  void opened(platform::SceneObject* panel) {
    show(panel);
    scene.harness.advanceSeconds(1.0);
    ASSERT_TRUE(panel->activeSelf());
    ASSERT_FALSE(m().anAnimationIsRunning);
  }

  TableScene scene;
  platform::SceneObject* background = nullptr;
  platform::Image* backgroundImage = nullptr;
  platform::SceneObject* first = nullptr;
  platform::SceneObject* second = nullptr;
};

TEST_F(PopUps, ShowSlidesInFromTheRightOverTheDimmedTableAndHoldsTheBusyFlag) {
  ASSERT_FALSE(m().anAnimationIsRunning);
  std::vector<float> drawnX;
  scene.harness.backend().onRender = [&](platform::Engine&) { drawnX.push_back(at(first).x); };
  show(first);
  scene.harness.step(1);
  EXPECT_TRUE(m().gameIsPaused);
  EXPECT_TRUE(m().anAnimationIsRunning);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(background->activeSelf());
  EXPECT_LT(backgroundImage->color.a, 0.05f);  // dropped to 0 first, then climbing
  EXPECT_EQ(drawnX.front(), 800.0f);
  scene.harness.advanceSeconds(0.45);
  EXPECT_EQ(at(first), (platform::Vec2{0.0f, 0.0f}));
  EXPECT_TRUE(m().anAnimationIsRunning);
  scene.harness.advanceSeconds(0.3);  // 0.7 s after the request, and a frame
  EXPECT_FALSE(m().anAnimationIsRunning);
  EXPECT_TRUE(m().gameIsPaused);
  EXPECT_NEAR(backgroundImage->color.a, 0.6f, 1e-3);
  scene.harness.backend().onRender = nullptr;
}

// The road into the winning menu: the hand-score menu slides out over the kept background, and
// the winning menu, asked for in the same frame, slides in only once the first is gone.
TEST_F(PopUps, AShowAskedDuringAHideWaitsForIt) {
  opened(first);
  const double askedAt = scene.harness.engine().time();
  hide(first, false, true);
  show(second);
  double secondOpenedAt = -1.0;
  double firstGoneAt = -1.0;
  ASSERT_TRUE(scene.harness.runUntil(
      [&] {
        const double now = scene.harness.engine().time();
        EXPECT_TRUE(background->activeSelf()) << "at " << now;
        if (firstGoneAt < 0.0 && !first->activeSelf()) firstGoneAt = now;
        if (secondOpenedAt < 0.0 && second->activeSelf()) {
          secondOpenedAt = now;
          EXPECT_EQ(at(first), (platform::Vec2{-800.0f, 0.0f}));
        }
        return now - askedAt > 1.6;
      },
      200));
  EXPECT_NEAR(secondOpenedAt - askedAt, 0.7 + 1.0 / 60.0, 0.02);
  EXPECT_EQ(firstGoneAt, secondOpenedAt);  // in the same frame, the flag passed straight on
  EXPECT_EQ(at(second), (platform::Vec2{0.0f, 0.0f}));
  EXPECT_TRUE(m().gameIsPaused);
  EXPECT_FALSE(m().anAnimationIsRunning);
}

// A panel asked for while another slides out with an unpausing close opens over a paused game:
// the close's end does not lift the pause the new panel asked for.
TEST_F(PopUps, APanelAskedDuringAnUnpausingCloseKeepsTheGamePaused) {
  opened(first);
  hide(first, true, false);
  scene.harness.step(5);
  show(second);
  ASSERT_TRUE(scene.harness.runUntil([&] { return second->activeSelf(); }, 200));
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(m().gameIsPaused);
  scene.harness.step(60);
  EXPECT_TRUE(m().gameIsPaused);
  EXPECT_TRUE(m().popUpSlidesWaiting.empty());
}

struct CloseCase {
  const char* name;
  bool unpause;
  bool keepBackground;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class Closing : public PopUps, public ::testing::WithParamInterface<CloseCase> {};

// The pause ends only when the unpausing close has finished; a kept background stays dimmed and
// active, a faded one ends inactive and all but clear.
TEST_P(Closing, UnpausesWhenDoneAndKeepsOrFadesTheBackground) {
  const CloseCase& c = GetParam();
  opened(first);
  hide(first, c.unpause, c.keepBackground);
  scene.harness.advanceSeconds(0.6);
  EXPECT_TRUE(m().gameIsPaused);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(m().anAnimationIsRunning);
  scene.harness.advanceSeconds(0.2);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(at(first), (platform::Vec2{-800.0f, 0.0f}));
  EXPECT_FALSE(m().anAnimationIsRunning);
  EXPECT_EQ(m().gameIsPaused, !c.unpause);
  EXPECT_EQ(background->activeSelf(), c.keepBackground);
  if (c.keepBackground) {
    EXPECT_NEAR(backgroundImage->color.a, 0.6f, 1e-3);
  } else {
    EXPECT_LT(backgroundImage->color.a, 1e-3f);
    EXPECT_GT(backgroundImage->color.a, 0.0f);  // approached, never forced
  }
}

INSTANTIATE_TEST_SUITE_P(Menus, Closing,
                         ::testing::Values(CloseCase{"Settings", true, false},
                                           CloseCase{"Rules", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Opening the same menu twice in a row: the second opening waits for the first, then slides it in
// from the right again.
TEST_F(PopUps, OpeningTwicePlaysTheSecondSlideAfterTheFirst) {
  show(first);
  show(first);
  scene.harness.advanceSeconds(0.7);
  EXPECT_EQ(at(first), (platform::Vec2{0.0f, 0.0f}));
  scene.harness.advanceSeconds(0.05);
  EXPECT_GT(at(first).x, 400.0f);  // back at the right, sliding in again
  EXPECT_TRUE(m().anAnimationIsRunning);
  scene.harness.advanceSeconds(0.8);
  EXPECT_EQ(at(first), (platform::Vec2{0.0f, 0.0f}));
  EXPECT_FALSE(m().anAnimationIsRunning);
  EXPECT_TRUE(m().gameIsPaused);
}

// A card flight holds the flag: the opening pauses at once but waits for the landing.
TEST_F(PopUps, ACardFlightHoldsTheOpeningBack) {
  const int card = m().listOfCardsInTheMainPlayerHandRef.front();
  const double flewAt = scene.harness.engine().time();
  m().StartCoroutine(m().MoveInput(card, m().listOfAllShuffledCards[card].spotRef,
                                   m().moveInputCurve, kNotOneAtATime, kKeepItsFace,
                                   kNotLastCardDealt, 0.3f, kMPIsNotPlaying, kNoLayOffShift));
  ASSERT_TRUE(m().anAnimationIsRunning);
  show(first);
  scene.harness.step(1);
  EXPECT_TRUE(m().gameIsPaused);
  EXPECT_FALSE(first->activeSelf());
  ASSERT_TRUE(scene.harness.runUntil([&] { return first->activeSelf(); }, 60));
  EXPECT_GE(scene.harness.engine().time() - flewAt, 0.3 - 1e-6);
  EXPECT_TRUE(m().anAnimationIsRunning);  // the pop-up's now
}

// At the end of a hand the piles, the main button and the stock count go; both hands stay.
TEST_F(PopUps, DesactivateAllSceneObjectsLeavesOnlyTheHands) {
  gameManagerScript& g = m();
  ASSERT_TRUE(g.mainButtonRef->activeSelf());  // "PASS" at the first-card offer
  g.DesactivateAllSceneObjects();
  auto active = [&](int cardRef) {
    return g.listOfAllShuffledCards[cardRef].cardObject->activeSelf();
  };
  for (int c : g.listOfCardsInStockPile) EXPECT_FALSE(active(c)) << "stock card " << c;
  for (int c : g.listOfCardsInTheDiscardPileRef) EXPECT_FALSE(active(c)) << "discard card " << c;
  for (int c : g.listOfCardsInTheMainPlayerHandRef) EXPECT_TRUE(active(c)) << "hand card " << c;
  for (int c : g.listOfCardsInTheMainOpponentHandRef) EXPECT_TRUE(active(c)) << "hand card " << c;
  EXPECT_FALSE(g.mainButtonRef->activeSelf());
  EXPECT_FALSE(g.stockPileCountText->object().activeSelf());
}

// ---- The queue: slides asked for at different moments play in the order they were asked for

class PopUpQueue : public PopUps {
 protected:
  // Asks for a slide from a timed routine of the game, as the hand-score menu's delay does.
  platform::Routine after(double seconds, platform::Routine slide) {
    co_await platform::WaitForSeconds{seconds};
    m().StartCoroutine(std::move(slide));
  }
  // A card flies back to its own spot; one at a time, it holds cardIsBeingMovedOneAtATime until
  // it lands.
  void flight(bool oneAtATime = false) {
    const int card = m().listOfCardsInTheMainPlayerHandRef.front();
    m().StartCoroutine(m().MoveInput(card, m().listOfAllShuffledCards[card].spotRef,
                                     m().moveInputCurve, oneAtATime, false, false, 0.3f, false,
                                     0.0f));
    ASSERT_TRUE(m().anAnimationIsRunning);
  }
  // Runs until every slide has ended: the first panel goes before the second comes, in the same
  // frame, and the game stays paused throughout and after, under the second panel.
  void expectFirstClosedThenSecondOpenedOverAPause() {
    std::int64_t firstGone = -1;
    std::int64_t secondOpened = -1;
    const platform::Engine& engine = scene.harness.engine();
    ASSERT_TRUE(scene.harness.runUntil(
        [&] {
          EXPECT_TRUE(m().gameIsPaused) << "frame " << engine.frameCount();
          if (firstGone < 0 && !first->activeSelf()) firstGone = engine.frameCount();
          if (secondOpened < 0 && second->activeSelf()) secondOpened = engine.frameCount();
          return secondOpened >= 0 && !m().anAnimationIsRunning;
        },
        300));
    EXPECT_GE(firstGone, 0);
    EXPECT_EQ(firstGone, secondOpened);
    EXPECT_EQ(at(second), (platform::Vec2{0.0f, 0.0f}));
    scene.harness.step(60);
    EXPECT_TRUE(m().gameIsPaused);
    EXPECT_TRUE(second->activeSelf());
  }
};

// A close asked for during an opening, then a panel asked for by a timed routine: the routine's
// wait came first in the frame, yet the close still has its turn first.
TEST_F(PopUpQueue, AnOpeningAskedByATimedRoutineWaitsBehindAnEarlierClose) {
  m().StartCoroutine(after(0.2, m().ShowPopUp(second, true)));
  show(first);
  scene.harness.step(1);
  ASSERT_TRUE(first->activeSelf());
  hide(first, true, false);
  expectFirstClosedThenSecondOpenedOverAPause();
}

// A close waits for a card flight; a panel asked for in the very frame the card lands, before the
// close has seen the flag clear, goes behind the close.
TEST_F(PopUpQueue, AnOpeningAskedAsACardLandsWaitsBehindTheCloseThatWaitedForIt) {
  opened(first);
  m().StartCoroutine(after(0.1, m().HidePopUp(first, true, false)));
  flight();
  ASSERT_TRUE(scene.harness.runUntil([&] { return !m().anAnimationIsRunning; }, 60));
  ASSERT_TRUE(first->activeSelf());
  m().StartCoroutine(m().ShowPopUp(second, true));
  expectFirstClosedThenSecondOpenedOverAPause();
}

// An opening that waits for a card flight takes the flag in the frame the card lands.
TEST_F(PopUpQueue, AnOpeningBehindAFlightStartsInTheFrameTheCardLands) {
  flight(true);
  show(first);
  ASSERT_TRUE(scene.harness.runUntil(
      [&] {
        if (!m().cardIsBeingMovedOneAtATime) return true;
        EXPECT_FALSE(first->activeSelf());
        return false;
      },
      60));
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(m().anAnimationIsRunning);
}

// A scene load drops the slides still waiting: the next hand starts unpaused with every pop-up
// hidden, and its own first opening starts at once.
TEST_F(PopUpQueue, ASceneLoadDropsTheSlidesStillWaiting) {
  flight();
  m().StartCoroutine(m().ShowPopUp(first, true));
  m().StartCoroutine(m().HidePopUp(first, true, false));
  ASSERT_TRUE(m().gameIsPaused);
  scene.load();
  scene.finishDeal();
  EXPECT_FALSE(m().gameIsPaused);
  EXPECT_FALSE(m().anAnimationIsRunning);
  platform::SceneObject& panel = makePanel("testNextHandPopUp");
  m().menuBackground = &makePanel("testNextHandBackground");
  m().StartCoroutine(m().ShowPopUp(&panel, true));
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(m().anAnimationIsRunning);
  scene.harness.advanceSeconds(0.8);
  EXPECT_FALSE(m().anAnimationIsRunning);
  EXPECT_TRUE(m().gameIsPaused);
}

// ---- On every screen shape: the real pop-ups on the menus' canvas

// One slide as drawn: the pop-up's anchored x and its pixels, frame by frame while it is active.
struct SlideSeen {
  std::vector<float> x;
  std::vector<platform::Rect> pixels;
};

struct SlideShape {
  platform::ScreenSize screen;
  // (800, 0) would leave part of the pop-ups in view.
  bool wide;
};

class PopUpSlideOnScreen : public ::testing::TestWithParam<SlideShape> {
 protected:
  void SetUp() override {
    scene = std::make_unique<TableScene>(GetParam().screen);
    scene->load();
    scene->finishDeal();
  }
  gameManagerScript& m() { return scene->manager(); }
  float width() const { return static_cast<float>(GetParam().screen.width); }

  // Shows (or hides) the pop-up and records its slide until the busy flag is clear again.
  SlideSeen slide(platform::SceneObject& popUp, bool in) {
    SlideSeen seen;
    const platform::Engine& engine = scene->harness.engine();
    scene->harness.backend().onRender = [&](platform::Engine&) {
      if (!popUp.activeSelf()) return;
      seen.x.push_back(popUp.getComponent<platform::RectTransform>()->anchoredPosition.x);
      seen.pixels.push_back(*platform::uiScreenRect(engine, popUp));
    };
    inNextFrame(m(), in ? m().ShowPopUp(&popUp, true) : m().HidePopUp(&popUp, true, false));
    scene->harness.step(2);
    EXPECT_TRUE(scene->harness.runUntil([&] { return !m().anAnimationIsRunning; }, 120));
    scene->harness.step(2);
    scene->harness.backend().onRender = nullptr;
    return seen;
  }

  std::unique_ptr<TableScene> scene;
};

// The first frame of the slide in and the last of the slide out show nothing of the pop-up. Where
// (800, 0) and (-800, 0) already lie outside the screen, the slides start and end there; on a
// wider screen they start and end just outside its edges. Either way each frame goes the share of
// the way that the curve gives for its time in the 0.4 s.
TEST_P(PopUpSlideOnScreen, EntersAndLeavesFromJustOutsideTheScreen) {
  const bool wide = GetParam().wide;
  const platform::Curve& curve = *m().moveWithBounce;
  const auto expectedShare = [&](std::size_t frame) {
    const float t = static_cast<float>(frame) / 60.0f;
    return t <= 0.4f ? curve.evaluate(t / 0.4f) : 1.0f;
  };
  for (platform::SceneObject* popUp : {m().handScoreMenu, m().statisticsMenu, m().settingMenu}) {
    SCOPED_TRACE(popUp->name);
    const SlideSeen in = slide(*popUp, true);
    ASSERT_GE(in.x.size(), 30u);
    const float entry = in.x.front();
    const platform::Rect& first = in.pixels.front();
    EXPECT_GE(first.x, width() - 0.5f);
    if (wide) {
      EXPECT_GT(entry, 800.0f);
      EXPECT_LT(first.x, width() + 0.5f);
    } else {
      EXPECT_EQ(entry, 800.0f);
    }
    for (std::size_t i = 0; i < in.x.size(); ++i) {
      EXPECT_NEAR((entry - in.x[i]) / entry, expectedShare(i), 1e-5f) << "frame " << i;
    }

    const SlideSeen out = slide(*popUp, false);
    ASSERT_GE(out.x.size(), 30u);
    const float exit = out.x.back();
    EXPECT_EQ(exit, wide ? -entry : -800.0f);
    const platform::Rect& last = out.pixels.back();
    EXPECT_LE(last.x + last.width, 0.5f);
    if (wide) {
      EXPECT_GT(last.x + last.width, -0.5f);
    }
    EXPECT_FALSE(popUp->activeSelf());
    for (std::size_t i = 0; i < out.x.size(); ++i) {
      EXPECT_NEAR(out.x[i] / exit, expectedShare(i), 1e-5f) << "frame " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PopUpSlideOnScreen,
                         ::testing::Values(SlideShape{{1280, 720}, false},
                                           SlideShape{{1024, 768}, false},
                                           SlideShape{{2340, 1080}, true},
                                           SlideShape{{720, 1280}, false},
                                           SlideShape{{800, 600}, false}),
                         [](const auto& info) {
                           return std::to_string(info.param.screen.width) + "x" +
                                  std::to_string(info.param.screen.height);
                         });

}  // namespace
}  // namespace game::test
