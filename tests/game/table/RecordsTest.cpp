// The card numbering, the roster of opponents and the card components' link to their records.

#include <gtest/gtest.h>

#include "game/table/cardManagerScript.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

// Checks how a card's details follow from its face number, what the ten opponents' entries hold,
// and how the 52 dealt cards link to their scene objects. The face cases run the derivation on a
// record built by hand, without a scene; the other tests load the real one. Portraits and card
// faces are compared by address, which works because the scene and the expectations use the same
// shared assets.
struct FaceCase {
  int face;
  int rank;
  int color;
  int points;
};

// A short, stable label in the test's listing.
void PrintTo(const FaceCase& c, std::ostream* os) { *os << "face " << c.face; }

class FaceNumbering : public ::testing::TestWithParam<FaceCase> {};

TEST_P(FaceNumbering, GivesRankSuitPointsAndPicture) {
  const FaceCase c = GetParam();
  // The record starts with 22 as its spotRef and 0 as its cardRef, the values the last two checks
  // expect to find untouched.
  CardsDetails record(-1, -1, nullptr, nullptr, false, 22, 2, 0, -1, true);
  const platform::Picture picture;
  gameManagerScript::DefineCardDetailsAccordingToDealingOrder(c.face, record, &picture);
  EXPECT_EQ(record.rank, c.rank);
  EXPECT_EQ(record.color, c.color);
  EXPECT_EQ(record.cardPoints, c.points);
  EXPECT_EQ(record.cardSprite, &picture);
  // Nothing else of the record changes.
  EXPECT_EQ(record.spotRef, 22);
  EXPECT_EQ(record.cardRef, 0);
}

// Face 37 gives colour 37 / 13 = 2 and rank 37 % 13 + 1 = 12, and since points stop at 10 it
// scores 10. The cases include both sides of the suit changes at 13 and 39.
INSTANTIATE_TEST_SUITE_P(Faces, FaceNumbering,
                         ::testing::Values(FaceCase{0, 1, 0, 1},     // ace of clubs
                                           FaceCase{8, 9, 0, 9},     // a nine scores 9
                                           FaceCase{9, 10, 0, 10},   // a ten 10
                                           FaceCase{12, 13, 0, 10},  // king of clubs
                                           FaceCase{13, 1, 1, 1},    // ace of diamonds
                                           FaceCase{23, 11, 1, 10},  // jack of diamonds
                                           FaceCase{37, 12, 2, 10},  // queen of spades
                                           FaceCase{38, 13, 2, 10},  // king of spades
                                           FaceCase{39, 1, 3, 1},    // ace of hearts
                                           FaceCase{51, 13, 3, 10}   // king of hearts
                                           ));

struct RosterCase {
  int index;
  const char* name;
  int level;
  int stars;
};

void PrintTo(const RosterCase& c, std::ostream* os) { *os << c.name; }

class Roster : public ::testing::TestWithParam<RosterCase> {
 protected:
  // One load serves all ten cases, which is enough because they only read the roster; a case that
  // changed it would affect those run after it.
  static void SetUpTestSuite() {
    scene = std::make_unique<TableScene>();
    scene->load();
  }
  static void TearDownTestSuite() { scene.reset(); }
  static std::unique_ptr<TableScene> scene;
};
std::unique_ptr<TableScene> Roster::scene;

TEST_P(Roster, EntryHoldsItsLevelNameStarsAndPortrait) {
  const RosterCase c = GetParam();
  const auto& roster = scene->manager().listOfAllOpponents;
  ASSERT_EQ(roster.size(), 10u);
  const OpponentDetails& entry = roster[c.index];
  EXPECT_EQ(entry.name, c.name);
  EXPECT_EQ(entry.opponentLevel, c.level);
  EXPECT_EQ(entry.starNumber, c.stars);
  EXPECT_EQ(entry.pic, &sharedAssets().art.portraits[c.index]);
}

INSTANTIATE_TEST_SUITE_P(
    TenOpponents, Roster,
    ::testing::Values(RosterCase{0, "Rose", 1, 1}, RosterCase{1, "Abbie", 2, 1},
                      RosterCase{2, "Tommy", 3, 1}, RosterCase{3, "Eden", 4, 2},
                      RosterCase{4, "Tiffany", 5, 2}, RosterCase{5, "Jacob", 6, 2},
                      RosterCase{6, "Alfie", 7, 3}, RosterCase{7, "Jimmy", 8, 3},
                      RosterCase{8, "Seth", 9, 3}, RosterCase{9, "Shawn", 10, 3}));

TEST(Records, EveryCardCarriesItsFaceAndItsReferenceInItsComponent) {
  TableScene scene;
  scene.load();
  gameManagerScript& manager = scene.manager();
  ASSERT_EQ(manager.listOfAllShuffledCards.size(), 52u);
  for (int i = 0; i < kNumberOfCards; ++i) {
    SCOPED_TRACE(i);
    const CardsDetails& card = manager.listOfAllShuffledCards[i];
    // The dealing order maps a card reference to a face: a card given face 23 must have rank 11
    // and colour 1.
    const int face = manager.cardDealingOrder[i];
    EXPECT_EQ(card.cardRef, i);
    EXPECT_EQ(card.rank, face % 13 + 1);
    EXPECT_EQ(card.color, face / 13);
    // The evaluation reads the same card.
    EXPECT_EQ(manager.cardValues[i], (CardValue{card.rank, card.color, card.cardPoints}));
    EXPECT_EQ(card.cardSprite, &sharedAssets().art.cardFaces[face]);
    EXPECT_EQ(card.cardObject->name, "cardRef" + std::to_string(i));
    // The engine's lookup by name must lead to the very object the record points at.
    EXPECT_EQ(scene.harness.engine().find("cardRef" + std::to_string(i)), card.cardObject);
    const auto* component = card.cardObject->getComponent<cardManagerScript>();
    // Stops here on a missing component, because the checks after it dereference the pointer.
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(manager.cardManagerScript[i], component);
    EXPECT_EQ(component->cardRef, i);
    EXPECT_EQ(component->gameManagerScript, &manager);
  }
}

}  // namespace
}  // namespace game::test
