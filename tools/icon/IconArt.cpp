#include "tools/icon/IconArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/art/Canvas.h"
#include "content/art/CardBack.h"
#include "content/art/CardFaces.h"
#include "content/art/Path.h"
#include "content/art/SuitShapes.h"

namespace icon {

namespace {

using content::Affine;
using content::Canvas;
using content::Color;
using content::Path;
using content::Point;

// The table's felt and the card back's blue and cream.
const Color kFelt{0.07f, 0.40f, 0.21f, 1.0f};
const Color kBackBlue{0.08f, 0.17f, 0.45f, 1.0f};
const Color kBackCream{0.97f, 0.96f, 0.92f, 1.0f};
const Color kPaper{1.0f, 1.0f, 0.99f, 1.0f};
const Color kEdge{0.55f, 0.56f, 0.58f, 1.0f};

constexpr int kAceOfSpades = 26;  // face number: spades are faces 26..38, the ace first
// Below this size the game's card pictures would shrink to a blur of corner indices.
constexpr int kGameCardsFrom = 96;
// The plain cards are drawn this many times larger than they show, then filtered down.
constexpr float kPlainOversample = 4.0f;

struct Placed {
  float cx;  // centre, in icon pixels
  float cy;
  float angle;  // radians, clockwise on screen
};

// A card is 5 x 7, as its pictures; the fan turns both about a point below them.
constexpr float kCardAspect = static_cast<float>(content::kCardPictureWidth) /
                              static_cast<float>(content::kCardPictureHeight);

std::array<Point, 4> corners(const Placed& card, float height) {
  const float w = height * kCardAspect;
  const Affine turn = Affine::rotation(card.angle).then(Affine::translation(card.cx, card.cy));
  return {turn.apply({-w / 2, -height / 2}), turn.apply({w / 2, -height / 2}),
          turn.apply({w / 2, height / 2}), turn.apply({-w / 2, height / 2})};
}

// Premultiplied bilinear sample at (x, y) in pixel units (pixel centres at +0.5); transparent
// outside the canvas.
std::array<float, 4> sample(const Canvas& src, float x, float y) {
  const float fx = x - 0.5f;
  const float fy = y - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx));
  const int y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0);
  const float ty = fy - static_cast<float>(y0);
  std::array<float, 4> out{};
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 2; ++i) {
      const int px = x0 + i;
      const int py = y0 + j;
      if (px < 0 || py < 0 || px >= src.width() || py >= src.height()) {
        continue;
      }
      const float weight = (i == 0 ? 1.0f - tx : tx) * (j == 0 ? 1.0f - ty : ty);
      const float* p = src.at(px, py);
      for (int c = 0; c < 4; ++c) {
        out[static_cast<std::size_t>(c)] += p[c] * weight;
      }
    }
  }
  return out;
}

// Source-over of `src` placed by `toDst` (source pixels to destination pixels). Each destination
// pixel averages a grid of bilinear samples as fine as the source's pixels, so a large picture
// shrinks without shimmer.
void drawPlaced(Canvas& dst, const Canvas& src, const Affine& toDst) {
  const float det = toDst.a * toDst.d - toDst.b * toDst.c;
  const Affine back{toDst.d / det,
                    -toDst.b / det,
                    -toDst.c / det,
                    toDst.a / det,
                    (toDst.c * toDst.f - toDst.d * toDst.e) / det,
                    (toDst.b * toDst.e - toDst.a * toDst.f) / det};
  const auto sw = static_cast<float>(src.width());
  const auto sh = static_cast<float>(src.height());
  float left = 1e9f;
  float top = 1e9f;
  float right = -1e9f;
  float bottom = -1e9f;
  for (const Point p : {Point{0, 0}, Point{sw, 0}, Point{sw, sh}, Point{0, sh}}) {
    const Point q = toDst.apply(p);
    left = std::min(left, q.x);
    right = std::max(right, q.x);
    top = std::min(top, q.y);
    bottom = std::max(bottom, q.y);
  }
  const int n = std::clamp(static_cast<int>(std::ceil(1.0f / toDst.scale())), 1, 8);
  const float weight = 1.0f / static_cast<float>(n * n);
  const int x0 = std::max(0, static_cast<int>(std::floor(left)));
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int x1 = std::min(dst.width(), static_cast<int>(std::ceil(right)) + 1);
  const int y1 = std::min(dst.height(), static_cast<int>(std::ceil(bottom)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      std::array<float, 4> sum{};
      for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
          const Point at = back.apply({static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / n,
                                       static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / n});
          const std::array<float, 4> s = sample(src, at.x, at.y);
          for (std::size_t c = 0; c < 4; ++c) {
            sum[c] += s[c] * weight;
          }
        }
      }
      if (sum[3] <= 0.0f) {
        continue;
      }
      float* p = dst.at(x, y);
      const float keep = 1.0f - std::min(sum[3], 1.0f);
      for (std::size_t c = 0; c < 4; ++c) {
        p[c] = sum[c] + p[c] * keep;
      }
    }
  }
}

