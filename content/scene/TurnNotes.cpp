/*
 * Builds four text labels on the table's canvas and a halo for one card in the scene, then keeps
 * both fitted at run time. The builder makes the labels empty and without size, and a component on
 * the canvas sizes and stacks them once when the scene starts. The halo is driven every frame from
 * the game manager's move log: the main player's latest event decides which card is lit, and the
 * halo is then moved to that card. Its breathing comes from TableDepth, which is handed the halo
 * while building and reads its active state.
 */
#include "content/scene/TurnNotes.h"

#include <array>

#include "content/Assets.h"
#include "content/art/TouchGlow.h"
#include "content/scene/TableDepth.h"
#include "content/scene/UiPieces.h"
#include "game/gameManagerScript.h"
#include "game/turn/TurnLine.h"
#include "game/ui/Captions.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/ui/Layout.h"
#include "platform/ui/TextLabel.h"

namespace content {

namespace {

using platform::SceneObject;
using platform::Vec2;

// In canvas units from the table's edges: the captions' top under the opponent's "PASS" label, the
// turn line's foot above the main player's row (a card raised under the pointer included), right of
// the left column.
constexpr float kCaptionsX = 8.0f;
constexpr float kCaptionsFromTop = 212.0f;
constexpr float kTurnLineX = 120.0f;
constexpr float kTurnLineFromBottom = 156.0f;
// In pixels: the boxes hold the longest caption and the longest hint; a line is 1.25 em tall.
constexpr float kCaptionsWidth = 264.0f;
constexpr float kTurnLineWidth = 532.0f;
constexpr float kLineHeight = 1.25f;

constexpr platform::Color kEarlier{1.0f, 1.0f, 1.0f, 0.8f};
// Behind the card, in front of the card before it in the row.
constexpr float kLightDepth = 0.05f;

// Gives the labels their pixel sizes once the screen is known: a scene keeps the screen it was
// built for.
class NoteSizes final : public platform::Component {
 public:
  // The order is fixed, since onSceneStart sizes by index: newest caption, earlier caption, turn
  // line, hint line.
  explicit NoteSizes(std::array<platform::TextLabel*, 4> labels) : labels(labels) {}

  // Font and box sizes are wanted in pixels but set in canvas units, so they are divided by the
  // pixels per unit. At a scale of 2, a 22 pixel caption gets font size 11 and a box of 132 by
  // 13.75 units.
  void onSceneStart() override {
    const platform::Engine& e = engine();
    const auto placed = platform::resolveUi(
        object(), {static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())});
    // Without a resolved rectangle one unit counts as one pixel, which also keeps the divisions
    // below from failing.
    const float unit = placed ? placed->unitScale.y : 1.0f;
    const auto size = [unit](platform::TextLabel& label, float pixels, float width, Vec2 at) {
      label.fontSize = pixels / unit;
      auto& rect = *label.object().getComponent<platform::RectTransform>();
      rect.sizeDelta = {width / unit, pixels * kLineHeight / unit};
      rect.anchoredPosition = at;
    };
    platform::TextLabel& newest = *labels[0];
    size(newest, kNotePixels, kCaptionsWidth, {kCaptionsX, -kCaptionsFromTop});
    // The earlier caption starts where the newest one's box ends: at a scale of 2, 212 + 13.75 =
    // 225.75 units below the top edge.
    const float under = kCaptionsFromTop + kNotePixels * kLineHeight / unit;
    size(*labels[1], kEarlierCaptionPixels, kCaptionsWidth, {kCaptionsX, -under});
    size(*labels[2], kNotePixels, kTurnLineWidth, {kTurnLineX, kTurnLineFromBottom});
    const float over = kTurnLineFromBottom + kNotePixels * kLineHeight / unit;
    size(*labels[3], kNotePixels, kTurnLineWidth, {kTurnLineX, over});
  }

