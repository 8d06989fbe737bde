// The deck options on the real table: the stored four-colour choice shows in a screenshot from
// the deal on, and changing the options while playing swaps the face pictures and nothing else.

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/art/DeckFaces.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/software/Png.h"
#include "platform/software/SoftwareRenderer.h"
#include "platform/text/TextRenderer.h"
#include "tests/content/art/InkHue.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

using content::test::expectedHue;
using content::test::Hue;
using content::test::inkIn;

// The main player's ten cards hold all four suits.
constexpr const char* kHand = "2C 9C KC 3D QD 7S JS 5H KH AH";

class DeckOptionsTable : public ::testing::Test {
 protected:
  void dealWith(const PlayerOptions& options) {
    writePlayerOptions(scene.preferences, options);
    scene.storeWhoPlaysFirst(true);
    std::map<int, int> fixed;
    fixFaces(fixed, 0, kHand);
    scene.deal(singleCycleOrder(fixed));
    scene.load();
    scene.finishDeal();
  }

  gameManagerScript& m() { return scene.manager(); }

  const platform::Picture& screenshot() {
    platform::buildDrawList(scene.harness.engine(), text, list);
    const platform::Picture& frame = renderer.render(list);
    // GIN_SHOT_DIR keeps the frames for a person to look at.
    if (const char* dir = std::getenv("GIN_SHOT_DIR")) {
      platform::writePng(std::string(dir) + "/deck-" + std::to_string(++shots) + ".png", frame);
    }
    return frame;
  }

  // The hue of each of the main player's cards' top-left corner index, as the frame shows it,
  // keyed by the card's face number.
  std::map<int, Hue> cornerHues(const platform::Picture& frame) {
    std::map<int, Hue> hues;
    const content::PixelBox index =
        content::cornerIndexBox(content::deckStyleOf(readPlayerOptions(scene.preferences)));
    for (int cardRef : m().listOfCardsInTheMainPlayerHandRef) {
      const CardsDetails& card = m().listOfAllShuffledCards[cardRef];
      const int face = CardNumbering::faceNumber(card.rank, card.color);
      for (const platform::DrawQuad& quad : list.quads) {
        if (quad.picture != card.cardSprite) continue;
        const float kx = quad.dest.w / static_cast<float>(content::kCardPictureWidth);
        const float ky = quad.dest.h / static_cast<float>(content::kCardPictureHeight);
        const content::PixelBox box{static_cast<int>(quad.dest.x + index.x * kx),
                                    static_cast<int>(quad.dest.y + index.y * ky),
                                    static_cast<int>(index.width * kx),
                                    static_cast<int>(index.height * ky)};
        const content::test::Ink ink = inkIn(frame, box);
        EXPECT_GT(ink.pixels, 40) << "face " << face;
        hues[face] = ink.hue;
      }
    }
    return hues;
  }

  void expectCornersInStyle(const platform::Picture& frame, bool fourColour) {
    const std::map<int, Hue> hues = cornerHues(frame);
    ASSERT_EQ(hues.size(), 10u);
    for (const auto& [face, hue] : hues) {
      EXPECT_EQ(hue, expectedHue(content::suitOfFace(face), fourColour))
          << "face " << face << " four colours " << fourColour;
    }
  }

  TableScene scene;
  platform::TextRenderer text;
  platform::DrawList list;
  platform::SoftwareRenderer renderer;
  int shots = 0;
};

// A screenshot of the dealt hand: with the stored four-colour choice the clubs print green and the
// diamonds blue, without it black and red; spades and hearts keep their colours.
TEST_F(DeckOptionsTable, TheStoredFourColourDeckShowsFromTheDeal) {
  for (bool fourColour : {true, false}) {
    dealWith({fourColour, false, false});
    expectCornersInStyle(screenshot(), fourColour);
  }
}

struct CardState {
  platform::Vec3 position;
  bool active;
  const platform::Picture* shown;
  platform::Vec2 size;
  platform::Vec3 colliderCentre;
  platform::Vec3 colliderSize;
};

