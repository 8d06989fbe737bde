/*
 * Compares two draw lists and collects the pixel rectangles where they may differ. find() hashes
 * the old quads into a sorted table, pairs new quads with equal unused old ones, then keeps the
 * longest set of pairs still in rising paint order. Old quads without a partner and new quads not
 * kept add their clipped destinations to the result. The working arrays are members refilled
 * during the call, so one DirtyRegion cannot serve two calls at once.
 */
#include "platform/render/DirtyRegion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

std::uint64_t mix(std::uint64_t hash, std::uint64_t value) {
  hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
  return hash * 0xFF51AFD7ED558CCDull;
}

// The float's bits (the browser build's library has no std::bit_cast).
std::uint64_t mixFloat(std::uint64_t hash, float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return mix(hash, std::uint64_t{bits});
}

// The key only narrows the search and same() decides, so a collision costs time, not correctness.
// It hashes bits, so 0.0 and -0.0 can give different keys though they compare equal; such a quad
// is merely painted again.
std::uint64_t keyOf(const DrawQuad& quad, std::uint32_t version) {
  std::uint64_t hash =
      mix(0, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(quad.picture)));
  hash = mix(hash, std::uint64_t{version});
  for (const RectF& r : {quad.source, quad.dest}) {
    hash = mixFloat(mixFloat(mixFloat(mixFloat(hash, r.x), r.y), r.w), r.h);
  }
  return mixFloat(mixFloat(mixFloat(mixFloat(hash, quad.color.r), quad.color.g), quad.color.b),
                  quad.color.a);
}

bool same(const DrawQuad& p, const DrawQuad& q) {
  return p.picture == q.picture && p.source == q.source && p.dest == q.dest && p.color == q.color;
}

std::uint32_t versionOf(const DrawQuad& quad) {
  return quad.picture != nullptr ? quad.picture->version : 0;
}

}  // namespace

PixelRect touchedPixels(const RectF& dest, int width, int height) {
  // The negated comparisons refuse a NaN size as well as a zero or negative one.
  if (!(dest.w > 0.0f) || !(dest.h > 0.0f) || !std::isfinite(dest.x) || !std::isfinite(dest.y) ||
      !std::isfinite(dest.w) || !std::isfinite(dest.h)) {
    return {};
  }
  // Clipping comes before the casts, as converting a float outside int's range is undefined. An x
  // of 10.4 with width 5.2 ends at 15.6 and covers columns 10 to 15, a width of 6.
  const float left = std::max(dest.x, 0.0f);
  const float top = std::max(dest.y, 0.0f);
  const float right = std::min(dest.x + dest.w, static_cast<float>(width));
  const float bottom = std::min(dest.y + dest.h, static_cast<float>(height));
  if (!(left < right) || !(top < bottom)) {
    return {};
  }
  const int x0 = static_cast<int>(std::floor(left));
  const int y0 = static_cast<int>(std::floor(top));
  return {x0, y0, static_cast<int>(std::ceil(right)) - x0,
          static_cast<int>(std::ceil(bottom)) - y0};
}

bool DirtyRegion::find(const ShownFrame& shown, const DrawList& list,
                       std::vector<PixelRect>& changed) {
  changed.clear();
  const DrawList& last = shown.list();
  if (!shown.any() || last.width != list.width || last.height != list.height ||
      last.clear != list.clear) {
    return false;
  }
  const std::size_t oldCount = last.quads.size();
  const std::size_t newCount = list.quads.size();
  before.resize(oldCount);
  for (std::size_t i = 0; i < oldCount; ++i) {
    before[i] = {keyOf(last.quads[i], shown.version(i)), static_cast<std::uint32_t>(i)};
  }
  std::sort(before.begin(), before.end());
  used.assign(oldCount, 0);

  // Each new quad repeats the earliest old one equal to it that no earlier new quad repeats.
  matched.assign(newCount, -1);
  for (std::size_t j = 0; j < newCount; ++j) {
    const DrawQuad& quad = list.quads[j];
    const std::uint32_t version = versionOf(quad);
    const std::uint64_t key = keyOf(quad, version);
    // Index 0 starts the scan at the earliest old quad with this key. Of two identical new quads,
    // the second needs a second old copy to match.
    for (auto it = std::lower_bound(before.begin(), before.end(), Keyed{key, 0});
         it != before.end() && it->key == key; ++it) {
      if (used[it->index] == 0 && same(last.quads[it->index], quad) &&
          shown.version(it->index) == version) {
        used[it->index] = 1;
        matched[j] = static_cast<std::int32_t>(it->index);
        break;
      }
    }
  }

  // The repeated quads keep their pixels when they keep their paint order: the longest run of them
  // whose old order rises is kept, and the others are painted again.
  tails.clear();
  // tails[k] is the new quad ending a rising run of k + 1 pairs at the lowest old index; links[j]
  // is the quad before j in its run. With matched {2, 0, 1}, tails goes {0}, {1}, {1, 2}, so quads
  // 1 and 2 are kept and 0 is repainted.
  links.assign(newCount, -1);
  for (std::size_t j = 0; j < newCount; ++j) {
    if (matched[j] < 0) {
      continue;
    }
    const auto at =
        std::lower_bound(tails.begin(), tails.end(), matched[j],
                         [&](std::int32_t t, std::int32_t old) { return matched[t] < old; });
    if (at != tails.begin()) {
      links[j] = *(at - 1);
    }
    if (at == tails.end()) {
      tails.push_back(static_cast<std::int32_t>(j));
    } else {
      *at = static_cast<std::int32_t>(j);
    }
  }
  kept.assign(newCount, 0);
  for (std::int32_t j = tails.empty() ? -1 : tails.back(); j >= 0; j = links[j]) {
    kept[j] = 1;
  }

  const auto add = [&](const RectF& dest) {
    const PixelRect rect = touchedPixels(dest, list.width, list.height);
    // A quad changed in place marks the same pixels before and now.
    if (!rect.empty() && std::find(changed.begin(), changed.end(), rect) == changed.end()) {
      changed.push_back(rect);
    }
  };
  for (std::size_t i = 0; i < oldCount; ++i) {
    if (used[i] == 0) {
      add(last.quads[i].dest);
    }
  }
  for (std::size_t j = 0; j < newCount; ++j) {
    // A paired quad that lost its order is marked only here; its old copy has the same
    // destination, so the loop above skips it.
    if (kept[j] == 0) {
      add(list.quads[j].dest);
    }
  }
  return true;
}

}  // namespace platform