 private:
  std::array<platform::TextLabel*, 4> labels;
};

// The pivot equals the anchor, so a label's position is that of its own corner and its box grows
// away from the canvas corner.
platform::TextLabel& addNote(platform::Engine& engine, SceneObject& canvas, const char* name,
                             Vec2 anchor, platform::Color color, bool bold) {
  platform::TextLabel& label = addLabel(engine, canvas, name, "", anchor, {}, {}, 0.0f, color, bold,
                                        platform::HorizontalAlign::Left);
  label.object().getComponent<platform::RectTransform>()->pivot = anchor;
  return label;
}

}  // namespace

// Walks the log from its end to the main player's last event and lets that one alone decide.
// Opponent events after a draw are skipped, so the card stays lit through them; any other move of
// the main player gives -1.
int cardJustDrawn(const game::gameManagerScript& manager) {
  if (manager.handIsFinished) {
    return -1;
  }
  const auto& events = manager.moveLog.events;
  for (auto event = events.rbegin(); event != events.rend(); ++event) {
    if (event->who == "MP") {
      return event->what == "draw" || event->what == "take" ? event->card : -1;
    }
  }
  return -1;
}

void DrawnCardLight::onSceneStart() {
  light.getComponent<platform::PictureRenderer>()->size = {
      gameManager.cardXSize + 2.0f * kTouchGlowMargin,
      gameManager.cardYSize + 2.0f * kTouchGlowMargin};
}

// The halo is switched only on a change. TableDepth starts the breathing when it sees the halo
// turn active, so passing straight from one card to another would move the light without
// restarting it.
void DrawnCardLight::onUpdate() {
  const int card = cardJustDrawn(gameManager);
  const SceneObject* object =
      card >= 0 ? gameManager.listOfAllShuffledCards[static_cast<std::size_t>(card)].cardObject
                : nullptr;
  litCard = object != nullptr ? card : -1;
  if (light.activeSelf() != (object != nullptr)) light.setActive(object != nullptr);
  if (object == nullptr) {
    return;
  }
  const auto* picture = object->getComponent<platform::PictureRenderer>();
  const Vec2 offset = picture != nullptr ? picture->drawOffset : Vec2{};
  light.position = {object->position.x + offset.x, object->position.y + offset.y,
                    object->position.z + kLightDepth};
}

TurnNotes buildTurnNotes(platform::Engine& engine, SceneObject& canvas, const Assets& assets,
                         const game::gameManagerScript& manager, TableDepth& depth) {
  TurnNotes notes;
  notes.newestCaption = &addNote(engine, canvas, "opponentCaption", kTopLeft, kWhite, true);
  notes.earlierCaption =
      &addNote(engine, canvas, "opponentEarlierCaption", kTopLeft, kEarlier, false);
  notes.turnLine = &addNote(engine, canvas, "turnLine", kBottomLeft, kWhite, true);
  notes.hintLine = &addNote(engine, canvas, "hintLine", kBottomLeft, kGold, true);
  canvas.addComponent<NoteSizes>(std::array<platform::TextLabel*, 4>{
      notes.newestCaption, notes.earlierCaption, notes.turnLine, notes.hintLine});
  notes.newestCaption->object().addComponent<game::OpponentCaptions>(*notes.newestCaption,
                                                                     *notes.earlierCaption);
  notes.turnLine->object().addComponent<game::TurnLine>(*notes.turnLine);

  SceneObject& folder = engine.createObject("drawnCardLight");
  SceneObject& light = engine.createObject("drawnCardHalo", &folder);
  light.addComponent<platform::PictureRenderer>(&assets.art.touchGlows.drawnCard);
  light.setActive(false);
  // The updater sits on the folder, not on the halo, so that switching the halo off leaves the
  // object that must switch it on again active.
  folder.addComponent<DrawnCardLight>(manager, light);
  // Must happen before the scene starts, because TableDepth gathers its signs once, in its
  // onSceneStart.
  depth.otherSigns.push_back(&light);
  notes.drawnCardLight = &light;
  return notes;
}

}  // namespace content
