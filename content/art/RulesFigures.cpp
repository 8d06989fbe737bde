#include "content/art/RulesFigures.h"

#include <string>
#include <vector>

#include "content/art/CardFaces.h"
#include "content/art/Path.h"
#include "content/art/SuitShapes.h"
#include "content/art/Typeface.h"
#include "game/table/CardCodes.h"

namespace content {

namespace {

// A card 40 x 56 units of the menu canvas, at two pixels a unit.
constexpr float kCardW = 80.0f;
constexpr float kCardH = 112.0f;
constexpr float kRadius = 8.0f;
// A meld's cards show their corner signs; loose cards stand apart; groups are set apart more.
constexpr float kMeldStep = 44.0f;
constexpr float kLooseStep = 88.0f;
constexpr float kGroupGap = 24.0f;
// Room above for the raised card, and below and right for the shadows.
constexpr float kLift = 12.0f;
constexpr float kShadow = 4.0f;

constexpr Color kPaper{0.995f, 0.99f, 0.975f, 1.0f};
constexpr Color kEdge{0.45f, 0.42f, 0.38f, 0.75f};
constexpr Color kGoldRim{1.0f, 0.74f, 0.16f, 1.0f};

struct Group {
  std::string_view codes;
  bool meld;
  bool laidOff = false;
};

struct Recipe {
  const char* name;
  std::vector<Group> groups;
};

Recipe recipeOf(RulesFigure figure) {
  switch (figure) {
    case RulesFigure::Run:
      return {"rulesRun", {{"5H 6H 7H", true}}};
    case RulesFigure::Group:
      return {"rulesGroup", {{"8C 8D 8S", true}}};
    case RulesFigure::Deadwood:
      return {"rulesDeadwood", {{"KS 4D AC", false}}};
    case RulesFigure::Knock:
      return {"rulesKnock",
              {{"3S 4S 5S", true}, {"9C 9D 9H", true}, {"JD QD KD", true}, {"4C", false}}};
    case RulesFigure::LayOff:
      return {"rulesLayOff", {{"5H 6H 7H", true}, {"8H", false, true}}};
  }
  return {"rules", {}};
}

std::vector<int> facesOf(std::string_view codes) {
  std::vector<int> faces;
  std::size_t at = 0;
  while (at < codes.size()) {
    const std::size_t end = std::min(codes.find(' ', at), codes.size());
    if (const std::optional<int> face = game::parseCardCode(codes.substr(at, end - at))) {
      faces.push_back(*face);
    }
    at = end + 1;
  }
  return faces;
}

void drawCard(Canvas& canvas, int face, float x, float y, bool laidOff) {
  Path shadow;
  shadow.roundedRect(x + 1.5f, y + 3.0f, kCardW, kCardH, kRadius);
  shadow.fill(canvas, Color{0.0f, 0.0f, 0.0f, 0.22f});
  if (laidOff) {
    Path rim;
    rim.roundedRect(x - 3.0f, y - 3.0f, kCardW + 6.0f, kCardH + 6.0f, kRadius + 3.0f);
    rim.fill(canvas, kGoldRim);
  }
  Path edge;
  edge.roundedRect(x, y, kCardW, kCardH, kRadius);
  edge.fill(canvas, kEdge);
  Path paper;
  paper.roundedRect(x + 1.5f, y + 1.5f, kCardW - 3.0f, kCardH - 3.0f, kRadius - 1.5f);
  paper.fill(canvas, kPaper);

  const int rank = rankOfFace(face);
  const Suit suit = suitOfFace(face);
  const Color ink = suitInk(suit);
  // Large signs in the corner a fanned card leaves in sight, and the suit large in the middle.
  const TextStyle style =
      rank == 10 ? TextStyle{30.0f, 0.72f, -1.0f} : TextStyle{30.0f, 1.0f, 0.0f};
  Typeface::bold().drawCentred(canvas, rankLabel(rank), style, x + 17.0f, y + 20.0f, ink);
  drawSuit(canvas, suit, x + 17.0f, y + 45.0f, 18.0f, ink);
  drawSuit(canvas, suit, x + 50.0f, y + 80.0f, 34.0f, ink);
}

}  // namespace

platform::Picture buildRulesFigure(RulesFigure figure) {
  const Recipe recipe = recipeOf(figure);
  // Left edges of the cards, in drawing order: each card lies over the one on its left.
  struct Placed {
    int face;
    float x;
    bool laidOff;
  };
  std::vector<Placed> cards;
  float x = 3.0f;
  for (std::size_t g = 0; g < recipe.groups.size(); ++g) {
    const Group& group = recipe.groups[g];
    const std::vector<int> faces = facesOf(group.codes);
    for (std::size_t i = 0; i < faces.size(); ++i) {
      cards.push_back({faces[i], x, group.laidOff});
      x += i + 1 < faces.size() ? (group.meld ? kMeldStep : kLooseStep) : kCardW;
    }
    if (g + 1 < recipe.groups.size()) {
      x += kGroupGap;
    }
  }
  Canvas canvas(static_cast<int>(x + 3.0f + kShadow), static_cast<int>(kLift + kCardH + kShadow));
  for (const Placed& card : cards) {
    drawCard(canvas, card.face, card.x, card.laidOff ? 3.0f : kLift, card.laidOff);
  }
  return canvas.toPicture(recipe.name);
}

std::array<platform::Picture, kRulesFigureCount> buildRulesFigures() {
  std::array<platform::Picture, kRulesFigureCount> figures;
  for (int i = 0; i < kRulesFigureCount; ++i) {
    figures[static_cast<std::size_t>(i)] = buildRulesFigure(static_cast<RulesFigure>(i));
  }
  return figures;
}

}  // namespace content
