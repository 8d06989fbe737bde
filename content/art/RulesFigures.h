#pragma once
// The small card pictures of the rules pages: a few plain cards with large corner signs, fanned as
// a hand holds them, each figure showing one thing the page explains. The cards of a meld overlap
// down to their corner signs; loose cards stand apart; a laid-off card is raised with a gold rim.

#include <array>
#include <string_view>

#include "platform/render/Picture.h"

namespace content {

enum class RulesFigure { Run, Group, Deadwood, Knock, LayOff };
inline constexpr int kRulesFigureCount = 5;

// The pictures are drawn at this many pixels per unit of the menu canvas (760 x 540), which is as
// many as a 2340 x 1080 screen gives it.
inline constexpr float kRulesFigurePixelsPerUnit = 2.0f;

// "rulesRun", "rulesGroup", "rulesDeadwood", "rulesKnock", "rulesLayOff".
platform::Picture buildRulesFigure(RulesFigure figure);
std::array<platform::Picture, kRulesFigureCount> buildRulesFigures();

}  // namespace content
