// The signs of the table as the scene sets them up: the stock-count label, the help label, the
// "PASS" labels and the five click areas, which must enclose what they point at and keep clear of
// the cards they do not point at on every screen shape, and never take a touch.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/table/cardManagerScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Camera.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

using platform::Rect;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

// Checks the click areas by comparing rectangles in world units, and the labels by comparing text
// sizes in pixels. A table of cases says what an area must enclose and what it must avoid; the
// fixture turns those things into rectangles, collects the area's pictures, and the test sets one
// against the other. The recursive walk below, which visits an object before its children, is how
// both the touch test and the fixture reach an area's pictures. Each test has its own scene, so
// areas lit in one stay dark in the next.
void forSelfAndDescendants(SceneObject& object, const std::function<void(SceneObject&)>& f) {
  f(object);
  for (SceneObject* child : object.children()) forSelfAndDescendants(*child, f);
}

TEST(SceneSigns, StartWithTheStockAtThirtyOneAndEveryClickAreaDark) {
  TableScene scene;
  scene.load();
  gameManagerScript& m = scene.manager();
  ASSERT_NE(m.stockPileCountText, nullptr);
  EXPECT_EQ(m.stockPileCountText->object().name, "stockPileCountText");
  // Read straight after loading, before finishDeal is called, so the label must not wait for the
  // deal to end.
  EXPECT_EQ(m.stockPileCountText->text, "31");
  EXPECT_TRUE(m.stockPileCountText->object().activeInHierarchy());
  EXPECT_EQ(m.passMPText->text, "");
  EXPECT_EQ(m.passMOText->text, "");
  // The manager holds the label and its object in separate fields; both must lead to the same
  // object, or switching one on would show a different sign.
  EXPECT_EQ(&m.passMPText->object(), m.passMPGO);
  EXPECT_EQ(&m.passMOText->object(), m.passMOGO);
  EXPECT_EQ(m.helpTextObject->parent(), m.helpTextContainerObject);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    SceneObject* area = m.clickAreas[static_cast<std::size_t>(i)];
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->name, "clickArea" + std::to_string(i));
    // Looking the name up must give this very object, which also catches a second object of the
    // same name being found in its place.
    EXPECT_EQ(scene.harness.engine().findIncludingInactive(area->name), area);
    EXPECT_FALSE(area->activeSelf());
  }
}

TEST(SceneSigns, ClickAreasGlowBehindTheCardsAndTakeNoTouch) {
  TableScene scene;
  scene.load();
  scene.finishDeal();
  gameManagerScript& m = scene.manager();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    int glows = 0;
    forSelfAndDescendants(*m.clickAreas[static_cast<std::size_t>(i)], [&](SceneObject& object) {
      // A collider could stop the ray meant for a card, and an Image or a Button could take a
      // press in the UI, so none of them may sit on an area or on anything below it.
      EXPECT_EQ(object.getComponent<platform::BoxCollider>(), nullptr) << object.name;
      EXPECT_EQ(object.getComponent<platform::Button>(), nullptr) << object.name;
      EXPECT_EQ(object.getComponent<platform::Image>(), nullptr) << object.name;
      if (const auto* glow = object.getComponent<platform::PictureRenderer>()) {
        ++glows;
        EXPECT_NE(glow->picture, nullptr);
        // A larger z lies further back: the glow has to be behind the two sampled cards, 51 and 20
        // in shuffled order, yet in front of backCanvas.
        EXPECT_GT(object.position.z, m.listOfAllShuffledCards[51].cardObject->position.z);
        EXPECT_GT(object.position.z, m.listOfAllShuffledCards[20].cardObject->position.z);
        EXPECT_LT(object.position.z, m.backCanvas->position.z);
      }
    });
    // Area 3 is never lit and shows nothing if it ever were.
    EXPECT_EQ(glows > 0, i != 3);
    m.clickAreas[static_cast<std::size_t>(i)]->setActive(true);
  }
  // With every area lit, a touch on a pile or a hand card still reaches a card of that place.
  const platform::Camera* camera = scene.harness.engine().mainCamera();
  for (const int cardRef :
       {m.listOfCardsInStockPile.back(), m.listOfCardsInTheDiscardPileRef.back(),
        m.listOfCardsInTheMainPlayerHandRef.front(), m.listOfCardsInTheMainPlayerHandRef.back()}) {
    // The card's position is projected to the screen and sent back as a ray, the way a touch at
    // that pixel would go.
    const Vec3 at = camera->worldToScreenPoint(scene.cardPosition(cardRef));
    const auto hit = platform::raycast(scene.harness.engine(),
                                       camera->screenPointToRay({at.x, at.y, 0.0f}), 900);
    ASSERT_TRUE(hit.has_value());
    const auto* card = hit->object->getComponent<cardManagerScript>();
    ASSERT_NE(card, nullptr) << hit->object->name;
    // The card hit need not be the one aimed at, since cards of a pile lie on top of each other,
    // so the two are compared by spot and not by cardRef.
    EXPECT_EQ(m.listOfAllShuffledCards[static_cast<std::size_t>(card->cardRef)].spotRef,
              m.listOfAllShuffledCards[static_cast<std::size_t>(cardRef)].spotRef);
  }
}

