// The captions, the turn line and the drawn card's light as the scene builds them: the texts' size
// in pixels on every screen shape, measured from the layout, with the longest texts inside their
// boxes; the light on the card just drawn until the main player's next move, breathing unless
// motion is reduced.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scene/TurnNotes.h"
#include "game/ui/PlayerOptions.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Layout.h"
#include "tests/game/turn/TurnScene.h"

namespace game::test {
namespace {

using platform::SceneObject;

// Rows of solid ink of a capital H in the label's face at the size the label is drawn at: the
// height of its capitals in a screenshot.
int capitalHeight(const platform::TextRenderer& text, const platform::TextLabel& label,
                  platform::Vec2 screen) {
  const auto placed = platform::resolveUi(label.object(), screen);
  EXPECT_TRUE(placed.has_value());
  if (!placed) return 0;
  const int size = platform::TextRenderer::rasterSize(label.fontSize * placed->unitScale.y);
  const platform::Font& font =
      text.font(label.bold ? platform::FontFace::Bold : platform::FontFace::Regular);
  const platform::GlyphBitmap h = font.rasterise(font.glyphIndex(U'H'), static_cast<float>(size));
  int rows = 0;
  for (int y = 0; y < h.height; ++y) {
    bool solid = false;
    for (int x = 0; x < h.width; ++x) solid = solid || h.coverage[y * h.width + x] >= 128;
    rows += solid ? 1 : 0;
  }
  return rows;
}

class NotesOnScreen : public ::testing::TestWithParam<platform::ScreenSize> {};

TEST_P(NotesOnScreen, CapitalsStandAtLeastFourteenPixelsAndTheLongestTextsFit) {
  const platform::ScreenSize shape = GetParam();
  TableScene scene(shape);
  scene.load();
  scene.finishDeal();
  platform::Engine& engine = scene.harness.engine();
  const platform::Vec2 screen{static_cast<float>(shape.width), static_cast<float>(shape.height)};
  const platform::TextRenderer text;
  const auto label = [&engine](const char* name) {
    return engine.find(name)->getComponent<platform::TextLabel>();
  };
  const platform::TextLabel& newest = *label("opponentCaption");
  const platform::TextLabel& earlier = *label("opponentEarlierCaption");
  const platform::TextLabel& turnLine = *label("turnLine");
  EXPECT_GE(capitalHeight(text, newest, screen), 14);
  EXPECT_GE(capitalHeight(text, turnLine, screen), 14);
  EXPECT_GE(capitalHeight(text, earlier, screen), 11);
  EXPECT_LT(capitalHeight(text, earlier, screen), capitalHeight(text, newest, screen));

  const auto fits = [&](const platform::TextLabel& shown, const std::vector<std::string>& texts) {
    const auto placed = platform::resolveUi(shown.object(), screen);
    ASSERT_TRUE(placed.has_value());
    EXPECT_GE(placed->rect.x, 0.0f);
    EXPECT_GE(placed->rect.y, 0.0f);
    EXPECT_LE(placed->rect.x + placed->rect.width, screen.x);
    EXPECT_LE(placed->rect.y + placed->rect.height, screen.y);
    for (const std::string& line : texts) {
      SCOPED_TRACE(shown.object().name + ": " + line);
      const platform::TextSize size =
          measureText(text, line, shown.fontSize * placed->unitScale.y, shown.bold);
      EXPECT_LE(size.width, placed->rect.width);
      EXPECT_LE(size.height, placed->rect.height);
    }
  };
  const std::vector<std::string> captions = {"Drew from the stock", "Discarded 10\u2665",
                                             "Took 10\u2666", "Knocked"};
  fits(newest, captions);
  fits(earlier, captions);
  fits(turnLine, {"You can't discard the card you just drawn.", "Draw a card from the stock pile.",
                  "Draw from discard pile or pass.", "Your turn: take the 10\u2666 or pass",
                  "Your turn: draw from the stock", "Discard a card, or press BIG GIN",
                  "Tiffany is playing"});
}

INSTANTIATE_TEST_SUITE_P(
    Screens, NotesOnScreen,
    ::testing::Values(platform::ScreenSize{1280, 720}, platform::ScreenSize{2340, 1080},
                      platform::ScreenSize{720, 1280}, platform::ScreenSize{1024, 768},
                      platform::ScreenSize{800, 600}),
    [](const auto& info) {
      return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

class DrawnCard : public ::testing::Test {
 protected:
  content::DrawnCardLight& light() {
    return *scene.harness.engine().find("drawnCardLight")->getComponent<content::DrawnCardLight>();
  }
  SceneObject& halo() { return *scene.harness.engine().findIncludingInactive("drawnCardHalo"); }
  TurnScene scene;
};

// The scripted hand of MoveLogTest: the automatic draw after two passes, a discard, a draw from
// the discard pile, a discard, and the opponent's knock.
TEST_F(DrawnCard, IsLitFromTheDrawUntilTheNextMove) {
  scene.load(kOpponentPasses);
  gameManagerScript& m = scene.manager();
  EXPECT_EQ(light().lit(), -1);
  EXPECT_FALSE(halo().activeSelf());

  ASSERT_TRUE(scene.pressMainButton());
  scene.harness.advanceSeconds(0.9);
  EXPECT_EQ(light().lit(), -1);  // the automatic draw still waits
  scene.harness.advanceSeconds(0.5);
  ASSERT_EQ(m.gameStatus, GameStatus::kMainPlayerDiscards);
  const int dealt = m.moveLog.events.back().card;
  EXPECT_EQ(light().lit(), dealt);
  EXPECT_TRUE(halo().activeSelf());

  ASSERT_TRUE(scene.press(scene.ref("QC")));
  scene.harness.step();
  EXPECT_EQ(light().lit(), -1);
  EXPECT_FALSE(halo().activeSelf());

  scene.harness.advanceSeconds(1.5);
  ASSERT_TRUE(scene.press(scene.ref("KH")));
  scene.harness.advanceSeconds(0.4);
  EXPECT_EQ(light().lit(), scene.ref("KH"));
  // It lies on the card as drawn, a raise under the pointer included, just behind it.
  platform::SceneObject& card = *m.listOfAllShuffledCards[scene.ref("KH")].cardObject;
  card.getComponent<platform::PictureRenderer>()->drawOffset = {0.0f, 0.12f};
  scene.harness.step();
  EXPECT_FLOAT_EQ(halo().position.x, card.position.x);
  EXPECT_FLOAT_EQ(halo().position.y, card.position.y + 0.12f);
  EXPECT_GT(halo().position.z, card.position.z);
  card.getComponent<platform::PictureRenderer>()->drawOffset = {};

  // A touch that only hints is no move: the light stays.
  ASSERT_TRUE(scene.press(scene.ref("KH")));
  EXPECT_EQ(light().lit(), scene.ref("KH"));
  ASSERT_TRUE(scene.press(scene.ref("QD")));
  scene.harness.step();
  EXPECT_EQ(light().lit(), -1);
  scene.harness.advanceSeconds(1.3);
  ASSERT_TRUE(m.handIsFinished);
  EXPECT_FALSE(halo().activeSelf());
}

TEST_F(DrawnCard, TheFaceUpCardTakenIsLitToo) {
  scene.load(kOpponentPasses);
  const int faceUp = scene.ref("KC");
  ASSERT_TRUE(scene.press(faceUp));
  scene.harness.step();
  EXPECT_EQ(light().lit(), faceUp);
}

// The halo breathes a few times when it lights; with reduced motion it holds still at once.
TEST_F(DrawnCard, BreathesUnlessMotionIsReduced) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "motion");
    PlayerOptions options;
    options.reducedMotion = reduced;
    writePlayerOptions(scene.preferences, options);
    scene.load(kOpponentPasses);
    ASSERT_TRUE(scene.press(scene.ref("KC")));
    float faintest = 1.0f;
    for (int frame = 0; frame < 180; ++frame) {
      scene.harness.step();
      if (halo().activeSelf()) {
        faintest = std::min(faintest, halo().getComponent<platform::PictureRenderer>()->color.a);
      }
    }
    EXPECT_EQ(light().lit(), scene.ref("KC"));
    if (reduced) {
      EXPECT_EQ(faintest, 1.0f);
    } else {
      EXPECT_LT(faintest, 0.6f);
    }
  }
}

}  // namespace
}  // namespace game::test
