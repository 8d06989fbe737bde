// Depth on the table: shadows, the stock's thickness, the discard pile's edges and the breathing
// signs. All of it is drawing only, so the cards must move, stack and take touches exactly as they
// do with the decorations switched off.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scene/SettingsMenu.h"
#include "content/scene/TableDepth.h"
#include "game/ui/PlayerOptions.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Image.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

using content::TableDepth;
using platform::PictureRenderer;
using platform::SceneObject;

TableDepth& depthOf(TableScene& scene) {
  SceneObject* folder = scene.harness.engine().findIncludingInactive("tableDepth");
  EXPECT_NE(folder, nullptr);
  return *folder->getComponent<TableDepth>();
}

const PictureRenderer& rendererOf(TableScene& scene, int cardRef) {
  return *scene.manager()
              .listOfAllShuffledCards[cardRef]
              .cardObject->getComponent<PictureRenderer>();
}

// A few moves of a hand, the same in every scene it is given: pass the face-up card, then when
// the turn comes draw from the stock and discard the first card of the hand.
void playSomeMoves(TableScene& scene, int frame) {
  gameManagerScript& m = scene.manager();
  if (frame == 200) {
    scene.harness.pressObject("mainButtonRef");
  } else if (frame == 420 && m.gameStatus == 1 && !m.listOfCardsInStockPile.empty()) {
    scene.harness.pressObject(
        *m.listOfAllShuffledCards[m.listOfCardsInStockPile.back()].cardObject);
  } else if (frame == 520 && m.gameStatus == 2) {
    scene.harness.pressObject(
        *m.listOfAllShuffledCards[m.listOfCardsInTheMainPlayerHandRef.front()].cardObject);
  } else {
    scene.harness.step();
  }
}

TEST(TableDepth, CardsMoveStackAndTakeTouchesAsWithoutIt) {
  TableScene plain;
  TableScene decorated;
  for (TableScene* scene : {&plain, &decorated}) {
    scene->storeWhoPlaysFirst(true);
    scene->load();
  }
  plain.harness.engine().findIncludingInactive("tableDepth")->setActive(false);
  bool shadowsSeen = false;
  bool flightSeen = false;
  for (int frame = 0; frame < 800; ++frame) {
    playSomeMoves(plain, frame);
    playSomeMoves(decorated, frame);
    for (int c = 0; c < kNumberOfCards; ++c) {
      const CardsDetails& a = plain.manager().listOfAllShuffledCards[c];
      const CardsDetails& b = decorated.manager().listOfAllShuffledCards[c];
      ASSERT_EQ(a.cardObject->position, b.cardObject->position)
          << "card " << c << " frame " << frame;
      ASSERT_EQ(a.cardObject->activeSelf(), b.cardObject->activeSelf()) << c;
      ASSERT_EQ(a.spotRef, b.spotRef) << c;
      ASSERT_EQ(a.clickable, b.clickable) << c;
      const auto* ca = a.cardObject->getComponent<platform::BoxCollider>();
      const auto* cb = b.cardObject->getComponent<platform::BoxCollider>();
      ASSERT_EQ(ca->worldCenter(), cb->worldCenter()) << c;
      ASSERT_EQ(ca->worldSize(), cb->worldSize()) << c;
      EXPECT_EQ(rendererOf(plain, c).shadow.picture, nullptr);
      shadowsSeen = shadowsSeen || rendererOf(decorated, c).shadow.picture != nullptr;
      flightSeen = flightSeen || depthOf(decorated).lift(c) > 0.0f;
    }
  }
  EXPECT_TRUE(shadowsSeen);
  EXPECT_TRUE(flightSeen);
  // The moves were played: the stock gave cards after the deal.
  EXPECT_LT(decorated.manager().listOfCardsInStockPile.size(), 31u);
  // Nothing the decorations add can be hit.
  for (SceneObject* child : decorated.harness.engine().find("tableDepth")->children()) {
    EXPECT_EQ(child->getComponent<platform::BoxCollider>(), nullptr) << child->name;
  }
}

