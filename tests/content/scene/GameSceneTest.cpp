// The game scene as the game expects it from its editor: the objects it finds or binds, the
// templates, the camera and the background canvas, and a table layout in which no label or button
// covers the hands, the piles or the main button, on a landscape and on a portrait screen.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/audio/AudioSourceComponent.h"
#include "game/audio/SettingMenu.h"
#include "game/table/cardManagerScript.h"
#include "game/ui/AdvertComponent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/scene/Camera.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/software/SoftwareRenderer.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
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

// Loads the game scene through TableScene and checks it from two sides. GameScene gives each test
// a freshly loaded scene and looks at its objects, at the manager's references and at one rendered
// frame; a test that needs the cards at their places calls finishDeal first. TableLayoutOnScreen
// repeats the setup for each screen size, projects the card areas from world units to pixels and
// compares them with the pixel rectangles of the UI. The manager is the common way in: its fields
// lead to the cards, spots and buttons, so load has to come before any of them is read.
class GameScene : public ::testing::Test {
 protected:
  void SetUp() override { scene.load(); }
  gameManagerScript& manager() { return scene.manager(); }
  platform::Engine& engine() { return scene.harness.engine(); }
  TableScene scene;
};

TEST_F(GameScene, HoldsTheObjectsTheGameFindsOrCreatesByName) {
  EXPECT_EQ(engine().sceneName(), "_game");
  // The lookup includes inactive objects because some of these, such as deadwoodMOContainer and
  // mainButtonRef, start hidden. Cards and spots are sampled by number rather than listed in full;
  // cardRef51 is the last of the 52 cards.
  for (const char* name : {"Main Camera", "GameManager", "MainCanvas", "cardFolder", "spotFolder",
                           "backCanvas", "buttonFolder", "backgroundRef", "sortButtonObject",
                           "cardRef0", "cardRef7", "cardRef51", "spotRef0", "spotRef3", "spotRef25",
                           "mainButtonRef", "helpTextContainerObject", "deadwoodMOContainer"}) {
    EXPECT_NE(engine().findIncludingInactive(name), nullptr) << name;
  }
  SceneObject* gameManager = engine().find("GameManager");
  // An ASSERT ends the test here, whereas an EXPECT would go on and dereference the null pointer
  // on the next line. The same pattern guards the pointers and sizes further down.
  ASSERT_NE(gameManager, nullptr);
  EXPECT_EQ(gameManager->getComponent<gameManagerScript>(), &manager());
  const auto* audio = gameManager->getComponent<AudioSourceComponent>();
  ASSERT_NE(audio, nullptr);
  // The manager has to point into the component on its own object. Another source that merely
  // sounds the same would not pass.
  EXPECT_EQ(manager().audioForSound, &audio->source);
  const auto* advert = gameManager->getComponent<AdvertComponent>();
  ASSERT_NE(advert, nullptr);
  EXPECT_EQ(advert->unitId(), content::Settings{}.advertUnitId);
  SceneObject* mainCanvas = engine().find("MainCanvas");
  ASSERT_NE(mainCanvas, nullptr);
  EXPECT_EQ(manager().settingMenuScript, mainCanvas->getComponent<SettingMenu>());
  // The comparison above also holds when both sides are null, so this line is what proves that the
  // menu exists.
  EXPECT_NE(manager().settingMenuScript, nullptr);
}

