#include <cstdint>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/art/ArtSet.h"

namespace content {
namespace {

std::vector<const platform::Picture*> everyPicture(const ArtSet& art) {
  std::vector<const platform::Picture*> all;
  for (const auto& p : art.cardFaces) {
    all.push_back(&p);
  }
  all.push_back(&art.cardBack);
  for (const auto& p : art.portraits) {
    all.push_back(&p);
  }
  all.push_back(&art.playerBadge);
  for (const auto* p : art.others()) {
    all.push_back(p);
  }
  return all;
}

// FNV-1a over every picture's name, size and pixels, in build order.
std::uint64_t fingerprint(const ArtSet& art) {
  std::uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](std::uint8_t byte) {
    hash ^= byte;
    hash *= 1099511628211ull;
  };
  for (const platform::Picture* p : everyPicture(art)) {
    for (char c : p->name) {
      add(static_cast<std::uint8_t>(c));
    }
    for (int v : {p->width, p->height}) {
      for (int shift = 0; shift < 32; shift += 8) {
        add(static_cast<std::uint8_t>(static_cast<unsigned>(v) >> shift));
      }
    }
    for (std::uint8_t byte : p->rgba) {
      add(byte);
    }
  }
  return hash;
}

// Two builds, threads and all, give the same pixels.
TEST(ArtSetTest, BuildIsDeterministic) {
  ArtSet first = buildArt();
  ArtSet second = buildArt();
  std::vector<const platform::Picture*> a = everyPicture(first);
  std::vector<const platform::Picture*> b = everyPicture(second);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i]->name, b[i]->name);
    EXPECT_EQ(a[i]->rgba, b[i]->rgba) << a[i]->name;
  }
}

// Pins the pixels: a change in how the art is built (threads, scratch, shared layers) must not
// change a single one. A deliberate change of a picture updates this value.
TEST(ArtSetTest, PixelsAreThoseTheGameShipsWith) {
  EXPECT_EQ(fingerprint(buildArt()), 0x1689cbcb0e34be2bull);
}

// Every picture is there, under its own name, with pixels a renderer can upload.
TEST(ArtSetTest, EveryPictureIsNamedAndFilled) {
  ArtSet art = buildArt();
  EXPECT_EQ(art.cardFaces.size(), 52u);
  EXPECT_EQ(art.portraits.size(), 10u);
  EXPECT_EQ(art.cardBack.name, "back");
  EXPECT_EQ(art.cardBack.width, art.cardFaces[0].width);
  EXPECT_EQ(art.cardBack.height, art.cardFaces[0].height);
  EXPECT_NE(art.cardBack.rgba, art.cardFaces[0].rgba);
  std::set<std::string> names;
  for (const platform::Picture* p : everyPicture(art)) {
    EXPECT_TRUE(names.insert(p->name).second) << p->name;
    EXPECT_GT(p->width, 0) << p->name;
    EXPECT_EQ(p->rgba.size(), static_cast<std::size_t>(p->width * p->height * 4)) << p->name;
    EXPECT_GT(p->version, 0u) << p->name;
  }
}

// Built in two parts, the later pictures drawn some on demand (out of order) and the rest one by
// one: the same pictures as one build, and each waiting one already has its name and size.
TEST(ArtSetTest, PicturesDrawnLaterAreTheSame) {
  ArtSet art;
  ArtInWaiting later;
  buildArtFirst(art, later);
  ASSERT_EQ(later.count(), art.cardFaces.size() + art.portraits.size());
  const platform::Picture& face = art.cardFaces[37];
  EXPECT_EQ(face.name, "face37");
  EXPECT_EQ(face.version, 0u);
  const auto size = static_cast<std::size_t>(face.width * face.height * 4);
  EXPECT_EQ(face.rgba.size(), size);
  for (const platform::Picture* p : {&art.cardFaces[37], &art.portraits[9], &art.cardFaces[0]}) {
    later.ensure(p);
    EXPECT_GT(p->version, 0u) << p->name;
  }
  later.ensure(&art.cardBack);  // drawn already: nothing waits for it
  EXPECT_EQ(later.count(), art.cardFaces.size() + art.portraits.size() - 3);
  EXPECT_EQ(face.rgba.size(), size);
  while (later.drawNext()) {
  }
  EXPECT_TRUE(later.empty());
  EXPECT_EQ(fingerprint(art), fingerprint(buildArt()));
}

}  // namespace
}  // namespace content
