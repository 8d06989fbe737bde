#pragma once
// The turn line beside the main player's portrait: what to do now ("Your turn: draw a card",
// "Discard a card, or press KNOCK", "Jacob is playing"). A touch that the decision table answers
// with a hint alone puts that hint in the line until the turn moves on, and the touched card gives
// a short shake. Drawing only: the card's picture moves, its place and collider do not, and
// nothing of the game reads the line. The turn-hints option hides the line and the shake; reduced
// motion stops the shake.

#include <cstddef>
#include <string>

#include "game/ui/PlayerOptions.h"
#include "platform/scene/Component.h"

namespace platform {
class TextLabel;
}

namespace game {

class gameManagerScript;

// What the line says in the hand's present state, before any hint: empty while the cards are
// dealt and once the hand is over.
std::string turnLineText(const gameManagerScript& manager);

class TurnLine final : public platform::Component {
 public:
  // The shake: this long, this many swings either way, this far at first (world units).
  static constexpr double kShakeTime = 0.36;
  static constexpr int kShakeSwings = 3;
  static constexpr float kShakeReach = 0.06f;

  explicit TurnLine(platform::TextLabel& label) : label(label) {}

  void onSceneStart() override;
  void onUpdate() override;

  // The settings panel's switches, followed at once.
  void setOptions(const PlayerOptions& options);
  // The card shaking, -1 when none.
  int shaking() const { return shakenCard; }
  const platform::TextLabel& line() const { return label; }

 private:
  // What the line depends on; it is written again only when this changes.
  struct Situation {
    bool dealing = false;
    bool finished = false;
    int status = 0;
    bool knockOffered = false;
    int handSize = 0;
    std::size_t stockSize = 0;
    std::size_t discardSize = 0;
    friend bool operator==(const Situation&, const Situation&) = default;
  };

  Situation situationNow() const;
  void write();
  void startShake(int cardRef);
  void shake();
  void stopShake();

  gameManagerScript* manager = nullptr;
  platform::TextLabel& label;
  PlayerOptions options;
  Situation situation;
  bool written = false;
  // The hints counted so far, and the hint the line shows, if any (until the situation changes).
  int hintsSeen = 0;
  const char* hint = nullptr;
  int shakenCard = -1;
  double shakeStart = 0.0;
};

}  // namespace game
