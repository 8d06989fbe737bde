#pragma once
// Named arguments of MoveInput, so that a card flight reads as what it does:
//   MoveInput(card, spot, moveInputCurve, kOneAtATime, kTurnFaceUp, kNotLastCardDealt,
//             kDealTravelTime, kMPIsNotPlaying, kNoLayOffShift);

namespace game {

// cardsNeedToBeMovedOneAtATime: the flight waits for the one-at-a-time turn, or leaves at once.
inline constexpr bool kOneAtATime = true;
inline constexpr bool kNotOneAtATime = false;
// cardNeedsToBeTurnedVisible: the card shows its face on landing, or stays as it is.
inline constexpr bool kTurnFaceUp = true;
inline constexpr bool kKeepItsFace = false;
// lastCardBeingDealed: the landing of the deal's last card ends the deal.
inline constexpr bool kLastCardDealt = true;
inline constexpr bool kNotLastCardDealt = false;
// MPIsPlaying: the main player's card sound plays with the flight.
inline constexpr bool kMPIsPlaying = true;
inline constexpr bool kMPIsNotPlaying = false;
// travel_time: a flight of no time lands inside the call that starts it.
inline constexpr float kNoTravelTime = 0.0f;
// positionShiftForLayOff: the card lands on its spot itself.
inline constexpr float kNoLayOffShift = 0.0f;

}  // namespace game
