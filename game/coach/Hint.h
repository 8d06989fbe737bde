#pragma once
// The HINT button: on the main player's turn a press (or the key H) asks the strategy for the move
// now, from what the main player has seen (observationOf) and the seed of that decision
// (decisionSeedOf), so the hint is the strategy's own decision and draws nothing from the game's
// stream. The table lights what to press (the pile, the card, PASS or KNOCK) and the hint line says
// it; both clear when the situation moves on. A press is not a move: the hand, its log and its
// journal stay as they are. The button is inactive while the main player cannot move (the
// opponent's turn, a card or pop-up in flight, an open pop-up), hidden once the hand is over and
// when the "Hint button" option is off.
//
// The strategy's samples are played a few a frame (Deliberation), so no frame is held long in the
// browser; the hint shows when they are all played.

#include <optional>
#include <string>

#include "game/strategy/Strategy.h"
#include "platform/scene/Component.h"

namespace platform {
class SceneObject;
class TextLabel;
}  // namespace platform

namespace game {

class gameManagerScript;

// The main player is to decide, by the turn: the offer with the main button shown, the stock draw
// after a double pass, the draw or the discard step, once the deal is over and until the hand is.
bool mainPlayerDecides(const gameManagerScript& manager);
// The main player decides and the table would take the move now: no card or pop-up in flight, no
// pop-up open.
bool hintCanBeAsked(const gameManagerScript& manager);

// What the hint line says for `decision` in the observation's phase: "Hint: take the 9♣", "Hint:
// draw from the stock pile", "Hint: pass", "Hint: discard the K♠", "Hint: knock", and "Hint:
// discard the K♠ (keep playing)" where a knock is open but the strategy plays on.
std::string hintText(const strategy::Observation& seen, const strategy::Decision& decision);

class HintButton final : public platform::Component {
 public:
  static constexpr int kSamplesPerFrame = 24;
  // The button's picture and caption while it cannot be pressed.
  static constexpr float kInactiveOpacity = 0.45f;

  HintButton(platform::SceneObject& button, platform::TextLabel& line)
      : button(button), line(line) {}

  void onSceneStart() override;
  void onUpdate() override;

  // The button's press: starts the hint, unless one is shown or coming for this situation.
  void press();
  // The settings switch, followed at once.
  void setShown(bool on);

  // The hint shown, none while none is (or while its samples are still played).
  const std::optional<strategy::Decision>& hint() const { return shownHint; }
  bool thinking() const { return deliberation.has_value(); }
  // What the hint lights: the card to press (the hand's card to discard, or the top card of the
  // pile to draw from), -1 when none; or the main button (PASS, KNOCK).
  int litCard() const;
  bool litsMainButton() const;
  const platform::SceneObject& buttonObject() const { return button; }

 private:
  // What the hint was asked in; when it changes, the hint goes.
  struct Situation {
    std::size_t moves = 0;
    int status = 0;
    bool finished = false;
    int handSize = 0;
    friend bool operator==(const Situation&, const Situation&) = default;
  };
  Situation situationNow() const;
  void clear();
  void finish();
  void showButton();

  gameManagerScript* manager = nullptr;
  platform::SceneObject& button;
  platform::TextLabel& line;
  bool optionOn = true;
  std::optional<Situation> askedIn;
  strategy::Observation seen;
  std::optional<strategy::Deliberation> deliberation;
  std::optional<strategy::Decision> shownHint;
};

}  // namespace game