TEST_F(GameScene, BindsTheManagersSceneReferences) {
  const gameManagerScript& m = manager();
  const content::Assets& assets = sharedAssets();
  // The fields have different pointer types, and the cast to const void* lets them share one list.
  // Only the binding is tested here, not what each field points to. A failure does not name the
  // field, since the message carries no label.
  for (const void* reference : {static_cast<const void*>(m.cardFolder),
                                static_cast<const void*>(m.spotFolder),
                                static_cast<const void*>(m.backCanvas),
                                static_cast<const void*>(m.buttonFolder),
                                static_cast<const void*>(m.helpTextObject),
                                static_cast<const void*>(m.helpTextContainerObject),
                                static_cast<const void*>(m.outlinesForPic[0]),
                                static_cast<const void*>(m.outlinesForPic[1]),
                                static_cast<const void*>(m.passMPText),
                                static_cast<const void*>(m.passMOText),
                                static_cast<const void*>(m.passMPGO),
                                static_cast<const void*>(m.passMOGO),
                                static_cast<const void*>(m.deadwoodScoreText),
                                static_cast<const void*>(m.deadwoodMOScoreText),
                                static_cast<const void*>(m.deadwoodMOContainer),
                                static_cast<const void*>(m.sortButtonObject),
                                static_cast<const void*>(m.opponentNameTextMainScreen),
                                static_cast<const void*>(m.opponentImageMainScreen),
                                static_cast<const void*>(m.mainPlayerScoreOnMainScreen),
                                static_cast<const void*>(m.mainOpponentScoreOnMainScreen)}) {
    EXPECT_NE(reference, nullptr);
  }
  // The size is asserted before the loop, so that a short list ends the test instead of being
  // indexed past its end.
  ASSERT_EQ(m.cardSprite.size(), 52u);
  // Addresses are compared, not pictures: entry s must be the shared asset's face s, so a list
  // with the right faces in a shifted order fails.
  for (int s = 0; s < kNumberOfCards; ++s) EXPECT_EQ(m.cardSprite[s], &assets.art.cardFaces[s]);
  EXPECT_EQ(m.cardBackSprite, &assets.art.cardBack);
  ASSERT_EQ(m.opponentSprite.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(m.opponentSprite[i], &assets.art.portraits[i]);
  EXPECT_EQ(m.soundClips, assets.soundClips);
  EXPECT_EQ(m.moveInputCurve, &assets.moveInputCurve);
  EXPECT_FALSE(m.deadwoodMOContainer->activeSelf());
  EXPECT_FALSE(m.helpTextContainerObject->activeSelf());
}

TEST_F(GameScene, CardsShowTheBackAndCanBePickedByTouch) {
  // The template must stay inactive in the hierarchy, otherwise it would show up on the table as
  // one card too many.
  const SceneObject* prototype = manager().cardTemplate.object;
  ASSERT_NE(prototype, nullptr);
  EXPECT_FALSE(prototype->activeInHierarchy());
  const Vec2 size = prototype->getComponent<platform::RectTransform>()->sizeDelta;
  EXPECT_EQ(size, (Vec2{1.0f, 1.4f}));
  // Any one card of the pack would do. It goes through the same checks as the template, which
  // shows that the tag, script, collider and picture arrive on the cards in play. It is read
  // before finishDeal, so it is seen as it stands right after loading.
  const SceneObject* dealt = manager().listOfAllShuffledCards[30].cardObject;
  for (const SceneObject* card : {prototype, dealt}) {
    EXPECT_EQ(card->tag, "cardTag");
    EXPECT_NE(card->getComponent<cardManagerScript>(), nullptr);
    const auto* collider = card->getComponent<platform::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->size.x, 1.0f);
    EXPECT_FLOAT_EQ(collider->size.y, 1.4f);
    const auto* renderer = card->getComponent<platform::PictureRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->picture, &sharedAssets().art.cardBack);
    // The picture and the collider have the same extent, 1 by 1.4, so a touch anywhere on the
    // visible card counts and a touch beside it does not.
    EXPECT_EQ(renderer->size, size);
  }
  scene.finishDeal();
  // A ray from the camera through the rightmost card of the main player's hand hits that card.
  const platform::Camera* camera = engine().mainCamera();
  // The hand stores indices into listOfAllShuffledCards, so this one number gives both the card's
  // position and the object the ray has to hit. Entry 9 is the last of ten.
  const int rightmost = manager().listOfCardsInTheMainPlayerHandRef[9];
  const Vec3 at = camera->worldToScreenPoint(scene.cardPosition(rightmost));
  // Only x and y of the projected point go into the ray; the depth is dropped, as a touch has
  // none. The ray must then find the card by its collider.
  const auto hit = platform::raycast(engine(), camera->screenPointToRay({at.x, at.y, 0.0f}), 900);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, manager().listOfAllShuffledCards[rightmost].cardObject);
  EXPECT_EQ(hit->object->tag, "cardTag");
}