// Box blur of the alpha channel, three passes each way (close to a Gaussian of about `radius`).
std::vector<float> blurredAlpha(const Canvas& layer, int radius) {
  const int w = layer.width();
  const int h = layer.height();
  std::vector<float> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      alpha[static_cast<std::size_t>(y * w + x)] = layer.at(x, y)[3];
    }
  }
  if (radius <= 0) {
    return alpha;
  }
  std::vector<float> line;
  auto pass = [&](int count, int length, auto index) {
    line.resize(static_cast<std::size_t>(length));
    for (int k = 0; k < count; ++k) {
      for (int i = 0; i < length; ++i) {
        line[static_cast<std::size_t>(i)] = alpha[index(k, i)];
      }
      for (int i = 0; i < length; ++i) {
        float sum = 0.0f;
        for (int d = -radius; d <= radius; ++d) {
          const int at = i + d;
          if (at >= 0 && at < length) {
            sum += line[static_cast<std::size_t>(at)];
          }
        }
        alpha[index(k, i)] = sum / static_cast<float>(2 * radius + 1);
      }
    }
  };
  for (int round = 0; round < 3; ++round) {
    pass(h, w, [w](int row, int i) { return static_cast<std::size_t>(row * w + i); });
    pass(w, h, [w](int column, int i) { return static_cast<std::size_t>(i * w + column); });
  }
  return alpha;
}

Canvas fromPicture(const platform::Picture& picture) {
  Canvas canvas(picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* s = picture.pixel(x, y);
      float* p = canvas.at(x, y);
      const float a = static_cast<float>(s[3]) / 255.0f;
      for (int c = 0; c < 3; ++c) {
        p[c] = static_cast<float>(s[c]) / 255.0f * a;
      }
      p[3] = a;
    }
  }
  return canvas;
}

// A plain card `height` pixels high (drawn `oversample` times larger than it shows): white with
// one large spade, or the blue back, framed once it shows 24 pixels or more. Few, bold shapes,
// so that a 16 px icon still shows two cards.
Canvas plainCard(float height, float oversample, bool face) {
  const float h = height;
  const float w = h * kCardAspect;
  Canvas card(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
  const float radius = w * 0.12f;
  const float border = std::max(w * 0.025f, 1.0f);
  Path outer;
  outer.roundedRect(0, 0, w, h, radius);
  outer.fill(card, face ? kEdge : kBackCream);
  Path inner;
  inner.roundedRect(border, border, w - 2 * border, h - 2 * border, radius - border);
  if (face) {
    inner.fill(card, kPaper);
    content::drawSuit(card, content::Suit::Spades, w / 2, h / 2, w * 0.66f,
                      content::suitInk(content::Suit::Spades));
  } else {
    inner.fill(card, kBackCream);
    const float margin = w * 0.11f;
    Path field;
    field.roundedRect(margin, margin, w - 2 * margin, h - 2 * margin, radius * 0.6f);
    field.fill(card, kBackBlue);
    if (h < 24.0f * oversample) {
      return card;
    }
    const float line = std::max(w * 0.035f, 1.0f);
    Path frame;
    frame
        .roundedRect(margin * 1.9f, margin * 1.9f, w - 3.8f * margin, h - 3.8f * margin,
                     radius * 0.4f)
        .roundedRect(margin * 1.9f + line, margin * 1.9f + line, w - 3.8f * margin - 2 * line,
                     h - 3.8f * margin - 2 * line, std::max(radius * 0.4f - line, 0.0f))
        .hole();
    frame.fill(card, content::withAlpha(kBackCream, 0.8f));
  }
  return card;
}

// The felt tile: lighter towards the upper middle, darker at the rim, as the table's lamp and
// vignette light it.
void drawTile(Canvas& icon, float inset, float radius) {
  const float s = static_cast<float>(icon.width());
  Path tile;
  tile.roundedRect(inset, inset, s - 2 * inset, s - 2 * inset, radius);
  tile.fill(icon, [s](float x, float y) {
    const float d = content::lengthOf(x / s - 0.5f, y / s - 0.42f) / 0.72f;
    return content::shade(kFelt, 1.3f - 0.55f * std::clamp(d, 0.0f, 1.0f));
  });
  if (s >= 32 && radius > 0.0f) {
    const float rim = s * 0.016f;
    Path ring;
    ring.roundedRect(inset, inset, s - 2 * inset, s - 2 * inset, radius)
        .roundedRect(inset + rim, inset + rim, s - 2 * (inset + rim), s - 2 * (inset + rim),
                     radius - rim)
        .hole();
    ring.fill(icon, content::withAlpha(content::shade(kFelt, 0.45f), 0.5f));
  }
}

}  // namespace

