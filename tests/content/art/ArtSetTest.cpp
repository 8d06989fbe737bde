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
  for (const auto* p : art.others()) {
    all.push_back(p);
  }
  return all;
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

}  // namespace
}  // namespace content
