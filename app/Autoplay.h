#pragma once
// --autoplay: a player for the main player's side that presses as a person would, through the
// pointer (ScriptedPointer), for a given number of hands. After each hand it presses the
// hand-score menu's continue button, and the winning menu's NEW MATCH button when a match has
// ended, once the menu has come to rest; once the run's hands have their points stored it presses
// nothing more (in a window the table is the person's again).
//
// Except for random, it acts only when the table shows it is the main player's turn (their
// portrait outline is lit, or the main button is shown) and every card has been still for a
// moment, and it sees only what the main player sees: their own hand, the top of the discard pile
// and the main button.
//
// - random: presses at random, at any moment, a few times a second: one of its cards, one of the
//   opponent's, the stock pile, the discard pile, the main button, any button a press can reach
//   (menus and panels included, the hand-score and winning menus too) or any point of the screen.
//   Its hand counts once the hand-score menu opens.
// - greedy: takes the face-up or discard-pile card when that lowers its deadwood after its best
//   discard, otherwise passes or draws from the stock pile; discards the highest-valued card
//   outside its melds, never the card just taken; knocks at the first chance.
// - level N (1 to 10): the computer opponent's rule of that level, from the main player's seat
//   (LevelPolicy).
// - coach: the strategy's decision from the main player's observation (CoachPolicy).
//
// Its random numbers come from a stream of its own (the coach's from the strategy's own streams),
// so the game's draws are the same whichever policy plays. The hand review of its hands is worked
// out only when a press opens it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HandLog.h"
#include "app/ScriptedPointer.h"
#include "game/evaluation/HandEvaluation.h"
#include "game/strategy/Strategy.h"
#include "platform/random/Random.h"
#include "platform/scene/Math.h"

namespace game {
class gameManagerScript;
}
namespace platform {
class SceneObject;
}

namespace app {

// What the main player sees of the table.
struct TableView {
  // Face numbers, in the hand's order.
  std::vector<int> hand;
  // Face number of the discard pile's top card, -1 for an empty pile.
  int discardTop = -1;
  bool mainButtonShown = false;
  std::string mainButtonText;
  // The main player's portrait outline is lit.
  bool ownTurnShown = false;
  int opponentCards = 0;
  // For random presses: the buttons a press can reach, and the screen's size in pixels.
  int buttonsShown = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  // A panel or menu is open over the table.
  bool panelShown = false;
  // The hand is over and its menu closed: the button that reopens it is shown.
  bool scoreButtonShown = false;
  // The count shown under the stock pile.
  int stockCards = 0;
  // The card just taken from the discard pile, which the table will not let go this turn (face
  // number, -1 for none): a run that takes up a resumed hand learns it here.
  int justTaken = -1;

  friend bool operator==(const TableView&, const TableView&) = default;
};

struct AutoplayMove {
  enum class Kind { OwnCard, OpponentCard, Stock, DiscardTop, MainButton, Button, Point };
  Kind kind = Kind::Stock;
  // OwnCard: its face number.
  int faceNumber = -1;
  // OpponentCard: its place in the opponent's hand; Button: its place among the buttons shown.
  int position = 0;
  // Point: the pixel pressed.
  int x = 0;
  int y = 0;

  friend bool operator==(const AutoplayMove&, const AutoplayMove&) = default;
};

// Deadwood of a hand of face numbers, by the game's own evaluation.
class DeadwoodCounter {
 public:
  int deadwoodOf(const std::vector<int>& faces);
  // The least deadwood of `hand` with `card` added and then one other card discarded.
  int deadwoodAfterTaking(const std::vector<int>& hand, int card);
  // The highest-valued card outside the melds of `hand`, never `keep` (ties: the higher rank,
  // then the earlier card); when every other card is melded, the highest-valued other card.
  int highestUnmatched(const std::vector<int>& hand, int keep);