TEST(TableDepth, TheStockThinsAsTheDealTakesItsCards) {
  TableScene scene;
  scene.load();
  scene.harness.step();
  TableDepth& depth = depthOf(scene);
  EXPECT_EQ(depth.stockLayersShown(), 17);  // 52 cards: 51 under the top one
  const float fullBottom = depth.stockLayers[16]->position.y;
  int last = depth.stockLayersShown();
  ASSERT_TRUE(scene.harness.runUntil(
      [&] {
        EXPECT_LE(depth.stockLayersShown(), last);
        last = depth.stockLayersShown();
        return !scene.manager().cardArdBeingDealedAtTheStart;
      },
      600));
  scene.harness.step();
  EXPECT_EQ(depth.stockLayersShown(), 10);  // 31 cards
  EXPECT_GT(depth.stockLayers[9]->position.y, fullBottom);
  for (int i = 0; i < content::kStockLayerCount; ++i) {
    EXPECT_EQ(depth.stockLayers[static_cast<std::size_t>(i)]->activeSelf(), i < 10) << i;
  }
  // Each layer lies lower than the one above it and behind every stock card.
  for (int i = 1; i < 10; ++i) {
    EXPECT_LT(depth.stockLayers[i]->position.y, depth.stockLayers[i - 1]->position.y);
    EXPECT_GT(depth.stockLayers[i]->position.z,
              scene.cardPosition(scene.manager().listOfCardsInStockPile.back()).z);
  }
}

// In the frame's draw list every card that is not buried in a pile comes right after its shadow;
// the stock casts one shadow from its deepest layer, and edges show under the discard pile's top.
TEST(TableDepth, TheDrawListPaintsAShadowUnderEveryCard) {
  TableScene scene;
  scene.storeWhoPlaysFirst(true);
  scene.load();
  scene.finishDeal();
  gameManagerScript& m = scene.manager();
  const content::DepthPictures& pictures = sharedAssets().art.depth;
  platform::TextRenderer text;
  platform::DrawList list;
  const auto cardPicture = [&](const platform::Picture* p) {
    return p == m.cardBackSprite ||
           std::find(m.cardSprite.begin(), m.cardSprite.end(), p) != m.cardSprite.end();
  };
  const auto shadowedCards = [&] {
    platform::buildDrawList(scene.harness.engine(), text, list);
    int cards = 0;
    int shadowed = 0;
    for (std::size_t i = 0; i < list.quads.size(); ++i) {
      if (!cardPicture(list.quads[i].picture)) continue;
      ++cards;
      if (i > 0 && list.quads[i - 1].picture == &pictures.cardShadow) {
        ++shadowed;
        const platform::RectF& card = list.quads[i].dest;
        const platform::RectF& shadow = list.quads[i - 1].dest;
        EXPECT_GT(shadow.w, card.w);
        EXPECT_GT(shadow.y + shadow.h, card.y + card.h);  // it falls below the card
      }
    }
    EXPECT_EQ(cards, 52);
    return shadowed;
  };
  EXPECT_EQ(shadowedCards(), 21);  // both hands and the face-up card
  const auto edgeQuads = [&] {
    return std::count_if(list.quads.begin(), list.quads.end(), [&](const platform::DrawQuad& q) {
      return q.picture == &pictures.cardEdge;
    });
  };
  EXPECT_EQ(edgeQuads(), 10);  // the stock's layers; nothing under the lone face-up card

  // The main player passes and then draws from the stock and discards whenever it is their turn,
  // until a second card lies on the discard pile.
  ASSERT_TRUE(scene.harness.pressObject("mainButtonRef"));
  for (int frame = 0; frame < 1800; ++frame) {
    if (m.listOfCardsInTheDiscardPileRef.size() >= 2 && !m.anAnimationIsRunning) break;
    if (!m.anAnimationIsRunning && m.gameStatus == 1) {
      scene.harness.pressObject(
          *m.listOfAllShuffledCards[m.listOfCardsInStockPile.back()].cardObject);
    } else if (!m.anAnimationIsRunning && m.gameStatus == 2) {
      scene.harness.pressObject(
          *m.listOfAllShuffledCards[m.listOfCardsInTheMainPlayerHandRef.front()].cardObject);
    } else {
      scene.harness.step();
    }
  }
  ASSERT_EQ(m.listOfCardsInTheDiscardPileRef.size(), 2u);
  scene.harness.step();
  EXPECT_EQ(depthOf(scene).discardEdgesShown(), 1);
  EXPECT_EQ(shadowedCards(), 21);  // the card under the top one casts none; its edge does
  EXPECT_EQ(edgeQuads(), depthOf(scene).stockLayersShown() + 1);
}

