#pragma once
// The strategy: a strong player that decides from what one player has seen of the hand, and never
// from a hidden card. It serves the HINT button, the hand review, the expert opponent and the
// coach policy of autoplay and simulate.
//
// It samples the cards it cannot see (the other hand and the stock order) consistently with what it
// has seen, plays each sample to the hand's end for every choice open to it, with the described
// opponent's own rule when that is the other player (and a sound model of a player otherwise), and
// chooses by the points the hand is expected to add to the match: its own gain less the other's.
// Every choice is played on the same samples, so the comparison between them is fair.
//
// Decisions are deterministic: a decision draws only from a stream of its own, seeded by
// decisionSeed from the game's seed, the hand and the move. The work is bounded by the number of
// samples (Settings), never by a clock, and can be spread over frames (Deliberation): the result
// is the same however the samples are split.
//
// Cards are face numbers 0..51 (game::CardNumbering).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace strategy {

enum class Phase {
  // The first face-up card is offered: pass or take it (ten cards in hand).
  Offer,
  // Draw from the stock pile or take the discard pile's top card (ten cards).
  Draw,
  // Eleven cards: discard one, or knock when the rules allow.
  Discard,
};

// What one player has seen of the hand.
struct Observation {
  Phase phase = Phase::Draw;
  // Its own cards: ten, or eleven in the Discard phase.
  std::vector<int> hand;
  // The discard pile as it stands, bottom first: the last card is the top one.
  std::vector<int> discardPile;
  // Cards the other player took from the discard pile (the offer's face-up card included), in the
  // order taken.
  std::vector<int> otherTook;
  // The face-up card of the offer, when the other player passed it.
  std::vector<int> otherPassed;
  // Cards each player discarded, in order (a knock's discard included).
  std::vector<int> otherDiscarded;
  std::vector<int> ownDiscarded;
  // Discard phase: the card taken from the discard pile this turn, which may not go back; -1.
  int justTaken = -1;
  // Draw phase after both players passed the offer: only the stock pile may be drawn from.
  bool stockOnly = false;
  int stockCount = 31;
  // 1..10: the other player is the described computer opponent of that level; 0: anyone else (a
  // person, the expert), modelled by a sound policy.
  int otherLevel = 0;
  // The match totals.
  int ownScore = 0;
  int otherScore = 0;
};

struct Decision {
  enum class Kind { Pass, TakeFaceUp, DrawStock, TakeDiscard, Discard, Knock };
  Kind kind = Kind::DrawStock;
  // TakeFaceUp, TakeDiscard: the card taken; Discard: the card discarded; Knock: the card the
  // knock discards (the highest-valued card outside the melds), -1 when every card is melded.
  int card = -1;

  friend bool operator==(const Decision&, const Decision&) = default;
};

// A choice with its estimate: the points the hand is expected to add to this player's total less
// those it adds to the other's.
struct Choice {
  Decision decision;
  double points = 0.0;
};

struct Assessment {
  // The legal choices weighed (all of them, but for the discards Settings leaves out and a card
  // the player discarded itself, which it never takes back), best first; ties keep the order of
  // legalDecisions. A knock for gin is always first.
  std::vector<Choice> choices;

  const Decision& best() const { return choices.front().decision; }
  // The estimate of `decision`; 0 when it is not among the choices.
  double pointsOf(const Decision& decision) const;
};

struct Settings {
  // Samples of the unseen cards; each choice is played to the hand's end on every one of them.
  int samples = 400;
  // Discards weighed: those keeping the least deadwood, this many of them; 0 weighs them all.
  int discardCandidates = 5;
};

// The choices the rules allow in the observation's phase, in a fixed order: Pass then TakeFaceUp;
// DrawStock then TakeDiscard; the discards in hand order (never justTaken), then Knock when the
// hand can knock.
std::vector<Decision> legalDecisions(const Observation& observation);
bool isLegal(const Observation& observation, const Decision& decision);

// One decision's work, done a number of samples at a time.
class Deliberation {
 public:
  Deliberation(const Observation& observation, std::uint64_t seed, const Settings& settings = {});
  ~Deliberation();
  Deliberation(Deliberation&&) noexcept;
  Deliberation& operator=(Deliberation&&) noexcept;

  // Plays up to `samples` more samples; true once every sample has been played.
  bool advance(int samples);
  bool done() const;
  // The assessment of the samples played so far (all of them once done()).
  Assessment assessment() const;

 private:
  struct Work;
  std::unique_ptr<Work> work;
};

// The whole decision at once.
Assessment assess(const Observation& observation, std::uint64_t seed,
                  const Settings& settings = {});
Decision decide(const Observation& observation, std::uint64_t seed, const Settings& settings = {});

// The seed of one decision's stream: from the game's seed, the words its stream had given when the
// hand's scene began, the number of moves in the hand so far and the deciding seat (0 the main
// player, 1 the opponent).
std::uint64_t decisionSeed(std::uint32_t gameSeed, std::uint64_t handWords, int move, int seat);

}  // namespace strategy