 private:
  void evaluate(const std::vector<int>& faces);
  // Card references are face numbers; the hand goes on the opponent's side, whose trials the
  // evaluation offers.
  game::HandEvaluation evaluation;
};

class GreedyPolicy {
 public:
  AutoplayMove decide(const TableView& view);

 private:
  DeadwoodCounter counter;
  // The card taken from the discard pile, until its turn's discard; -1 for none.
  int justTaken = -1;
};

// The computer opponent's rule of a level, played from the main player's seat with the game's
// own evaluation and trial scores, but without the opponent's peek at the stock pile's hidden top
// card: that card counts as a seven that melds nothing. The pile choice compares the deadwood kept
// after taking either card and discarding the highest unmatched one: when either choice lowers
// the deadwood, it takes the discard-pile card (or the offer's face-up card) only if that keeps
// strictly less; when neither does, it takes it only if its rank is below 7. Otherwise it draws
// from the stock pile (or passes). It knocks at the first chance. Its discard is the highest
// unmatched card (the first in hand order on a tie), except that every level-th discard of a hand
// is any card of the hand at random; never the card just taken from the discard pile, which gives
// way to a random other unmatched card, or any other card when no other is unmatched.
class LevelPolicy {
 public:
  static constexpr int kMinLevel = 1;
  static constexpr int kMaxLevel = 10;
  // The unseen stock card counts as a seven.
  static constexpr int kUnseenStockRank = 7;
  static constexpr int kUnseenStockPoints = 7;

  LevelPolicy(int level, std::uint32_t seed) : level(level), random(seed) {}
  // A new hand is dealt: the count of discards starts again.
  void newHand();
  AutoplayMove decide(const TableView& view);

 private:
  bool takesTheDiscard(const std::vector<int>& hand, int top);
  int chooseDiscard(const std::vector<int>& hand);
  int randomCardOf(const std::vector<int>& cards);
  void evaluate(const std::vector<int>& hand);

  int level;
  platform::Random random;
  // Card references are face numbers, the hand on the opponent's side, whose trials it offers.
  game::HandEvaluation evaluation;
  // The number of the next discard decision in this hand, from 1.
  int currentRound = 1;
  int justTaken = -1;
  // The hand the last discard was chosen for, so that a press that was lost repeats that choice.
  std::vector<int> discardChosenFor;
  int discardChosen = -1;
};

class RandomPolicy {
 public:
  explicit RandomPolicy(std::uint32_t seed) : random(seed) {}
  AutoplayMove decide(const TableView& view);
  // Seconds to the next press: 0.05 to 0.33, so presses fall in every phase of the play.
  double pause();

 private:
  platform::Random random;
};

// The strategy plays the main player's side: at each of its decisions it builds the main player's
// observation of the table (game::observationOf, which holds no card that player has not seen)
// and plays what strategy::decide says for it, seeded by game::decisionSeedOf. A press that was
// lost is made again for the same decision, which is not worked out twice.
class CoachPolicy {
 public:
  // Told of each decision worked out: the observation, its seed and the decision.
  using Watcher = std::function<void(const strategy::Observation&, std::uint64_t seed,
                                     const strategy::Decision&)>;

  explicit CoachPolicy(strategy::Settings settings = {}) : settings(settings) {}
  AutoplayMove decide(const game::gameManagerScript& manager, const TableView& view);
  void watch(Watcher watcher) { onDecision = std::move(watcher); }
  // The press that plays `decision` on a table showing `view`: a knock the table does not offer
  // (its main button not shown as a knock) discards the knock's card instead.
  static AutoplayMove moveOf(const strategy::Decision& decision, const TableView& view);

