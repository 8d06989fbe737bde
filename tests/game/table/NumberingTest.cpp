// The table's numbers, named once: each name holds the number the rest of the game and the scene
// were built on.

#include <iterator>

#include <gtest/gtest.h>

#include "game/audio/SoundClipNumbering.h"
#include "game/table/DealNumbering.h"
#include "game/table/SpotNumbering.h"
#include "game/turn/GameStatus.h"

namespace game {
namespace {

// Pins the numbers behind the spots, spot types, deal, turn states and sound clips, so that
// renumbering one of them fails here. Both tests only compare constants and need no scene. The
// spot ranges join without gaps: 0 to 10 and 11 to 21 give each hand eleven spots, and the single
// spots 22 to 25 bring the count to 26.
TEST(NumberingTest, SpotsAndSpotTypes) {
  EXPECT_EQ(SpotNumbering::kFirstMainPlayerSpot, 0);
  EXPECT_EQ(SpotNumbering::kLastMainPlayerSpot, 10);
  EXPECT_EQ(SpotNumbering::kFirstMainOpponentSpot, 11);
  EXPECT_EQ(SpotNumbering::kLastMainOpponentSpot, 21);
  EXPECT_EQ(SpotNumbering::kStockPile, 22);
  EXPECT_EQ(SpotNumbering::kDiscardPile, 23);
  EXPECT_EQ(SpotNumbering::kLayOffMP, 24);
  EXPECT_EQ(SpotNumbering::kLayOffMO, 25);
  EXPECT_EQ(SpotNumbering::kNumberOfSpots, 26);
  EXPECT_EQ(SpotType::kMainPlayerHand, 0);
  EXPECT_EQ(SpotType::kMainOpponentHand, 1);
  EXPECT_EQ(SpotType::kStockPile, 2);
  EXPECT_EQ(SpotType::kDiscardPile, 3);
  EXPECT_EQ(SpotType::kOther, -1);
}

TEST(NumberingTest, TheDealsSplitTurnStatesAndSoundClips) {
  // The parts of the deal join up too: cards 10 to 19 are the opponent's, the stock's 31 run from
  // 20 to 50, and 51 lies face up.
  EXPECT_EQ(DealNumbering::kFirstMainOpponentCard, 10);
  EXPECT_EQ(DealNumbering::kFirstStockPileCard, 20);
  EXPECT_EQ(DealNumbering::kCardsInStockPile, 31);
  EXPECT_EQ(DealNumbering::kFaceUpCard, 51);
  EXPECT_EQ(GameStatus::kMainPlayerMustDrawFromStock, -1);
  EXPECT_EQ(GameStatus::kFirstCardOffer, 0);
  EXPECT_EQ(GameStatus::kMainPlayerDraws, 1);
  EXPECT_EQ(GameStatus::kMainPlayerDiscards, 2);
  EXPECT_EQ(GameStatus::kOpponentsTurn, 3);
  const int clips[] = {SoundClipNumbering::kKnock,     SoundClipNumbering::kMainPlayerCard,
                       SoundClipNumbering::kDealing,   SoundClipNumbering::kMatchWon,
                       SoundClipNumbering::kMatchLost, SoundClipNumbering::kOpponentKnock,
                       SoundClipNumbering::kHandWon,   SoundClipNumbering::kHandLost,
                       SoundClipNumbering::kGin};
  // Stops the test if the lengths differ, since the loop below would otherwise read past the end
  // of the array.
  ASSERT_EQ(std::size(clips), static_cast<std::size_t>(SoundClipNumbering::kNumberOfSoundClips));
  for (int i = 0; i < SoundClipNumbering::kNumberOfSoundClips; ++i) EXPECT_EQ(clips[i], i);
  EXPECT_FLOAT_EQ(SoundClipNumbering::kVolume, 0.1f);
}

}  // namespace
}  // namespace game
