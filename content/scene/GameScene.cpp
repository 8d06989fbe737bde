#include "content/scene/GameScene.h"

#include <string>
#include <utility>

#include "content/Assets.h"
#include "content/art/CardSize.h"
#include "content/art/DeckFaces.h"
#include "content/art/UiPictures.h"
#include "content/audio/SoundEffects.h"
#include "content/scene/ClickAreas.h"
#include "content/scene/HintSigns.h"
#include "content/scene/Menus.h"
#include "content/scene/MusicPlayer.h"
#include "content/scene/TableDepth.h"
#include "content/scene/TurnNotes.h"
#include "content/scene/UiPieces.h"
#include "game/audio/AudioSourceComponent.h"
#include "game/audio/SettingMenu.h"
#include "game/audio/SoundClipNumbering.h"
#include "game/gameManagerScript.h"
#include "game/table/cardManagerScript.h"
#include "game/table/spotManagerScript.h"
#include "game/turn/HoverRaise.h"
#include "game/turn/KeyboardFocus.h"
#include "game/ui/AdvertComponent.h"
#include "game/ui/GameSpeedClock.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace content {

namespace {

using platform::Engine;
using platform::SceneObject;
using platform::Vec2;

// The effects are built in the order the game manager's soundClips are read.
constexpr bool effectIs(SoundEffect effect, int clip) { return static_cast<int>(effect) == clip; }
static_assert(effectIs(SoundEffect::Knock, game::SoundClipNumbering::kKnock));
static_assert(effectIs(SoundEffect::Card, game::SoundClipNumbering::kMainPlayerCard));
static_assert(effectIs(SoundEffect::Deal, game::SoundClipNumbering::kDealing));
static_assert(effectIs(SoundEffect::MatchWon, game::SoundClipNumbering::kMatchWon));
static_assert(effectIs(SoundEffect::MatchLost, game::SoundClipNumbering::kMatchLost));
static_assert(effectIs(SoundEffect::OpponentKnock, game::SoundClipNumbering::kOpponentKnock));
static_assert(effectIs(SoundEffect::HandWon, game::SoundClipNumbering::kHandWon));
static_assert(effectIs(SoundEffect::HandLost, game::SoundClipNumbering::kHandLost));
static_assert(effectIs(SoundEffect::Gin, game::SoundClipNumbering::kGin));
static_assert(kSoundEffectCount == game::SoundClipNumbering::kNumberOfSoundClips);

constexpr Vec2 kCardSize{kCardWidth, kCardHeight};
// In front of every card: resting hand cards lie near z = -10, laid-off cards a little nearer.
constexpr float kCameraZ = -100.0f;
// Behind every card and spot.
constexpr float kBackCanvasZ = 10.0f;

constexpr Vec2 kCanvasReference{1024.0f, 576.0f};
// Centre lines of the two free side columns, from their edge of the screen.
constexpr float kLeftColumn = 56.0f;
constexpr float kRightColumn = -76.0f;
// The hand rows' centres lie 1.1 world units (88 canvas units) inside the top and bottom edges.
constexpr float kPortraitSize = 72.0f;
constexpr float kPortraitFromEdge = 84.0f;
// The expert's tag: its centre this far below the portrait's, its foot just clear of the name.
constexpr float kExpertMarkDrop = 30.0f;
constexpr Vec2 kExpertMarkSize{64.0f, 20.0f};
constexpr float kExpertMarkFont = 15.0f;
constexpr Vec2 kMainButtonSize{130.0f, 52.0f};
// Small enough for "BIG GIN" to keep clear of the button's rounded ends.
constexpr float kMainButtonFont = 23.0f;

// The template's recipe, and one copy kept inactive under `folder` whose components the game can
// read before it instantiates anything.
game::TemplateObject makeTemplate(Engine& engine, SceneObject& folder, platform::Template build) {
  SceneObject& prototype = engine.instantiate(build, &folder);
  prototype.name = "template";
  return {std::move(build), &prototype};
}

void buildTemplates(Engine& engine, const Assets& assets, game::gameManagerScript& manager) {
  SceneObject& folder = engine.createObject("Templates");
  folder.setActive(false);

  manager.cardTemplate = makeTemplate(engine, folder, [&assets](SceneObject& card) {
    card.tag = "cardTag";
    card.addComponent<platform::RectTransform>(Vec2{}, kCardSize);
    card.addComponent<platform::PictureRenderer>(&assets.art.cardBack, kCardSize);
    card.addComponent<platform::BoxCollider>(platform::Vec3{kCardSize.x, kCardSize.y, 0.01f});
    card.addComponent<game::cardManagerScript>();
  });
  manager.spotTemplate = makeTemplate(
      engine, folder, [](SceneObject& spot) { spot.addComponent<game::spotManagerScript>(); });
  manager.backgroundTemplate = makeTemplate(engine, folder, [&assets](SceneObject& background) {
    background.addComponent<platform::RectTransform>(Vec2{}, Vec2{12.8f, 7.2f});
    background.addComponent<platform::Image>(&assets.art.felt).raycastTarget = false;
  });
  manager.buttonTemplate = makeTemplate(engine, folder, [&engine, &assets](SceneObject& button) {
    buildButton(engine, button, assets, kMainButtonSize, "", kMainButtonFont);
  });
}

// A portrait with its turn outline over it, the name, the match total and the "PASS" label, in the
// left column next to that player's hand. `down` is -1 from the top edge, +1 from the bottom edge.
struct PlayerCorner {
  platform::Image* portrait = nullptr;
  SceneObject* outline = nullptr;
  platform::TextLabel* name = nullptr;
  platform::TextLabel* score = nullptr;
  platform::TextLabel* pass = nullptr;
};

PlayerCorner buildPlayerCorner(Engine& engine, SceneObject& canvas, const Assets& assets,
                               const std::string& who, Vec2 anchor, float down,
                               const platform::Picture* picture) {
  PlayerCorner corner;
  const auto at = [down](float fromEdge) { return Vec2{kLeftColumn, down * fromEdge}; };
  corner.portrait = &addImage(engine, canvas, who + "Portrait", picture, anchor,
                              at(kPortraitFromEdge), {kPortraitSize, kPortraitSize});
  const float ring = kPortraitSize * kTurnRingScale;
  corner.outline = &addImage(engine, canvas, who + "Outline", &assets.art.touchGlows.turnRing,
                             anchor, at(kPortraitFromEdge), {ring, ring})
                        .object();
  corner.name = &addLabel(engine, canvas, who + "Name", "", anchor, at(140.0f), {112.0f, 26.0f},
                          21.0f, kWhite, true);
  addLabel(engine, canvas, who + "ScoreCaption", "Score", anchor, at(166.0f) + Vec2{-26.0f, 0.0f},
           {56.0f, 24.0f}, 17.0f, kWhite)
      .horizontalAlign = platform::HorizontalAlign::Right;
  corner.score = &addLabel(engine, canvas, who + "Score", "0", anchor,
                           at(166.0f) + Vec2{30.0f, 0.0f}, {52.0f, 24.0f}, 22.0f, kGold, true);
  corner.score->horizontalAlign = platform::HorizontalAlign::Left;
  corner.pass = &addLabel(engine, canvas, who + "PassText", "", anchor, at(196.0f), {112.0f, 28.0f},
                          22.0f, kGold, true);
  return corner;
}

// A "DEADWOOD" caption over the count, in the right column beside a hand, clear of the two table
// buttons in that corner.
platform::TextLabel& buildDeadwood(Engine& engine, SceneObject& parent, const std::string& name,
                                   Vec2 anchor, float down) {
  addLabel(engine, parent, name + "Caption", "DEADWOOD", anchor, {kRightColumn, down * 142.0f},
           {130.0f, 22.0f}, 17.0f, kWhite, true);
  return addLabel(engine, parent, name, "", anchor, {kRightColumn, down * 108.0f}, {130.0f, 44.0f},
                  36.0f, kGold, true);
}

SceneObject& buildMainCanvas(Engine& engine, const Assets& assets,
                             const platform::Services& services, game::gameManagerScript& manager) {
  SceneObject& canvas = engine.createObject("MainCanvas");
  auto& screen = canvas.addComponent<platform::Canvas>();
  screen.referenceResolution = kCanvasReference;
  screen.matchWidthOrHeight = 0.0f;
  canvas.addComponent<platform::RectTransform>();
  canvas.addComponent<game::SettingMenu>(services.preferences);

  SceneObject& buttonFolder = engine.createObject("buttonFolder", &canvas);
  buttonFolder.addComponent<platform::RectTransform>().stretchToParent();
  manager.buttonFolder = &buttonFolder;

  // The opponent at the top left, the main player at the bottom left.
  const PlayerCorner opponent =
      buildPlayerCorner(engine, canvas, assets, "opponent", kTopLeft, -1.0f, nullptr);
  SceneObject& player = engine.createObject("mainPlayer", &canvas);
  player.addComponent<platform::RectTransform>().stretchToParent();
  const PlayerCorner you = buildPlayerCorner(engine, player, assets, "mainPlayer", kBottomLeft,
                                             1.0f, &assets.art.playerBadge);
  you.name->text = "You";
  addLabel(engine, you.portrait->object(), "mainPlayerPortraitText", "YOU", kCentre, {},
           {kPortraitSize, kPortraitSize}, 20.0f, kInk, true);

  // "Expert" on a gold tag over the foot of the opponent's portrait, just above its name, shown
  // in an expert match; in the column on every screen, so it never meets a card.
  platform::Image& expertMark =
      addImage(engine, canvas, "opponentExpertMark", &assets.art.button, kTopLeft,
               {kLeftColumn, -(kPortraitFromEdge + kExpertMarkDrop)}, kExpertMarkSize);
  expertMark.raycastTarget = false;
  addLabel(engine, expertMark.object(), "opponentExpertMarkText", "Expert", kCentre, {},
           kExpertMarkSize, kExpertMarkFont, kInk, true);
  expertMark.object().setActive(false);
  manager.expertMark = &expertMark.object();

  manager.opponentImageMainScreen = opponent.portrait;
  manager.opponentNameTextMainScreen = opponent.name;
  manager.mainOpponentScoreOnMainScreen = opponent.score;
  manager.mainPlayerScoreOnMainScreen = you.score;
  manager.outlinesForPic = {you.outline, opponent.outline};
  manager.passMPText = you.pass;
  manager.passMOText = opponent.pass;
  manager.passMPGO = &you.pass->object();
  manager.passMOGO = &opponent.pass->object();

  // The main player's deadwood beside the hand; the opponent's is shown at the hand's end only.
  manager.deadwoodScoreText =
      &buildDeadwood(engine, canvas, "deadwoodScoreText", kBottomRight, 1.0f);
  SceneObject& opponentDeadwood = engine.createObject("deadwoodMOContainer", &canvas);
  opponentDeadwood.addComponent<platform::RectTransform>().stretchToParent();
  manager.deadwoodMOScoreText =
      &buildDeadwood(engine, opponentDeadwood, "deadwoodMOScoreText", kTopRight, -1.0f);
  opponentDeadwood.setActive(false);
  manager.deadwoodMOContainer = &opponentDeadwood;

  // Between the rows on the right, clear of the main button.
  SceneObject& sort = engine.createObject("sortButtonObject", &canvas);
  buildButton(engine, sort, assets, {120.0f, 44.0f}, "SORT");
  auto& sortRect = *sort.getComponent<platform::RectTransform>();
  sortRect.anchorMin = sortRect.anchorMax = kBottomRight;
  sortRect.anchoredPosition = {kRightColumn, 184.0f};
  sort.getComponent<platform::Button>()->onClick.addListener(
      [&manager] { manager.ButtonSortToDo(false); });
  manager.sortButtonObject = &sort;

  // Midway between the opponent's row and the piles on every screen: the rows' inner edges lie
  // 144 units inside the top and bottom edges and the piles 56 above and below the centre, so the
  // middle of that gap is 44 units below a quarter of the height from the top. A wide screen
  // leaves 36 units there; the label is shown for important messages only, which take one line.
  SceneObject& help = engine.createObject("helpTextContainerObject", &canvas);
  placeAt(help, {0.5f, 0.75f}, {0.0f, -44.0f}, {500.0f, 30.0f});
  help.addComponent<platform::Image>(&assets.art.panel).raycastTarget = false;
  platform::TextLabel& helpText =
      addLabel(engine, help, "helpTextObject", "", kCentre, {}, {484.0f, 28.0f}, 18.0f, kInk, true);
  help.setActive(false);
  manager.helpTextContainerObject = &help;
  manager.helpTextObject = &helpText.object();

  const Congratulations words = buildCongratulations(engine, canvas);
  manager.congratsMPText = words.mainPlayer;
  manager.congratsMOText = words.opponent;

  // Just below the stock pile, clear of the main player's row on a wide screen.
  manager.stockPileCountText = &addLabel(engine, canvas, "stockPileCountText", "31", kCentre,
                                         {-80.0f, -74.0f}, {64.0f, 26.0f}, 20.0f, kWhite, true);
  return canvas;
}

void buildGameScene(Engine& engine, const Assets& assets, const platform::Services& services,
                    const Settings& settings, const game::HandStart* handStart,
                    bool expertOpponent) {
  SceneObject& camera = engine.createObject("Main Camera");
  camera.position = {0.0f, 0.0f, kCameraZ};
  // A window or page resized during a hand letterboxes the table: its bars show the felt's rim.
  camera.addComponent<platform::Camera>().backgroundColor = edgeColor(assets.art.felt);

  SceneObject& gameManager = engine.createObject("GameManager");
  auto& manager = gameManager.addComponent<game::gameManagerScript>(services);
  manager.handStart = handStart;
  manager.expertInEveryMatch = expertOpponent;
  gameManager.addComponent<game::AudioSourceComponent>(*services.mixer, "audioForSound");
  gameManager.addComponent<game::AdvertComponent>(services.adverts, settings.advertUnitId);

  buildTemplates(engine, assets, manager);
  manager.cardFolder = &engine.createObject("cardFolder");
  manager.spotFolder = &engine.createObject("spotFolder");

  // The background canvas maps its units one to one onto world units, behind the cards.
  SceneObject& backCanvas = engine.createObject("backCanvas");
  backCanvas.position = {0.0f, 0.0f, kBackCanvasZ};
  backCanvas.addComponent<platform::Canvas>().mode = platform::Canvas::Mode::World;
  backCanvas.addComponent<platform::RectTransform>(Vec2{}, Vec2{12.8f, 7.2f});
  manager.backCanvas = &backCanvas;

  buildMusicPlayer(engine, assets, services);
  SceneObject& mainCanvas = buildMainCanvas(engine, assets, services, manager);
  buildClickAreas(engine, assets.art.touchGlows, manager);
  TableDepth& depth = buildTableDepth(engine, assets.art.depth, manager, services.preferences);
  buildMenus(engine, assets, manager);
  engine.createObject("hoverRaise").addComponent<game::HoverRaise>();
  engine.createObject("keyboardFocus").addComponent<game::KeyboardFocus>();
  engine.createObject("gameSpeedClock").addComponent<game::GameSpeedClock>(services.preferences);
  const TurnNotes notes = buildTurnNotes(engine, mainCanvas, assets, manager, depth);
  buildHintSigns(engine, mainCanvas, assets, manager, *notes.hintLine);
  manager.developerPageUrl = settings.developerPageUrl;
  manager.appPageUrl = settings.appPageUrl;

  for (const platform::Picture& face : assets.art.cardFaces) manager.cardSprite.push_back(&face);
  applyDeckOptions(manager, assets.art,
                   services.preferences != nullptr ? game::readPlayerOptions(*services.preferences)
                                                   : game::PlayerOptions{});
  manager.cardBackSprite = &assets.art.cardBack;
  for (const platform::Picture& portrait : assets.art.portraits) {
    manager.opponentSprite.push_back(&portrait);
  }
  manager.soundClips = assets.soundClips;
  manager.moveInputCurve = &assets.moveInputCurve;
  manager.moveWithBounce = &assets.moveWithBounce;
}

}  // namespace

void registerGameScene(Engine& engine, const Assets& assets, const platform::Services& services,
                       Settings settings, const game::HandStart* handStart, bool expertOpponent) {
  engine.registerScene(game::kGameSceneName,
                       [&assets, services, settings, handStart, expertOpponent](Engine& e) {
                         buildGameScene(e, assets, services, settings, handStart, expertOpponent);
                       });
}

}  // namespace content
