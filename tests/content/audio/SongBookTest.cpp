// The song book: each song the same whichever way it was rendered, the next one under way as soon
// as a song is taken, only the song taken and the next one held, and songs as silence of their
// length without a render.

#include <gtest/gtest.h>

#include "content/audio/Arranger.h"
#include "content/audio/SongBook.h"
#include "content/audio/Songs.h"

namespace {

using content::SongBook;
using content::SongPlan;

// The game's songs cut to their first two bars, so that each renders in a moment.
std::vector<SongPlan> shortPlans() {
  std::vector<SongPlan> plans = content::songPlans();
  for (SongPlan& plan : plans) {
    plan.sections.resize(2);
    for (content::Section& section : plan.sections) section.bars.resize(1);
  }
  return plans;
}

TEST(SongBook, EverySongIsItsRenderWhicheverWayItWasMade) {
  const std::vector<SongPlan> plans = shortPlans();
  ASSERT_EQ(plans.size(), 3u);
  SongBook onDemand(plans);
  SongBook allAhead(plans);
  SongBook inTurn(plans);
  for (std::size_t i = 0; i < plans.size(); ++i) allAhead.prepare(i);
  for (std::size_t i = 0; i < plans.size(); ++i) {
    const platform::AudioClip expected = content::renderSong(plans[i]);
    // In turn, every song after the first was rendered ahead while the one before it was taken.
    for (const auto& clip : {onDemand.song(i), allAhead.song(i), inTurn.song(i)}) {
      ASSERT_NE(clip, nullptr);
      EXPECT_EQ(clip->name, expected.name);
      EXPECT_TRUE(clip->samples == expected.samples) << expected.name;
    }
  }
}

TEST(SongBook, TakingASongPreparesTheNextAndLetsGoOfTheRest) {
  SongBook book(shortPlans());
  EXPECT_FALSE(book.isPrepared(0));
  const platform::AudioClipRef first = book.song(0);
  EXPECT_TRUE(book.isHeld(0));
  EXPECT_TRUE(book.isPrepared(1));
  EXPECT_FALSE(book.isPrepared(2));

  book.song(1);
  EXPECT_FALSE(book.isHeld(0));
  EXPECT_TRUE(book.isPrepared(2));
  // The one let go still plays for whoever holds it.
  EXPECT_EQ(first->name, book.name(0));

  // After the last comes the first again.
  book.song(2);
  EXPECT_FALSE(book.isHeld(1));
  EXPECT_TRUE(book.isPrepared(0));
}

// For a mixer nobody hears: each song is silence as long as its plan says, and nothing is rendered.
TEST(SongBook, ASongAsSilenceHasItsLengthAndNoSamples) {
  SongBook book;
  for (std::size_t i = 0; i < book.count(); ++i) {
    const platform::AudioClipRef silence = book.silence(i);
    ASSERT_NE(silence, nullptr);
    EXPECT_EQ(silence->name, book.name(i));
    EXPECT_TRUE(silence->samples.empty());
    EXPECT_EQ(silence->channels, content::kSongChannels);
    EXPECT_EQ(silence->sampleRate, content::kSongRate);
    EXPECT_EQ(silence->frames(), content::songPlans()[i].frames);
    EXPECT_GT(silence->length(), 30.0);
  }
  for (std::size_t i = 0; i < book.count(); ++i) EXPECT_FALSE(book.isPrepared(i)) << i;
}

TEST(SongBook, PastTheLastSongThereIsNothing) {
  SongBook book(shortPlans());
  book.prepare(3);
  EXPECT_FALSE(book.isPrepared(3));
  EXPECT_EQ(book.song(3), nullptr);
  EXPECT_EQ(book.silence(3), nullptr);
  EXPECT_TRUE(book.name(3).empty());
  EXPECT_FALSE(book.isPrepared(0));
}

}  // namespace
