/*
 * Composes a card face from its number, which gives the rank and the suit. A copy of the blank
 * card gets a court picture, an ace pip or a grid of pips, and then one corner index layer is
 * stamped on it twice, the second time turned. The deck style goes along to every step, so that
 * ink, index size and the space left for the middle change together.
 */
#include "content/art/CardFaces.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "content/art/CourtFigures.h"
#include "content/art/Jobs.h"
#include "content/art/Path.h"
#include "content/art/Typeface.h"

namespace content {

namespace {

constexpr float kCardW = static_cast<float>(kCardPictureWidth);
constexpr float kCardH = static_cast<float>(kCardPictureHeight);
constexpr float kCornerRadius = 16.0f;
constexpr float kBorderWidth = 1.5f;

const Color kPaper{0.995f, 0.995f, 0.985f, 1.0f};
const Color kBorder{0.58f, 0.58f, 0.60f, 1.0f};

// Pip centres: three columns and rows spread from the top pip row (0) to the bottom one (1), as
// on a standard deck. Large indices take more of the corners, so the pips close in a little.
struct PipGrid {
  float columnX[3];
  float rowTop;
  float rowSpan;
  float pipSize;
};

// Both grids are centred on the card: the columns around x = 120 and the rows around y = 168 (72 +
// 192 / 2 and 68 + 200 / 2). Keep that when changing a number, or the lower pips no longer mirror
// the upper ones.
PipGrid pipGrid(const DeckStyle& style) {
  if (style.largeIndices) {
    return {{84.0f, 120.0f, 156.0f}, 72.0f, 192.0f, 38.0f};
  }
  return {{72.0f, 120.0f, 168.0f}, 68.0f, 200.0f, 44.0f};
}

struct Pip {
  int column;  // 0 left, 1 centre, 2 right
  // Share of the way from the top pip row to the bottom one, 0 to 1.
  float row;
};

// Covers ranks 2 to 10; any other rank gives an empty list, since aces and court cards are drawn
// elsewhere.
std::vector<Pip> pipLayout(int rank) {
  auto pair = [](float row, std::vector<Pip>& out) {
    out.push_back({0, row});
    out.push_back({2, row});
  };
  std::vector<Pip> pips;
  switch (rank) {
    case 2:
      pips = {{1, 0.0f}, {1, 1.0f}};
      break;
    case 3:
      pips = {{1, 0.0f}, {1, 0.5f}, {1, 1.0f}};
      break;
    case 4:
    case 5:
      pair(0.0f, pips);
      pair(1.0f, pips);
      if (rank == 5) {
        pips.push_back({1, 0.5f});
      }
      break;
    case 6:
    case 7:
    case 8:
      pair(0.0f, pips);
      pair(0.5f, pips);
      pair(1.0f, pips);
      // The seventh pip sits between the first two rows, and the eighth mirrors it below the
      // middle.
      if (rank >= 7) {
        pips.push_back({1, 0.25f});
      }
      if (rank == 8) {
        pips.push_back({1, 0.75f});
      }
      break;
    case 9:
    case 10:
      // Four rows a third apart. The two centre pips of a ten lie midway between the outer row
      // pairs, at 1/6 and 5/6.
      for (float row : {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f}) {
        pair(row, pips);
      }
      if (rank == 9) {
        pips.push_back({1, 0.5f});
      } else {
        pips.push_back({1, 1.0f / 6.0f});
        pips.push_back({1, 5.0f / 6.0f});
      }
      break;
    default:
      break;
  }
  return pips;
}

void drawPips(Canvas& card, int rank, Suit suit, const DeckStyle& style) {
  Color ink = deckInk(suit, style);
  PipGrid grid = pipGrid(style);
  for (const Pip& pip : pipLayout(rank)) {
    float y = grid.rowTop + pip.row * grid.rowSpan;
    // Pips below the middle stand on their heads, while those exactly on the middle row stay
    // upright. In the default grid, row 0.25 lands at y = 68 + 0.25 * 200 = 118.
    bool turned = pip.row > 0.5f;
    suitPath(suit, grid.columnX[pip.column], y, grid.pipSize, turned).fill(card, ink);
  }
}

}  // namespace

int rankOfFace(int face) { return face % 13 + 1; }

// Relies on the Suit values being numbered in the deck's order: face 51 gives 51 / 13 = 3, hearts,
// and rank 51 % 13 + 1 = 13, the king.
Suit suitOfFace(int face) { return static_cast<Suit>(face / 13); }

const char* rankLabel(int rank) {
  // Entry 0 is a placeholder, so a rank indexes the table directly and one out of range gets "?".
  static constexpr std::array<const char*, 14> labels = {"?", "A", "2", "3",  "4", "5", "6",
                                                         "7", "8", "9", "10", "J", "Q", "K"};
  return rank >= 1 && rank <= 13 ? labels[static_cast<std::size_t>(rank)] : labels[0];
}

Color deckInk(Suit suit, const DeckStyle& style) {
  if (style.fourColour && suit == Suit::Clubs) {
    return {0.04f, 0.50f, 0.20f, 1.0f};
  }
  if (style.fourColour && suit == Suit::Diamonds) {
    return {0.08f, 0.30f, 0.80f, 1.0f};
  }
  return suitInk(suit);
}

// Must agree with deckInk(): the suits named here are the ones it recolours. Large indices alter
// every face.
bool faceDiffersFromDefault(int face, const DeckStyle& style) {
  Suit suit = suitOfFace(face);
  return style.largeIndices ||
         (style.fourColour && (suit == Suit::Clubs || suit == Suit::Diamonds));
}

// The box's right edge is at x = 59 with large indices and 44 without, short of the court frame,
// which starts at 62 or 50. Widening a box means checking courtFrameBox() too.
PixelBox cornerIndexBox(const DeckStyle& style) {
  return style.largeIndices ? PixelBox{3, 5, 56, 100} : PixelBox{4, 6, 40, 74};
}

PixelBox courtFrameBox(const DeckStyle& style) {
  // Clear of the corner indices on both sides; the height splits into two equal halves.
  int x = style.largeIndices ? 62 : 50;
  // The default frame is 140 by 268, so each half is 134 high; an odd height would not split
  // evenly.
  return {x, 34, kCardPictureWidth - 2 * x, kCardPictureHeight - 2 * 34};
}

Canvas drawCornerIndex(int rank, Suit suit, const DeckStyle& deck) {
  PixelBox box = cornerIndexBox(deck);
  Canvas index(box.width, box.height);
  Color ink = deckInk(suit, deck);
  // Positions are relative to the box, not the card, so the same layer serves both corners.
  float cx = static_cast<float>(box.width) * 0.5f;
  float scale = deck.largeIndices ? 1.36f : 1.0f;
  // "10" is squeezed so that it fits the column the single letters use.
  TextStyle style = rank == 10 ? TextStyle{42.0f * scale, 0.72f, -1.5f * scale}
                               : TextStyle{42.0f * scale, 1.0f, 0.0f};
  Typeface::bold().drawCentred(index, rankLabel(rank), style, cx, 22.0f * scale, ink);
  drawSuit(index, suit, cx, 57.0f * scale + (deck.largeIndices ? 2.0f : 0.0f), 26.0f * scale, ink);
  return index;
}

Canvas drawBlankCard() {
  Canvas card(kCardPictureWidth, kCardPictureHeight);
  Path outer;
  outer.roundedRect(0, 0, kCardW, kCardH, kCornerRadius);
  outer.fill(card, kBorder);
  Path inner;
  // The radius shrinks by the border's width, which keeps the border equally thick around the
  // corners. Outside the outer shape the canvas stays transparent.
  inner.roundedRect(kBorderWidth, kBorderWidth, kCardW - 2 * kBorderWidth,
                    kCardH - 2 * kBorderWidth, kCornerRadius - kBorderWidth);
  inner.fill(card, kPaper);
  return card;
}

Canvas drawCardFace(int face) { return drawCardFace(face, drawBlankCard()); }

Canvas drawCardFace(int face, const Canvas& blank, const DeckStyle& style) {
  int rank = rankOfFace(face);
  Suit suit = suitOfFace(face);
  // Printed on a copy, because many faces, possibly on several threads, share the blank.
  Canvas card = blank;
  if (rank > 10) {
    drawCourtPicture(card, rank, suit, style);
  } else if (rank == 1) {
    drawAcePip(card, suit, style);
  } else {
    drawPips(card, rank, suit, style);
  }
  PixelBox box = cornerIndexBox(style);
  Canvas index = drawCornerIndex(rank, suit, style);
  card.draw(index, box.x, box.y);
  // Mirrors the box through the card's centre: the default one at (4, 6), 40 by 74, lands at (196,
  // 256).
  card.draw(index, kCardPictureWidth - box.x - box.width, kCardPictureHeight - box.y - box.height,
            true);
  return card;
}

platform::Picture buildCardFace(int face) { return buildCardFace(face, drawBlankCard()); }

platform::Picture buildCardFace(int face, const Canvas& blank, const DeckStyle& style) {
  return drawCardFace(face, blank, style).toPicture("face" + std::to_string(face));
}

std::vector<platform::Picture> buildCardFaces(const DeckStyle& style) {
  const Canvas blank = drawBlankCard();
  // Full size from the start, so each job writes only its own element. The jobs refer to this
  // vector and to the blank, so both must outlast them.
  std::vector<platform::Picture> faces(game::kNumberOfCards);
  std::vector<std::function<void()>> jobs;
  for (int face = 0; face < game::kNumberOfCards; ++face) {
    jobs.push_back([&faces, &blank, face, style] {
      faces[static_cast<std::size_t>(face)] = buildCardFace(face, blank, style);
    });
  }
  runJobs(jobs);
  return faces;
}

}  // namespace content