// Depth grows away from the camera: a smaller z is nearer, so the order must be camera, cards,
// felt. The canvas is in World mode and so has a depth of its own to compare.
TEST_F(GameScene, TheCameraIsInFrontOfEveryCardAndTheFeltBehind) {
  const SceneObject& camera = engine().mainCamera()->object();
  const SceneObject* backCanvas = manager().backCanvas;
  EXPECT_EQ(backCanvas->getComponent<platform::Canvas>()->mode, platform::Canvas::Mode::World);
  EXPECT_EQ(manager().backgroundRef->getComponent<platform::Image>()->picture,
            &sharedAssets().art.felt);
  // Dealing moves the cards, so their depths are compared once they have reached their places.
  scene.finishDeal();
  for (const CardsDetails& card : manager().listOfAllShuffledCards) {
    EXPECT_LT(camera.position.z, card.cardObject->position.z);
    EXPECT_GT(backCanvas->position.z, card.cardObject->position.z);
  }
  EXPECT_EQ(camera.position.x, 0.0f);
  EXPECT_EQ(camera.position.y, 0.0f);
}

// A window resized during a hand letterboxes the table into bars of the clear colour: the mean of
// the table's own outermost pixels, so the bars read as more felt and not as black.
TEST_F(GameScene, TheLetterboxBarsTakeTheColourOfTheTablesEdge) {
  scene.finishDeal();
  platform::TextRenderer text;
  platform::DrawList list;
  // The list carries both what is drawn and the clear colour. Rendering this same list gives the
  // pixels against which its own clear colour is then measured.
  platform::buildDrawList(engine(), text, list);
  platform::SoftwareRenderer renderer;
  const platform::Picture& frame = renderer.render(list);
  double sum[3] = {0, 0, 0};
  int count = 0;
  for (int x = 0; x < frame.width; ++x) {
    for (int y = 0; y < frame.height; ++y) {
      // Skips the inner pixels and leaves a frame one pixel wide. Each corner is met once, so a
      // picture of w by h gives 2w + 2h - 4 samples; 1280 by 720 would give 3996.
      if (x != 0 && y != 0 && x != frame.width - 1 && y != frame.height - 1) continue;
      for (int c = 0; c < 3; ++c) sum[c] += frame.pixel(x, y)[c];
      ++count;
    }
  }
  const float bars[3] = {list.clear.r, list.clear.g, list.clear.b};
  for (int c = 0; c < 3; ++c) {
    // The clear colour runs from 0 to 1 and the pixels from 0 to 255, hence the scaling. The
    // tolerance of 3 is in pixel steps.
    EXPECT_NEAR(bars[c] * 255.0, sum[c] / count, 3.0) << "channel " << c;
  }
  EXPECT_EQ(list.clear.a, 1.0f);
  EXPECT_GT(list.clear.g, 0.2f);
  // Guards against a frame and bars that agree but are both wrong: a black or grey pair would pass
  // the comparison above, but not the demand that green outweigh red and blue together.
  EXPECT_GT(list.clear.g, list.clear.r + list.clear.b);
}

TEST_F(GameScene, CreatesTheMainButtonHiddenAtTheRightOfThePiles) {
  const SceneObject* button = manager().mainButtonRef;
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->name, "mainButtonRef");
  EXPECT_EQ(button->parent(), manager().buttonFolder);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(button->getComponent<platform::RectTransform>()->anchoredPosition,
            (Vec2{200.0f, 0.0f}));
  // Exactly one listener: with none a press does nothing, and with two a single press would run
  // two actions.
  EXPECT_EQ(button->getComponent<platform::Button>()->onClick.listenerCount(), 1u);
}

// ---- Layout

