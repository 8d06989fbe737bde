#include "content/art/CardFaces.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "content/art/Jobs.h"
#include "content/art/Path.h"
#include "content/art/Typeface.h"

namespace content {

namespace {

constexpr float cardW = static_cast<float>(cardPictureWidth);
constexpr float cardH = static_cast<float>(cardPictureHeight);
constexpr float cornerRadius = 16.0f;
constexpr float borderWidth = 1.5f;

const Color paper{0.995f, 0.995f, 0.985f, 1.0f};
const Color border{0.58f, 0.58f, 0.60f, 1.0f};
const Color gold{0.86f, 0.66f, 0.18f, 1.0f};
const Color royalBlue{0.16f, 0.26f, 0.62f, 1.0f};

// Pip centres: three columns and rows spread from the top pip row (0) to the
// bottom one (1), as on a standard deck.
constexpr float columnX[3] = {72.0f, 120.0f, 168.0f};
constexpr float rowTop = 68.0f;
constexpr float rowSpan = 200.0f;
constexpr float pipSize = 44.0f;

struct Pip {
  int column;  // 0 left, 1 centre, 2 right
  float row;
};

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
      if (rank >= 7) {
        pips.push_back({1, 0.25f});
      }
      if (rank == 8) {
        pips.push_back({1, 0.75f});
      }
      break;
    case 9:
    case 10:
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

void drawPips(Canvas& card, int rank, Suit suit) {
  Color ink = suitInk(suit);
  if (rank == 1) {
    float size = suit == Suit::spades ? 118.0f : 100.0f;
    drawSuit(card, suit, cardW * 0.5f, cardH * 0.5f, size, ink);
    return;
  }
  Path pips;
  for (const Pip& pip : pipLayout(rank)) {
    float y = rowTop + pip.row * rowSpan;
    bool turned = pip.row > 0.5f;
    Path one = suitPath(suit, columnX[pip.column], y, pipSize, turned);
    one.fill(card, ink);
  }
}

// Pale ground of each court rank, so that jacks, queens and kings tell apart at a glance.
Color courtGround(int rank) {
  switch (rank) {
    case 11:
      return {0.86f, 0.93f, 0.97f, 1.0f};
    case 12:
      return {0.98f, 0.89f, 0.90f, 1.0f};
    default:
      return {0.99f, 0.93f, 0.74f, 1.0f};
  }
}

// The jack's coronet, the queen's tiara and the king's crown, centred on cx with
// their base at `base`.
Path courtCrown(int rank, float cx, float base) {
  Path crown;
  if (rank == 13) {
    crown.moveTo(cx - 27, base)
        .lineTo(cx - 31, base - 28)
        .lineTo(cx - 15, base - 14)
        .lineTo(cx, base - 34)
        .lineTo(cx + 15, base - 14)
        .lineTo(cx + 31, base - 28)
        .lineTo(cx + 27, base)
        .close();
    crown.circle(cx - 31, base - 29, 4.0f)
        .circle(cx, base - 35, 4.5f)
        .circle(cx + 31, base - 29, 4.0f);
  } else if (rank == 12) {
    crown.moveTo(cx - 25, base)
        .quadTo(cx - 29, base - 14, cx - 22, base - 22)
        .quadTo(cx - 16, base - 10, cx - 9, base - 20)
        .quadTo(cx, base - 34, cx + 9, base - 20)
        .quadTo(cx + 16, base - 10, cx + 22, base - 22)
        .quadTo(cx + 29, base - 14, cx + 25, base)
        .close();
    crown.circle(cx - 22, base - 24, 3.0f)
        .circle(cx, base - 33, 4.0f)
        .circle(cx + 22, base - 24, 3.0f);
  } else {
    crown.roundedRect(cx - 24, base - 10, 48, 10, 3);
    for (float dx : {-15.0f, 0.0f, 15.0f}) {
      float h = dx == 0.0f ? 16.0f : 12.0f;
      crown.moveTo(cx + dx, base - 9 - h)
          .lineTo(cx + dx + 6, base - 9)
          .lineTo(cx + dx - 6, base - 9)
          .close();
    }
  }
  return crown;
}

// One half of a court card's picture, drawn upright; the other half is it turned.
Canvas drawCourtHalf(int rank, Suit suit, float width, float height) {
  Canvas half(static_cast<int>(width), static_cast<int>(height));
  Color ink = suitInk(suit);
  Color ground = courtGround(rank);
  Path(Affine{}).rect(0, 0, width, height).fill(half, [&](float, float y) {
    return mix(shade(ground, 0.93f), ground, std::min(1.0f, y / height * 1.6f));
  });
  // A faint lattice behind the figure, like the fine printing of a court card.
  Path lattice;
  for (float d = -height; d < width + height; d += 14.0f) {
    Path a;
    a.moveTo(d, 0).lineTo(d + height, height);
    Path b;
    b.moveTo(d, height).lineTo(d + height, 0);
    lattice.stroke(a, 1.0f).stroke(b, 1.0f);
  }
  lattice.fill(half, withAlpha(gold, 0.22f));

  const char* letter = rank == 11 ? "J" : rank == 12 ? "Q" : "K";
  float cx = width * 0.43f;
  Path crown = courtCrown(rank, cx, 46.0f);
  crown.fill(half, gold);
  Path gems;
  gems.circle(cx, 40.0f, 3.0f);
  gems.fill(half, isRed(suit) ? royalBlue : Color{0.78f, 0.10f, 0.14f, 1.0f});

  // J and Q reach below the baseline, so they are set smaller to clear the divider.
  TextStyle big{rank == 11 ? 76.0f : rank == 12 ? 84.0f : 94.0f, 1.0f, 0.0f};
  Typeface::bold().drawCentred(half, letter, big, cx + 2.0f, 90.0f, withAlpha(gold, 0.9f));
  Typeface::bold().drawCentred(half, letter, big, cx, 88.0f, ink);
  drawSuit(half, suit, width * 0.82f, 30.0f, 28.0f, ink);
  drawSuit(half, suit, width * 0.82f, 64.0f, 18.0f, ink);
  drawSuit(half, suit, width * 0.82f, 90.0f, 12.0f, ink);
  return half;
}

void drawCourt(Canvas& card, int rank, Suit suit) {
  const float fx = 50.0f;
  const float fy = 34.0f;
  const float fw = cardW - 2 * fx;
  const float fh = cardH - 2 * fy;
  Canvas half = drawCourtHalf(rank, suit, fw, fh * 0.5f);
  card.draw(half, static_cast<int>(fx), static_cast<int>(fy));
  card.draw(half, static_cast<int>(fx), static_cast<int>(fy + fh * 0.5f), true);
  Path divider;
  divider.rect(fx + 8, fy + fh * 0.5f - 0.75f, fw - 16, 1.5f);
  divider.fill(card, gold);
  drawSuit(card, Suit::diamonds, cardW * 0.5f, fy + fh * 0.5f, 12.0f, gold);
  Path frame;
  frame.rect(fx, fy, fw, fh).rect(fx + 3, fy + 3, fw - 6, fh - 6).hole();
  frame.fill(card, suitInk(suit));
  Path inner;
  inner.rect(fx + 6, fy + 6, fw - 12, fh - 12).rect(fx + 7.5f, fy + 7.5f, fw - 15, fh - 15).hole();
  inner.fill(card, gold);
}

}  // namespace

int rankOfFace(int face) { return face % 13 + 1; }

Suit suitOfFace(int face) { return static_cast<Suit>(face / 13); }

const char* rankLabel(int rank) {
  static constexpr std::array<const char*, 14> labels = {"?", "A", "2", "3",  "4", "5", "6",
                                                         "7", "8", "9", "10", "J", "Q", "K"};
  return rank >= 1 && rank <= 13 ? labels[static_cast<std::size_t>(rank)] : labels[0];
}

PixelBox cornerIndexBox() { return {4, 6, 40, 74}; }

Canvas drawCornerIndex(int rank, Suit suit) {
  PixelBox box = cornerIndexBox();
  Canvas index(box.width, box.height);
  Color ink = suitInk(suit);
  float cx = static_cast<float>(box.width) * 0.5f;
  // "10" is squeezed so that it fits the column the single letters use.
  TextStyle style = rank == 10 ? TextStyle{42.0f, 0.72f, -1.5f} : TextStyle{42.0f, 1.0f, 0.0f};
  Typeface::bold().drawCentred(index, rankLabel(rank), style, cx, 22.0f, ink);
  drawSuit(index, suit, cx, 57.0f, 26.0f, ink);
  return index;
}

Canvas drawBlankCard() {
  Canvas card(cardPictureWidth, cardPictureHeight);
  Path outer;
  outer.roundedRect(0, 0, cardW, cardH, cornerRadius);
  outer.fill(card, border);
  Path inner;
  inner.roundedRect(borderWidth, borderWidth, cardW - 2 * borderWidth, cardH - 2 * borderWidth,
                    cornerRadius - borderWidth);
  inner.fill(card, paper);
  return card;
}

Canvas drawCardFace(int face) { return drawCardFace(face, drawBlankCard()); }

Canvas drawCardFace(int face, const Canvas& blank) {
  int rank = rankOfFace(face);
  Suit suit = suitOfFace(face);
  Canvas card = blank;
  if (rank > 10) {
    drawCourt(card, rank, suit);
  } else {
    drawPips(card, rank, suit);
  }
  PixelBox box = cornerIndexBox();
  Canvas index = drawCornerIndex(rank, suit);
  card.draw(index, box.x, box.y);
  card.draw(index, cardPictureWidth - box.x - box.width, cardPictureHeight - box.y - box.height,
            true);
  return card;
}

platform::Picture buildCardFace(int face) { return buildCardFace(face, drawBlankCard()); }

platform::Picture buildCardFace(int face, const Canvas& blank) {
  return drawCardFace(face, blank).toPicture("face" + std::to_string(face));
}

std::vector<platform::Picture> buildCardFaces() {
  const Canvas blank = drawBlankCard();
  std::vector<platform::Picture> faces(cardFaceCount);
  std::vector<std::function<void()>> jobs;
  for (int face = 0; face < cardFaceCount; ++face) {
    jobs.push_back([&faces, &blank, face] {
      faces[static_cast<std::size_t>(face)] = buildCardFace(face, blank);
    });
  }
  runJobs(jobs);
  return faces;
}

}  // namespace content