platform::Picture drawIcon(int size, IconStyle style) {
  size = std::clamp(size, kMinIconSize, kMaxIconSize);
  const auto s = static_cast<float>(size);
  Canvas icon(size, size);
  const float inset = style.fullBleed ? 0.0f : std::max(s * 0.03f, 0.5f);
  drawTile(icon, inset, style.fullBleed ? 0.0f : s * 0.19f);

  // The fan in units of one card height: the back turned left, the ace turned right over it,
  // both about a point below the pair.
  const float reach = 1.1f;
  auto fanned = [reach](float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return Placed{reach * std::sin(a), -reach * std::cos(a), a};
  };
  std::array<Placed, 2> cards{fanned(-14.0f), fanned(12.0f)};

  // Fit the pair: inside the tile with a margin, or (full bleed) inside the circle a launcher
  // always keeps (radius 40 % of the side).
  float left = 1e9f;
  float top = 1e9f;
  float right = -1e9f;
  float bottom = -1e9f;
  for (const Placed& card : cards) {
    for (const Point p : corners(card, 1.0f)) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
  }
  const float midX = (left + right) / 2;
  const float midY = (top + bottom) / 2;
  float height = 0.0f;
  if (style.fullBleed) {
    float far = 0.0f;
    for (const Placed& card : cards) {
      for (const Point p : corners(card, 1.0f)) {
        far = std::max(far, content::lengthOf(p.x - midX, p.y - midY));
      }
    }
    height = s * 0.4f / far;
  } else {
    const float room = s - 2 * inset - 2 * s * 0.075f;
    height = room / std::max(right - left, bottom - top);
  }
  for (Placed& card : cards) {
    card.cx = s / 2 + (card.cx - midX) * height;
    card.cy = s / 2 + (card.cy - midY) * height;
  }

  const bool gameCards = size >= kGameCardsFrom;
  const std::array<Canvas, 2> pictures{
      gameCards ? fromPicture(content::buildCardBack())
                : plainCard(height * kPlainOversample, kPlainOversample, false),
      gameCards ? content::drawCardFace(kAceOfSpades)
                : plainCard(height * kPlainOversample, kPlainOversample, true)};

  const int blur = static_cast<int>(std::lround(s * 0.012f));
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Canvas& picture = pictures[i];
    const float scale = height / static_cast<float>(picture.height());
    const Affine place = Affine::translation(-static_cast<float>(picture.width()) / 2,
                                             -static_cast<float>(picture.height()) / 2)
                             .then(Affine::scaling(scale, scale))
                             .then(Affine::rotation(cards[i].angle))
                             .then(Affine::translation(cards[i].cx, cards[i].cy));
    // The card's soft shadow on what lies under it, a little down and to the right.
    Canvas shadow(size, size);
    drawPlaced(
        shadow, picture,
        place.then(Affine::translation(std::max(s * 0.012f, 0.4f), std::max(s * 0.022f, 0.6f))));
    const std::vector<float> alpha = blurredAlpha(shadow, blur);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        icon.blend(x, y, {0.0f, 0.05f, 0.02f, 0.5f}, alpha[static_cast<std::size_t>(y * size + x)]);
      }
    }
    drawPlaced(icon, picture, place);
  }
  return icon.toPicture("icon");
}

}  // namespace icon