 private:
  strategy::Settings settings;
  Watcher onDecision;
  // The last decision and what it was made for: its seed (the hand's start and its move count),
  // phase and hand.
  std::optional<std::uint64_t> decidedSeed;
  strategy::Phase decidedPhase = strategy::Phase::Draw;
  std::vector<int> decidedFor;
  strategy::Decision decided;
};

// The seed of the policy's stream, made from the game's seed.
std::uint32_t autoplaySeed(std::uint32_t gameSeed);

// The menu buttons autoplay presses, by the names of their objects (the caption is for the log).
struct MenuButton {
  const char* name;
  const char* caption;
};
inline constexpr MenuButton kContinueButton{"handScoreMenuContinueButton", "CONTINUE"};
inline constexpr MenuButton kNewMatchButton{"newMatchButton", "NEW MATCH"};

// The button of that name when it is shown, nullptr otherwise.
const platform::SceneObject* shownButton(const platform::Engine& engine, MenuButton button);

class Autoplay : public PressSource {
 public:
  // How long the table must have been still, and the last press past, before the next press.
  static constexpr double kThinkSeconds = 0.3;

  // Plays until `log` holds `hands` hands; the coach decides with `coachSettings`.
  Autoplay(AutoplayPolicy policy, std::uint32_t seed, int hands, const HandLog& log,
           strategy::Settings coachSettings = {})
      : policy(policy), random(seed), coach(coachSettings), hands(hands), log(log) {}
  // The opponent rule of `level` (LevelPolicy) in place of the policy.
  Autoplay(int level, std::uint32_t seed, int hands, const HandLog& log)
      : Autoplay(AutoplayPolicy::Greedy, seed, hands, log) {
    levelRule.emplace(level, seed);
  }
  // random presses only on its turn, and only its cards, the opponent's, the piles and the main
  // button (the menus are left alone, so every match is played to its end).
  void pressOnlyOnTheTable() { onTheTableOnly = true; }

  std::optional<platform::Vec2> pressNow(const platform::Engine& engine) override;
  // The coach policy, whose decisions can be watched.
  CoachPolicy& coachPolicy() { return coach; }
  const std::string& failure() const override { return noFailure; }

  static void viewOf(const platform::Engine& engine, TableView& view);
  // Where a press reaches each shown, interactable button, in creation order.
  static std::vector<platform::Vec2> buttonPoints(const platform::Engine& engine);

 private:
  // The table has not changed since the last frame: no card moved.
  bool still(const platform::Engine& engine);
  // After the hand: continue or NEW MATCH, once its menu is at rest.
  std::optional<platform::Vec2> menuPress(const platform::Engine& engine,
                                          const game::gameManagerScript& manager);
  std::optional<platform::Vec2> randomPress(const platform::Engine& engine,
                                            const game::gameManagerScript& manager);
  std::optional<platform::Vec2> pointOf(const platform::Engine& engine,
                                        const game::gameManagerScript& manager,
                                        const AutoplayMove& move) const;

  AutoplayPolicy policy;
  GreedyPolicy greedy;
  RandomPolicy random;
  CoachPolicy coach;
  std::optional<LevelPolicy> levelRule;
  bool onTheTableOnly = false;
  // The hands the log held when the level rule last decided.
  int handsSeen = 0;
  std::vector<platform::Vec3> lastPositions;
  TableView lastView;
  TableView nextView;  // the frame's view being taken, kept for its buffers
  double stillSince = 0.0;
  double lastPress = -1.0;
  double nextRandomPress = 0.0;
  std::vector<platform::Vec2> buttons;
  int hands;
  const HandLog& log;
  // Where the menu button to press was in the last frame, and since when it has been there.
  std::optional<platform::Vec2> menuPoint;
  double menuStillSince = 0.0;
  std::string noFailure;
};

// The player --autoplay asks for (Options::autoplay, and Options::autoplayLevel for a level's
// rule), playing `hands` hands from the stream of `seed`; nullptr when the options ask for none.
std::unique_ptr<Autoplay> makeAutoplay(const Options& options, std::uint32_t seed, int hands,
                                       const HandLog& log);

}  // namespace app