bool sameVec(platform::Vec3 a, platform::Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Switched in the settings panel in the middle of a hand, the options change the face pictures at
// once (the ones face up and the ones dealt later) and leave every card where it was, as deep and
// as touchable; face-down cards keep their back.
TEST_F(DeckOptionsTable, ChangingOptionsWhilePlayingSwapsOnlyThePictures) {
  dealWith({});
  const auto& art = sharedAssets().art;
  auto snapshot = [this] {
    std::vector<CardState> states;
    for (const CardsDetails& card : m().listOfAllShuffledCards) {
      const auto* renderer = card.cardObject->getComponent<platform::PictureRenderer>();
      const auto* collider = card.cardObject->getComponent<platform::BoxCollider>();
      states.push_back({card.cardObject->position, card.cardObject->activeSelf(), renderer->picture,
                        renderer->size, collider->center, collider->size});
    }
    return states;
  };
  const std::vector<CardState> before = snapshot();

  for (const char* name : {"settingsButton", "fourColourDeckSwitchImage", "largeIndicesSwitchImage",
                           "settingMenuCloseButton"}) {
    ASSERT_TRUE(scene.harness.pressObject(name)) << name;
    scene.harness.advanceSeconds(0.8);
  }
  ASSERT_EQ(readPlayerOptions(scene.preferences), (PlayerOptions{true, true, false}));
  expectCornersInStyle(screenshot(), true);

  const std::vector<CardState> after = snapshot();
  for (std::size_t i = 0; i < before.size(); ++i) {
    const CardsDetails& card = m().listOfAllShuffledCards[i];
    const auto face = static_cast<std::size_t>(CardNumbering::faceNumber(card.rank, card.color));
    EXPECT_TRUE(sameVec(after[i].position, before[i].position)) << "card " << i;
    EXPECT_TRUE(sameVec(after[i].colliderCentre, before[i].colliderCentre)) << "card " << i;
    EXPECT_TRUE(sameVec(after[i].colliderSize, before[i].colliderSize)) << "card " << i;
    EXPECT_EQ(after[i].active, before[i].active) << "card " << i;
    EXPECT_EQ(after[i].size.x, before[i].size.x) << "card " << i;
    EXPECT_EQ(after[i].size.y, before[i].size.y) << "card " << i;
    // Every card, face up or not, is dealt its face in the new style.
    EXPECT_EQ(card.cardSprite, m().cardSprite[face]) << "card " << i;
    EXPECT_NE(card.cardSprite, &art.cardFaces[face]) << "card " << i;
    if (before[i].shown == m().cardBackSprite) {
      EXPECT_EQ(after[i].shown, m().cardBackSprite) << "card " << i;
    } else {
      EXPECT_EQ(before[i].shown, &art.cardFaces[face]) << "card " << i;
      EXPECT_EQ(after[i].shown, card.cardSprite) << "card " << i;
    }
  }

  // Back to the usual deck: the art set's own faces again.
  content::applyDeckOptions(m(), art, {});
  for (int face = 0; face < kNumberOfCards; ++face) {
    EXPECT_EQ(m().cardSprite[static_cast<std::size_t>(face)],
              &art.cardFaces[static_cast<std::size_t>(face)]);
  }
  expectCornersInStyle(screenshot(), false);
  const std::vector<CardState> restored = snapshot();
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(restored[i].shown, before[i].shown) << "card " << i;
  }
}

// Each hand is a new scene: it finds the faces the last one drew for the same style ready, rather
// than drawing them again (a few tens of ms at every deal).
TEST_F(DeckOptionsTable, TheNextHandsSceneReusesTheFacesDrawnForItsStyle) {
  dealWith({true, true, false});
  const auto face = static_cast<std::size_t>(CardNumbering::faceNumber(2, 0));
  const platform::Picture* drawn = m().cardSprite[face];
  ASSERT_NE(drawn, nullptr);
  const std::uint32_t version = drawn->version;
  dealWith({true, true, false});
  EXPECT_EQ(m().cardSprite[face], drawn);
  EXPECT_EQ(m().cardSprite[face]->version, version);
}

}  // namespace
}  // namespace game::test