// ---- On every screen shape

// What an area points at or must keep clear of.
enum class Thing { Hand, OpponentHand, StockPile, FaceUpCard, PassPlace, KnockPlace };

// Each rectangle of a thing in encloses must lie wholly within one picture of the area, and no
// picture of the area may overlap a thing in clearOf.
struct AreaCase {
  int area;
  std::vector<Thing> encloses;
  std::vector<Thing> clearOf;
};

// Area 3 has no entry because it has no pictures, and the test that reads this table demands at
// least one for each area listed. The list is built on the first call and shared afterwards.
const std::vector<AreaCase>& areaCases() {
  using enum Thing;
  static const std::vector<AreaCase> cases = {
      {0, {Hand}, {OpponentHand, StockPile, FaceUpCard}},
      {1, {FaceUpCard, PassPlace}, {Hand, OpponentHand, StockPile}},
      {2, {StockPile, FaceUpCard}, {Hand, OpponentHand}},
      {4, {KnockPlace}, {Hand, OpponentHand, StockPile, FaceUpCard}},
  };
  return cases;
}

// The slack forgives float rounding on edges that coincide: with an outer edge at 1, an inner edge
// at 1.00005 passes and one at 1.001 fails.
bool inside(const Rect& inner, const Rect& outer) {
  constexpr float slack = 1e-4f;
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

// The comparisons are strict, so rectangles that only touch do not overlap: for spans 0 to 1 and 1
// to 2 the test 1 < 1 fails.
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class SignsOnScreen : public ::testing::TestWithParam<platform::ScreenSize> {
 protected:
  void SetUp() override {
    scene = std::make_unique<TableScene>(GetParam());
    scene->load();
    scene->finishDeal();
  }
  gameManagerScript& manager() { return scene->manager(); }

  // Turns a card's centre into a corner and a full size; z is dropped, so cards at different
  // depths compare as if they lay flat.
  Rect cardAt(Vec3 centre) {
    const float w = manager().cardXSize;
    const float h = manager().cardYSize;
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  }

  // The main button's rectangle in the world when it stands at `place`.
  Rect mainButtonAt(Vec2 place) {
    auto& rect = *manager().mainButtonRef->getComponent<platform::RectTransform>();
    const Vec2 was = rect.anchoredPosition;
    // The move lasts only for the measurement: the rectangle is worked out at once, with no frame
    // run, and the old position is put back before returning.
    rect.anchoredPosition = place;
    const Rect pixels = *platform::uiScreenRect(scene->harness.engine(), *manager().mainButtonRef);
    rect.anchoredPosition = was;
    const platform::Camera* camera = scene->harness.engine().mainCamera();
    // The two corners go from pixels to world units, because the glows and cards this is compared
    // with are measured there.
    const Vec3 a = camera->screenToWorldPoint({pixels.x, pixels.y, 0.0f});
    const Vec3 b =
        camera->screenToWorldPoint({pixels.x + pixels.width, pixels.y + pixels.height, 0.0f});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }

  // Every place a card of the thing can lie (the main player's melds shift half a card left).
  std::vector<Rect> rectsOf(Thing thing) {
    gameManagerScript& m = manager();
    std::vector<Rect> rects;
    switch (thing) {
      case Thing::Hand:
        // Both ends count: spots 0 to 10 are the main player's eleven places, and 11 to 21 the
        // opponent's.
        for (int spot = 0; spot <= 10; ++spot) {
          rects.push_back(cardAt(scene->spotPosition(spot)));
          rects.push_back(cardAt(scene->spotPosition(spot) - Vec3{0.5f, 0.0f, 0.0f}));
        }
        break;
      case Thing::OpponentHand:
        for (int spot = 11; spot <= 21; ++spot) rects.push_back(cardAt(scene->spotPosition(spot)));
        break;
      case Thing::StockPile:
        // back() needs a pile that is not empty; SetUp finishes the deal and no turn is played
        // after it.
        rects.push_back(cardAt(scene->cardPosition(m.listOfCardsInStockPile.back())));
        break;
      case Thing::FaceUpCard:
        rects.push_back(cardAt(scene->cardPosition(m.listOfCardsInTheDiscardPileRef.back())));
        break;
      case Thing::PassPlace:
        // The offsets are the button's anchored position in its canvas, not world units; the knock
        // place is the same offset with x negated.
        rects.push_back(mainButtonAt({200.0f, 0.0f}));
        break;
      case Thing::KnockPlace:
        rects.push_back(mainButtonAt({-200.0f, 0.0f}));
        break;
    }
    return rects;
  }

  std::vector<Rect> glowsOf(int area) {
    std::vector<Rect> glows;
    forSelfAndDescendants(
        *manager().clickAreas[static_cast<std::size_t>(area)], [&](SceneObject& object) {
          if (const auto* glow = object.getComponent<platform::PictureRenderer>()) {
            // Only the object's own scale is applied, so the result holds as long as its parents
            // are not scaled. A picture 2 wide at scale 1.5 and centred at x = 1 is 3 wide, with
            // its left edge at 1 - 1.5 = -0.5.
            const Vec2 size{glow->size.x * object.localScale.x, glow->size.y * object.localScale.y};
            glows.push_back({object.position.x - size.x * 0.5f, object.position.y - size.y * 0.5f,
                             size.x, size.y});
          }
        });
    return glows;
  }

  std::unique_ptr<TableScene> scene;
};

TEST_P(SignsOnScreen, EachClickAreaEnclosesWhatItPointsAtAndClearsTheOtherCards) {
  const float halfWidth = manager().screenTotalWidth * 0.5f;
  const float halfHeight = manager().screenTotalHeight * 0.5f;
  for (const AreaCase& c : areaCases()) {
    SCOPED_TRACE("area " + std::to_string(c.area));
    const std::vector<Rect> glows = glowsOf(c.area);
    // Without a picture the clearance loops below would have nothing to check and would pass.
    ASSERT_FALSE(glows.empty());
    for (const Thing thing : c.encloses) {
      for (const Rect& target : rectsOf(thing)) {
        // One picture must hold the whole target; two that cover half each do not count. An area
        // with several targets may still use a separate picture for each.
        EXPECT_TRUE(std::any_of(glows.begin(), glows.end(),
                                [&](const Rect& glow) { return inside(target, glow); }))
            << "thing " << static_cast<int>(thing) << " at " << target.x << ", " << target.y;
      }
    }
    for (const Rect& glow : glows) {
      for (const Thing thing : c.clearOf) {
        for (const Rect& card : rectsOf(thing)) {
          EXPECT_FALSE(overlap(glow, card))
              << "thing " << static_cast<int>(thing) << " at " << card.x << ", " << card.y;
        }
      }
      // The visible world is centred on the origin, so it starts at minus half its size and no
      // glow may run off the screen.
      EXPECT_TRUE(inside(glow, {-halfWidth, -halfHeight, 2 * halfWidth, 2 * halfHeight}));
    }
  }
}

// The longest text each sign shows fits its rectangle, at a size that can be read.
TEST_P(SignsOnScreen, TheLabelsFitTheirTextsAndCanBeRead) {
  gameManagerScript& m = manager();
  platform::Engine& engine = scene->harness.engine();
  const platform::TextRenderer text;
  // The frame is what the text must stay within besides its own label. Only the help label has a
  // separate one; the other three name their own object, so both limits are the same there.
  struct Sign {
    platform::TextLabel* label;
    SceneObject* frame;
    std::string longest;
  };
  m.helpTextContainerObject->setActive(true);
  const std::vector<Sign> signs = {
      {m.helpTextObject->getComponent<platform::TextLabel>(), m.helpTextContainerObject,
       "You can't discard the card you just drawn."},
      {m.stockPileCountText, &m.stockPileCountText->object(), "31"},
      {m.passMPText, m.passMPGO, "PASS"},
      {m.passMOText, m.passMOGO, "PASS"},
  };
  const Vec2 screen{static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  for (const Sign& sign : signs) {
    SCOPED_TRACE(sign.label->object().name);
    const auto placed = platform::resolveUi(sign.label->object(), screen);
    const auto frame = platform::uiScreenRect(engine, *sign.frame);
    ASSERT_TRUE(placed.has_value());
    ASSERT_TRUE(frame.has_value());
    // The font size is in canvas units, and the vertical scale for this screen turns it into
    // pixels: size 24 at scale 0.5 gives 12, which just passes.
    const float pixels = sign.label->fontSize * placed->unitScale.y;
    EXPECT_GE(pixels, 12.0f);
    const platform::TextSize size = measureText(text, sign.longest, pixels, sign.label->bold);
    // The smaller of the two widths decides, so a label wider than its frame cannot hide a text
    // that runs out of it.
    EXPECT_LE(size.width, std::min(placed->rect.width, frame->width));
    EXPECT_LE(size.height, std::min(placed->rect.height, frame->height));
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SignsOnScreen,
                         ::testing::Values(platform::ScreenSize{1280, 720},
                                           platform::ScreenSize{2340, 1080},
                                           platform::ScreenSize{720, 1280}),
                         [](const auto& info) {
                           // The names must differ from one another, so a size may be listed only
                           // once.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace game::test