bool overlap(const Rect& a, const Rect& b) {
  constexpr float touch = 0.5f;  // pixels: rectangles that only touch do not overlap
  // The rectangles overlap only if they reach more than half a pixel into each other on both axes.
  // With a ending at x = 100 and b starting at 99.6, b.x + touch is 100.1, which is not below 100,
  // so they count as touching.
  return a.x + touch < b.x + b.width && b.x + touch < a.x + a.width &&
         a.y + touch < b.y + b.height && b.y + touch < a.y + a.height;
}

// Each case builds its own scene at the size under test, since the camera's projection and the
// canvas layout both depend on it. The deal is finished first, so spots and signs are measured as
// they stand during play.
class TableLayoutOnScreen : public ::testing::TestWithParam<platform::ScreenSize> {
 protected:
  void SetUp() override {
    scene = std::make_unique<TableScene>(GetParam());
    scene->load();
    scene->finishDeal();
  }

  // Projects two opposite corners on the plane z = 0 and rebuilds the rectangle from them. Taking
  // the minimum and the absolute difference keeps width and height positive whichever corner comes
  // first.
  Rect worldRect(float x0, float y0, float x1, float y1) {
    const platform::Camera* camera = scene->harness.engine().mainCamera();
    const Vec3 a = camera->worldToScreenPoint({x0, y0, 0.0f});
    const Vec3 b = camera->worldToScreenPoint({x1, y1, 0.0f});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }

  // Where cards can lie during play: both rows (with their melds shifted 0.5 left, up to the
  // eleventh spot) and the two piles.
  std::vector<Rect> cardAreas() {
    const gameManagerScript& m = scene->manager();
    // Spot 0 lies in the lower row, so negating its y gives the distance of both rows from the
    // middle; they are taken as mirror images at -row and +row.
    const float row = -scene->spotPosition(0).y;
    const float w = m.cardXSize * 0.5f;
    const float h = m.cardYSize * 0.5f;
    // Card centres run from -4 to 4, widened by half a card and, on the left, by the meld shift.
    // With a card width of 1 a row spans -5 to 4.5. The piles are centred at x = -1 and x = 1.
    return {worldRect(-4.0f - w - 0.5f, -row - h, 4.0f + w, -row + h),
            worldRect(-4.0f - w - 0.5f, row - h, 4.0f + w, row + h),
            worldRect(-1.0f - w, -h, -1.0f + w, h), worldRect(1.0f - w, -h, 1.0f + w, h)};
  }

  // Every picture, label and button of the table's screen canvas, active or not.
  std::vector<std::pair<std::string, Rect>> uiElements() {
    std::vector<std::pair<std::string, Rect>> elements;
    platform::Engine& engine = scene->harness.engine();
    const SceneObject* canvas = engine.find("MainCanvas");
    engine.forEachObject([&](SceneObject& object) {
      bool under = false;
      // The walk starts at the parent, so the canvas itself is not listed, while a piece nested at
      // any depth below it is.
      for (const SceneObject* o = object.parent(); o != nullptr; o = o->parent()) {
        under = under || o == canvas;
      }
      // Buttons are not asked for by their own component; they come in through the picture or the
      // label they carry.
      const bool visual = object.getComponent<platform::Image>() != nullptr ||
                          object.getComponent<platform::TextLabel>() != nullptr;
      if (under && visual) {
        elements.emplace_back(object.name, *platform::uiScreenRect(engine, object));
      }
    });
    return elements;
  }

  std::unique_ptr<TableScene> scene;
};