TEST(TableDepth, AFlyingCardCastsALargerSofterShadowThatSettlesOnLanding) {
  TableScene scene;
  scene.load();
  TableDepth& depth = depthOf(scene);
  ASSERT_TRUE(scene.harness.runUntil([&] { return depth.lift(0) >= 1.0f; }, 120));
  const platform::PictureShadow flying = rendererOf(scene, 0).shadow;
  scene.finishDeal();
  scene.harness.advanceSeconds(0.5);
  const platform::PictureShadow resting = rendererOf(scene, 0).shadow;
  EXPECT_EQ(depth.lift(0), 0.0f);
  EXPECT_GT(flying.spread, resting.spread);
  EXPECT_LT(flying.offset.y, resting.offset.y);
  EXPECT_LT(flying.color.a, resting.color.a);
  EXPECT_FLOAT_EQ(resting.spread, content::kRestingShadow.spread);

  // Drawn raised, the card stands halfway and holds there.
  scene.harness.engine().findIncludingInactive("hoverRaise")->setActive(false);
  PictureRenderer& renderer =
      *scene.manager().listOfAllShuffledCards[0].cardObject->getComponent<PictureRenderer>();
  renderer.drawOffset = {0.0f, 0.12f};
  scene.harness.advanceSeconds(0.3);
  EXPECT_EQ(depth.lift(0), 0.5f);
  EXPECT_GT(renderer.shadow.spread, resting.spread);
  EXPECT_LT(renderer.shadow.spread, flying.spread);
  renderer.drawOffset = {};
  scene.harness.advanceSeconds(0.3);
  EXPECT_EQ(depth.lift(0), 0.0f);
}

// The face-up card's glow while the first card is offered to the main player, and the main
// player's turn outline, sampled over the seconds after they light.
struct SignSamples {
  float glowLowest = 1.0f;
  float glowAfter = 0.0f;
  float outlineLowest = 1.0f;
};

SignSamples sampleSigns(bool reducedMotion) {
  TableScene scene;
  scene.storeWhoPlaysFirst(true);
  if (reducedMotion) {
    game::writePlayerOptions(scene.preferences, {false, false, true});
  }
  scene.load();
  gameManagerScript& m = scene.manager();
  SceneObject* glow = scene.harness.engine().findIncludingInactive("faceUpCardGlow");
  const auto& outline = *m.outlinesForPic[0]->getComponent<platform::Image>();
  SignSamples s;
  scene.harness.runUntil([&] { return glow->activeInHierarchy(); }, 600);
  for (int frame = 0; frame < 60 * 4; ++frame) {
    s.glowLowest = std::min(s.glowLowest, glow->getComponent<PictureRenderer>()->color.a);
    s.outlineLowest = std::min(s.outlineLowest, outline.color.a);
    scene.harness.step();
  }
  EXPECT_TRUE(glow->activeInHierarchy());
  s.glowAfter = glow->getComponent<PictureRenderer>()->color.a;
  return s;
}

TEST(TableDepth, LitSignsBreatheAFewTimesThenHoldStill) {
  const SignSamples s = sampleSigns(false);
  EXPECT_LT(s.glowLowest, 0.5f);
  EXPECT_EQ(s.glowAfter, 1.0f);
  EXPECT_LT(s.outlineLowest, 0.5f);
}

TEST(TableDepth, ReducedMotionLightsTheSignsStill) {
  const SignSamples s = sampleSigns(true);
  EXPECT_EQ(s.glowLowest, 1.0f);
  EXPECT_EQ(s.glowAfter, 1.0f);
  EXPECT_EQ(s.outlineLowest, 1.0f);
}

TEST(TableDepth, TurningReducedMotionOnStillsABreathingSignAtOnce) {
  TableScene scene;
  scene.storeWhoPlaysFirst(true);
  scene.load();
  SceneObject* glow = scene.harness.engine().findIncludingInactive("faceUpCardGlow");
  const float& strength = glow->getComponent<PictureRenderer>()->color.a;
  ASSERT_TRUE(
      scene.harness.runUntil([&] { return glow->activeInHierarchy() && strength < 0.9f; }, 900));
  content::OptionSwitches* switches = nullptr;
  scene.harness.engine().forEachComponent<content::OptionSwitches>(
      [&](content::OptionSwitches& s) { switches = &s; });
  ASSERT_NE(switches, nullptr);
  switches->toggle(content::OptionSwitches::ReducedMotion);
  scene.harness.step();
  EXPECT_EQ(strength, 1.0f);
  EXPECT_TRUE(game::readPlayerOptions(scene.preferences).reducedMotion);
}

}  // namespace
}  // namespace game::test
