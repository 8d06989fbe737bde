#pragma once
// The fixed arrays of lists that one player's evaluation works in. Their lengths are those of the
// largest cases an 11-card hand can give, so they never overflow.

#include <array>

#include "game/evaluation/CardCounts.h"
#include "game/evaluation/CardList.h"

namespace game {

// Eleven hearts from ace to jack: the maximal sequence and its 44 shorter stretches.
inline constexpr int kNumberOfTestableSets = 45;
// Two groups of four (five candidates each) and one group of three.
inline constexpr int kNumberOfTestableRuns = 11;
inline constexpr int kNumberOfRanks = 13;
inline constexpr int kNumberOfTestableCombi = kNumberOfTestableSets + kNumberOfTestableRuns;
// Four melds would need twelve cards.
inline constexpr int kNumberOfFinalSelectedCombi = 3;

using TestableSetLists = std::array<CardList, kNumberOfTestableSets>;
using TestableRunLists = std::array<CardList, kNumberOfTestableRuns>;
using RepeatedRankLists = std::array<CardList, kNumberOfRanks>;
using AllTestableCombi = std::array<CardList, kNumberOfTestableCombi>;
using FinalSelectedCombiList = std::array<CardList, kNumberOfFinalSelectedCombi>;

}  // namespace game
