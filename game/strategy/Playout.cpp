/*
 * Plays a sampled hand on to its end through methods that call each other and pass the result
 * straight back. offerTo and playFrom choose between pile and stock, afterTaking and afterDrawing
 * move the card, and turnAfterDraw then knocks, or discards and hands the turn over. Hands, piles
 * and justTaken are changed in place, so running the same position again needs a fresh copy.
 */
#include "game/strategy/Playout.h"

namespace strategy {

namespace {

constexpr int rankOf(int bit) { return bit % kLane; }
constexpr Cards one(int bit) { return Cards{1} << bit; }

// The deadwood kept after adding a card to ten and discarding the highest unmatched one; 0 when
// all eleven are melded.
int trialScore(Cards eleven) {
  const Melding melding = bestMelding(eleven);
  const int highest = highestBit(eleven & ~melding.melded);
  return highest < 0 ? 0 : melding.deadwood - pointsOfBit(highest);
}

// The defender's loose cards that go on the knocker's melds: the fourth card of a group, or the
// card just below or above a sequence of three or more.
Cards layOffs(Cards loose, Cards melded) {
  Cards laid = 0;
  for (Cards rest = loose; rest != 0; rest &= rest - 1) {
    const int bit = std::countr_zero(rest);
    const int rank = rankOf(bit);
    int sameRank = 0;
    for (int s = 0; s < 4; ++s) sameRank += static_cast<int>((melded >> (s * kLane + rank)) & 1);
    // The three next ranks of the suit must all be melded. From rank 9, the ten, they reach the
    // king; a higher card would run into the lane's unused bits.
    const Cards below = rank <= 9 ? Cards{0b111} << (bit + 1) : 0;
    const Cards above = rank >= 3 ? Cards{0b111} << (bit - 3) : 0;
    const bool onSequence =
        (below != 0 && (melded & below) == below) || (above != 0 && (melded & above) == above);
    if (sameRank >= 3 || onSequence) laid |= one(bit);
  }
  return laid;
}

}  // namespace

bool mayKnock(Cards hand, int* discard) {
  const Melding melding = bestMelding(hand);
  const Cards loose = hand & ~melding.melded;
  if (loose == 0) {
    *discard = -1;
    return true;
  }
  *discard = highestBit(loose);
  // With 19 points unmatched and a king the highest, 9 remain and the knock is allowed. The
  // discard is set even when the answer is false.
  return melding.deadwood - pointsOfBit(*discard) <= 10;
}

int knockPoints(Cards knocker, Cards defender) {
  const Melding ownMelds = bestMelding(knocker);
  const Melding otherMelds = bestMelding(defender);
  const Cards loose = defender & ~otherMelds.melded;
  const int dK = ownMelds.deadwood;
  const int dD = pointsOf(loose & ~layOffs(loose, ownMelds.melded));
  // Zero deadwood wins even against zero; any other tie is an undercut. A knock with 4 against 20
  // gives 16, one with 8 against 5 gives -28.
  if (dK < dD || dK == 0) {
    const int bonus = dK == 0 ? (countOf(knocker) == 11 ? 31 : 25) : 0;
    return dD - dK + bonus;
  }
  return -(dK - dD + 25);
}

bool Playout::takesTop(int seat, bool offer) const {
  const int t = top();
  if (t < 0) return false;
  const Cards hand = hands[seat];
  if (seat == 1 && otherLevel > 0) {
    // The described rule, with its look at the stock's top card.
    const int s = stock[stockCount - 1];
    const int base = offer ? pointsOf(hand) : deadwoodOf(hand);
    const int scoreS = trialScore(hand | one(s));
    const int scoreD = trialScore(hand | one(t));
    // When either card beats the base, the pile's is taken only if it leaves strictly less than
    // the stock's; when neither does, the lower rank decides.
    if (scoreS < base || scoreD < base) return scoreD < scoreS;
    return rankOf(t) < rankOf(s);
  }
  return trialScore(hand | one(t)) < deadwoodOf(hand);
}

int Playout::randomCardOf(Cards cards, Stream& stream) const {
  if (justTaken >= 0) cards &= ~one(justTaken);
  // Clearing the lowest bit pick times leaves the chosen card lowest. The set must hold a card
  // besides justTaken, as below needs n > 0.
  int pick = stream.below(countOf(cards));
  for (; pick > 0; --pick) cards &= cards - 1;
  return std::countr_zero(cards);
}

int Playout::discardOf(int seat, Stream& stream) {
  const Cards hand = hands[seat];
  const Melding melding = bestMelding(hand);
  Cards loose = hand & ~melding.melded;
  if (seat == 1 && otherLevel > 0) {
    const int round = otherRound++;
    // At level 1 each discard is random, at level 3 the third, the sixth and so on.
    if (round % otherLevel == 0) return randomCardOf(hand, stream);
    const int highest = highestBit(loose);
    if (highest != justTaken) return highest;
    loose &= ~one(justTaken);
    return randomCardOf(loose != 0 ? loose : hand, stream);
  }
  if (justTaken >= 0) loose &= ~one(justTaken);
  if (loose != 0) return highestBit(loose);
  // With no other loose card left, a melded one goes rather than the card just taken.
  return highestBit(justTaken >= 0 ? hand & ~one(justTaken) : hand);
}

int Playout::knock(int seat) const {
  Cards hand = hands[seat];
  int discard = -1;
  mayKnock(hand, &discard);
  // A hand melded throughout keeps all eleven cards, which is how knockPoints tells the bonus of
  // 31 from that of 25.
  if (discard >= 0) hand &= ~one(discard);
  const int points = knockPoints(hand, hands[1 - seat]);
  return seat == 0 ? points : -points;
}

int Playout::turnAfterDraw(int seat, Stream& stream) {
  int discard = -1;
  if (mayKnock(hands[seat], &discard)) return knock(seat);
  return afterDiscard(seat, discardOf(seat, stream), stream);
}

int Playout::afterDiscard(int seat, int bit, Stream& stream) {
  hands[seat] &= ~one(bit);
  pile[pileCount++] = static_cast<std::int8_t>(bit);
  justTaken = -1;
  // A stock of two cards or fewer ends the hand as a draw, so on later turns takesTop still finds
  // a stock card to look at.
  if (stockCount <= 2) return 0;
  return playFrom(1 - seat, stream);
}

int Playout::afterTaking(int seat, Stream& stream) {
  const int t = pile[--pileCount];
  hands[seat] |= one(t);
  justTaken = t;
  return turnAfterDraw(seat, stream);
}

int Playout::afterDrawing(int seat, Stream& stream) {
  if (stockCount == 0) return 0;
  const int s = stock[--stockCount];
  hands[seat] |= one(s);
  justTaken = -1;
  return turnAfterDraw(seat, stream);
}

int Playout::playFrom(int seat, Stream& stream) {
  if (countOf(hands[seat]) > 10) return turnAfterDraw(seat, stream);
  return takesTop(seat, false) ? afterTaking(seat, stream) : afterDrawing(seat, stream);
}

int Playout::offerTo(int seat, bool otherPassed, Stream& stream) {
  if (takesTop(seat, true)) return afterTaking(seat, stream);
  // Two passes: the player offered first draws from the stock pile.
  if (otherPassed) return afterDrawing(1 - seat, stream);
  // If seat 0 is offered the card first and both pass, the second call sends the draw back to seat
  // 0.
  return offerTo(1 - seat, true, stream);
}

}  // namespace strategy