TEST_P(TableLayoutOnScreen, NoLabelOrButtonCoversTheCardsOrLeavesTheScreen) {
  gameManagerScript& m = scene->manager();
  auto& mainButton = *m.mainButtonRef->getComponent<platform::RectTransform>();
  const platform::ScreenSize screen = GetParam();
  // The main button is tried where the scene creates it and at the mirrored place on the left.
  // uiElements runs again after each move, because it works out the rectangles when called.
  for (const Vec2 buttonAt : {Vec2{200.0f, 0.0f}, Vec2{-200.0f, 0.0f}}) {
    mainButton.anchoredPosition = buttonAt;
    for (const auto& [name, rect] : uiElements()) {
      SCOPED_TRACE(name);
      for (const Rect& area : cardAreas()) EXPECT_FALSE(overlap(rect, area));
      EXPECT_GE(rect.x, 0.0f);
      EXPECT_GE(rect.y, 0.0f);
      // The far edges get half a pixel of slack for rounding in the layout: on a screen 1280 wide,
      // a right edge at 1280.5 still passes.
      EXPECT_LE(rect.x + rect.width, static_cast<float>(screen.width) + 0.5f);
      EXPECT_LE(rect.y + rect.height, static_cast<float>(screen.height) + 0.5f);
    }
  }
}

TEST_P(TableLayoutOnScreen, TheSignsBesideTheCardsDoNotCoverEachOther) {
  gameManagerScript& m = scene->manager();
  auto& mainButton = *m.mainButtonRef->getComponent<platform::RectTransform>();
  // A chosen list instead of all elements, since some pieces lie on others by design, such as the
  // word on the main button. A new sign beside the cards has to be added here to be compared.
  const std::vector<std::string> signs = {"opponentOutline",
                                          "opponentName",
                                          "opponentScoreCaption",
                                          "opponentScore",
                                          "opponentPassText",
                                          "mainPlayerOutline",
                                          "mainPlayerName",
                                          "mainPlayerScoreCaption",
                                          "mainPlayerScore",
                                          "mainPlayerPassText",
                                          "deadwoodScoreTextCaption",
                                          "deadwoodScoreText",
                                          "deadwoodMOScoreTextCaption",
                                          "deadwoodMOScoreText",
                                          "sortButtonObject",
                                          "helpTextContainerObject",
                                          "stockPileCountText",
                                          "mainButtonRef",
                                          "opponentCaption",
                                          "opponentEarlierCaption",
                                          "turnLine"};
  for (const Vec2 buttonAt : {Vec2{200.0f, 0.0f}, Vec2{-200.0f, 0.0f}}) {
    mainButton.anchoredPosition = buttonAt;
    std::vector<std::pair<std::string, Rect>> placed;
    for (const auto& element : uiElements()) {
      if (std::find(signs.begin(), signs.end(), element.first) != signs.end()) {
        placed.push_back(element);
      }
    }
    // Without this check a renamed or removed sign would drop out of the comparison unnoticed.
    // Hidden signs count too, because uiElements does not look at the active state.
    ASSERT_EQ(placed.size(), signs.size());
    for (std::size_t a = 0; a < placed.size(); ++a) {
      // Starting at a + 1 compares each pair once and no sign with itself; the 21 signs make 210
      // pairs.
      for (std::size_t b = a + 1; b < placed.size(); ++b) {
        EXPECT_FALSE(overlap(placed[a].second, placed[b].second))
            << placed[a].first << " and " << placed[b].first;
      }
    }
  }
}

TEST_P(TableLayoutOnScreen, TheSortButtonCanBePressed) {
  // The press goes to the button's place on this screen and must succeed before the flag is worth
  // reading. The check relies on the flag being true beforehand, so that a press has to leave it
  // false.
  ASSERT_TRUE(scene->harness.pressObject("sortButtonObject"));
  EXPECT_FALSE(scene->manager().cardsAreSortedByRank);
}

// The sizes differ in shape and not only in scale: 16:9 both lying and upright, 2:1, and about
// 2.17:1 both ways. 1920x1080 has the shape of 1280x720, so it tests scale alone.
INSTANTIATE_TEST_SUITE_P(
    Screens, TableLayoutOnScreen,
    ::testing::Values(platform::ScreenSize{1280, 720}, platform::ScreenSize{720, 1280},
                      platform::ScreenSize{1920, 1080}, platform::ScreenSize{2160, 1080},
                      platform::ScreenSize{2340, 1080}, platform::ScreenSize{1080, 2340}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, and they must be
      // unique, so a size may be listed only once.
      return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

}  // namespace
}  // namespace game::test
