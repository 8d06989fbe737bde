#include "content/scene/TableDepth.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/Shadows.h"
#include "game/gameManagerScript.h"
#include "game/ui/PlayerOptions.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/ui/Image.h"

namespace content {

namespace {

using platform::PictureRenderer;
using platform::SceneObject;
using platform::Vec2;

// Each stock layer shows this much of itself below the one above.
constexpr Vec2 kStockLayerStep{0.0025f, -0.008f};
// The layers lie just behind the stock's cards, the deepest farthest.
constexpr float kStockLayerDepth = 0.05f;
constexpr float kStockLayerDepthStep = 0.01f;
// How far the edge of a card under the discard pile's top card shows, in world units.
constexpr float kEdgeShiftMin = 0.03f;
constexpr float kEdgeShiftMax = 0.06f;
// Seconds a card takes to rise into its flight shadow and to settle back when it lands.
constexpr float kRiseTime = 0.06f;
constexpr float kSettleTime = 0.12f;
constexpr float kRaisedLift = 0.5f;
// Several edges overlap their shadows, so each casts a lighter one.
constexpr float kEdgeShadowScale = 0.5f;

float mix(float a, float b, float t) { return a + (b - a) * t; }

// Where the edge of a card under the top card shows: the same for a card wherever it lies in the
// pile, turning by the golden angle from one card to the next so that neighbours differ.
Vec2 edgeShift(int cardRef) {
  const float angle = static_cast<float>(cardRef) * 2.3999632f;
  const float reach =
      kEdgeShiftMin + (kEdgeShiftMax - kEdgeShiftMin) * static_cast<float>(cardRef % 4) / 3.0f;
  return {reach * std::cos(angle), reach * std::sin(angle)};
}

// 1 while a sign holds still, dipping toward kPulseLow while it breathes.
float pulseStrength(double sinceLit) {
  if (sinceLit >= kPulsePeriod * kPulseCount) return 1.0f;
  const double wave = 0.5 - 0.5 * std::cos(sinceLit / kPulsePeriod * 6.283185307179586);
  return 1.0f - (1.0f - kPulseLow) * static_cast<float>(wave);
}

}  // namespace

TableDepth::TableDepth(const game::gameManagerScript& manager, const DepthPictures& pictures,
                       const platform::Preferences* preferences)
    : gameManager(manager), depthPictures(pictures), playerPreferences(preferences) {}

void TableDepth::onSceneStart() {
  const Vec2 card{gameManager.cardXSize, gameManager.cardYSize};
  for (std::size_t i = 0; i < stockLayers.size(); ++i) {
    layerRenderers[i] = stockLayers[i]->getComponent<PictureRenderer>();
    layerRenderers[i]->size = card;
  }
  for (std::size_t i = 0; i < discardEdges.size(); ++i) {
    edgeRenderers[i] = discardEdges[i]->getComponent<PictureRenderer>();
    edgeRenderers[i]->size = card;
  }
  for (std::size_t i = 0; i < gameManager.listOfAllShuffledCards.size() && i < lastPlaces.size();
       ++i) {
    const SceneObject& object = *gameManager.listOfAllShuffledCards[i].cardObject;
    cardRenderers[i] = object.getComponent<PictureRenderer>();
    lastPlaces[i] = {object.position.x, object.position.y};
  }
  collectSigns();
  if (playerPreferences != nullptr)
    reducedMotion = game::readPlayerOptions(*playerPreferences).reducedMotion;
}

void TableDepth::collectSigns() {
  signs.clear();
  for (SceneObject* area : gameManager.clickAreas) {
    if (area == nullptr) continue;
    for (SceneObject* glow : area->children()) {
      if (auto* renderer = glow->getComponent<PictureRenderer>()) {
        signs.push_back({glow, &renderer->color});
      }
    }
  }
  for (SceneObject* sign : otherSigns) {
    if (auto* renderer = sign->getComponent<PictureRenderer>()) {
      signs.push_back({sign, &renderer->color});
    }
  }
  for (SceneObject* outline : gameManager.outlinesForPic) {
    if (outline == nullptr) continue;
    if (auto* image = outline->getComponent<platform::Image>()) {
      signs.push_back({outline, &image->color});
    }
  }
}

void TableDepth::onUpdate() {
  // All of it is drawing: a run that draws nothing reads none of it.
  if (!engine().framesDrawn()) return;
  updateCards();
  updateStock();
  updateDiscardPile();
  updateSigns();
}

void TableDepth::setShadow(PictureRenderer& renderer, float lift, float opacityScale) const {
  platform::PictureShadow& shadow = renderer.shadow;
  shadow.picture = &depthPictures.cardShadow;
  shadow.offset = {mix(kRestingShadow.offset.x, kFlyingShadow.offset.x, lift),
                   mix(kRestingShadow.offset.y, kFlyingShadow.offset.y, lift)};
  shadow.spread = mix(kRestingShadow.spread, kFlyingShadow.spread, lift);
  shadow.color = {0.0f, 0.0f, 0.0f,
                  mix(kRestingShadow.opacity, kFlyingShadow.opacity, lift) * opacityScale};
}

// A card that moved since the last frame is in flight. Cards lying on a pile cast no shadow of
// their own: under the top card it would only darken the pile's edge, so the stock's deepest layer
// and the discard pile's top card cast the pile's.
void TableDepth::updateCards() {
  const float dt = static_cast<float>(engine().deltaTime());
  const auto& cards = gameManager.listOfAllShuffledCards;
  const auto& discard = gameManager.listOfCardsInTheDiscardPileRef;
  const int discardTop = discard.empty() ? -1 : discard.back();
  int inStock = 0;
  for (const auto& card : cards) {
    inStock += card.spotRef == gameManager.stockPileSpotRef ? 1 : 0;
  }
  bool settling = false;
  for (std::size_t i = 0; i < cards.size() && i < lifts.size(); ++i) {
    const game::CardsDetails& card = cards[i];
    const platform::Vec3 at = card.cardObject->position;
    const bool moved = at.x != lastPlaces[i].x || at.y != lastPlaces[i].y;
    lastPlaces[i] = {at.x, at.y};
    PictureRenderer* renderer = cardRenderers[i];
    if (renderer == nullptr) continue;
    // A card drawn raised under the pointer stands half as high as one in flight; a card shaken
    // sideways stays down.
    const bool raised = renderer->drawOffset.y != 0.0f;
    const float height = moved ? 1.0f : raised ? kRaisedLift : 0.0f;
    float& lift = lifts[i];
    lift = lift < height ? std::min(height, lift + dt / kRiseTime)
                         : std::max(height, lift - dt / kSettleTime);
    settling = settling || moved || lift != height;
    const bool onStock = card.spotRef == gameManager.stockPileSpotRef && inStock > 1;
    const bool underDiscardTop =
        card.spotRef == gameManager.discardPileSpotRef && card.cardRef != discardTop;
    if (lift == 0.0f && (onStock || underDiscardTop)) {
      renderer->shadow.picture = nullptr;
    } else {
      setShadow(*renderer, lift, 1.0f);
    }
  }
  // A card that has just landed starts settling in the next frame, one the window must run even
  // when this one looks like the last.
  if (settling) engine().wakeAt(engine().time());
}

void TableDepth::updateStock() {
  int count = 0;
  float z = 0.0f;
  for (const auto& card : gameManager.listOfAllShuffledCards) {
    if (card.spotRef == gameManager.stockPileSpotRef && card.cardObject->activeInHierarchy()) {
      z = count == 0 ? card.cardObject->position.z : std::max(z, card.cardObject->position.z);
      ++count;
    }
  }
  const int shown =
      std::min(kStockLayerCount,
               count <= 1 ? 0 : (count - 1 + kCardsPerStockLayer - 1) / kCardsPerStockLayer);
  layersShown = shown;
  const platform::Vec3 pile =
      gameManager.listOfAllSpots[static_cast<std::size_t>(gameManager.stockPileSpotRef)]
          .spotObject->position;
  for (int i = 0; i < kStockLayerCount; ++i) {
    SceneObject& layer = *stockLayers[static_cast<std::size_t>(i)];
    const bool on = i < shown;
    if (layer.activeSelf() != on) layer.setActive(on);
    if (!on) continue;
    const float k = static_cast<float>(i + 1);
    layer.position = {pile.x + kStockLayerStep.x * k, pile.y + kStockLayerStep.y * k,
                      z + kStockLayerDepth + kStockLayerDepthStep * k};
    PictureRenderer& renderer = *layerRenderers[static_cast<std::size_t>(i)];
    if (i == shown - 1) {
      setShadow(renderer, 0.0f, 1.0f);
    } else {
      renderer.shadow.picture = nullptr;
    }
  }
}

// The edges belong to the cards under the top card that lies on the pile: while a card flies in,
// the one it will cover is still the top.
void TableDepth::updateDiscardPile() {
  const auto& cards = gameManager.listOfAllShuffledCards;
  const auto& pile = gameManager.listOfCardsInTheDiscardPileRef;
  const float pileX = gameManager.cardXSize;
  int top = static_cast<int>(pile.size()) - 1;
  while (top >= 0) {
    const SceneObject& card =
        *cards[static_cast<std::size_t>(pile[static_cast<std::size_t>(top)])].cardObject;
    if (card.position.x == pileX && card.position.y == 0.0f && card.activeInHierarchy()) break;
    --top;
  }
  const int shown = std::max(0, std::min(kDiscardEdgeCount, top));
  edgesShown = shown;
  for (int k = 0; k < kDiscardEdgeCount; ++k) {
    SceneObject& edge = *discardEdges[static_cast<std::size_t>(k)];
    const bool on = k < shown;
    if (edge.activeSelf() != on) edge.setActive(on);
    if (!on) continue;
    const int cardRef = pile[static_cast<std::size_t>(top - 1 - k)];
    const float topZ =
        cards[static_cast<std::size_t>(pile[static_cast<std::size_t>(top)])].cardObject->position.z;
    const Vec2 shift = edgeShift(cardRef);
    // Behind the top card, the deeper ones farther, all in front of the next card down.
    edge.position = {pileX + shift.x, shift.y, topZ + 0.1f * static_cast<float>(k + 1)};
    setShadow(*edgeRenderers[static_cast<std::size_t>(k)], 0.0f, kEdgeShadowScale);
  }
}

void TableDepth::updateSigns() {
  const double now = engine().time();
  // All signs step together, on the same frames.
  const double step = std::floor(now * kPulseSteps) / kPulseSteps;
  bool breathing = false;
  for (Sign& sign : signs) {
    const bool lit = sign.object->activeInHierarchy();
    if (lit && !sign.lit) sign.litAt = now;
    sign.lit = lit;
    if (!lit) continue;
    const double since = std::max(0.0, step - sign.litAt);
    sign.color->a = reducedMotion ? 1.0f : pulseStrength(since);
    breathing = breathing || (!reducedMotion && since < kPulsePeriod * kPulseCount);
  }
  // Each step is a new look, with no routine to wake a window that sleeps while the table is still.
  if (breathing) engine().wakeAt((std::floor(now * kPulseSteps) + 1.0) / kPulseSteps);
}

TableDepth& buildTableDepth(platform::Engine& engine, const DepthPictures& pictures,
                            const game::gameManagerScript& manager,
                            const platform::Preferences* preferences) {
  SceneObject& folder = engine.createObject("tableDepth");
  auto& depth = folder.addComponent<TableDepth>(manager, pictures, preferences);
  for (int i = 0; i < kStockLayerCount; ++i) {
    SceneObject& layer = engine.createObject("stockLayer" + std::to_string(i), &folder);
    layer.addComponent<PictureRenderer>(&pictures.cardEdge);
    layer.setActive(false);
    depth.stockLayers[static_cast<std::size_t>(i)] = &layer;
  }
  for (int i = 0; i < kDiscardEdgeCount; ++i) {
    SceneObject& edge = engine.createObject("discardEdge" + std::to_string(i), &folder);
    edge.addComponent<PictureRenderer>(&pictures.cardEdge);
    edge.setActive(false);
    depth.discardEdges[static_cast<std::size_t>(i)] = &edge;
  }
  return depth;
}

}  // namespace content
