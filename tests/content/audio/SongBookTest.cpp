// The song book: each song a clip without samples whose stream makes it as it plays, the same
// through a mixer asking for blocks of any size as rendered whole, and songs as silence of their
// length without a note synthesised.

#include <gtest/gtest.h>

#include "content/audio/Arranger.h"
#include "content/audio/SongBook.h"
#include "content/audio/Songs.h"
#include "platform/audio/AudioMixer.h"

namespace {

using content::SongBook;
using content::SongPlan;

// The game's songs cut to their first two bars, so that each renders in a moment; their length is
// where each then ends by itself.
std::vector<SongPlan> shortPlans() {
  std::vector<SongPlan> plans = content::songPlans();
  for (SongPlan& plan : plans) {
    plan.sections.resize(2);
    for (content::Section& section : plan.sections) section.bars.resize(1);
    plan.frames = 0;
  }
  return plans;
}

TEST(SongBook, EverySongPlaysThroughAMixerAsItsWholeRender) {
  const std::vector<SongPlan> plans = shortPlans();
  ASSERT_EQ(plans.size(), 6u);
  const SongBook book(plans);
  for (std::size_t i = 0; i < plans.size(); ++i) {
    const std::vector<float> expected = content::renderSongSamples(plans[i]);
    const platform::AudioClipRef clip = book.song(i);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, plans[i].name);
    EXPECT_TRUE(clip->samples.empty());
    ASSERT_EQ(clip->frames(), expected.size() / 2);
    // The mixer asks for uneven blocks, as a sound device may; the song's last block is cut short.
    platform::AudioMixer mixer;
    platform::AudioSource source(mixer, "music");
    source.setClip(clip);
    source.play();
    std::vector<float> heard;
    for (std::size_t block = 700; heard.size() < expected.size() + 2000; block += 311) {
      std::vector<float> out(2 * block);
      mixer.render(std::span<float>(out));
      heard.insert(heard.end(), out.begin(), out.end());
    }
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), heard.begin())) << plans[i].name;
    EXPECT_TRUE(std::all_of(heard.begin() + static_cast<std::ptrdiff_t>(expected.size()),
                            heard.end(), [](float s) { return s == 0.0f; }));
  }
}

// For a mixer nobody hears: each song is silence as long as its plan says.
TEST(SongBook, ASongAsSilenceHasItsLengthAndNoSamples) {
  const SongBook book;
  for (std::size_t i = 0; i < book.count(); ++i) {
    const platform::AudioClipRef silence = book.silence(i);
    ASSERT_NE(silence, nullptr);
    EXPECT_EQ(silence->name, book.name(i));
    EXPECT_TRUE(silence->samples.empty());
    EXPECT_FALSE(silence->stream);
    EXPECT_EQ(silence->channels, content::kSongChannels);
    EXPECT_EQ(silence->sampleRate, content::kSongRate);
    EXPECT_EQ(silence->frames(), content::songPlans()[i].frames);
    EXPECT_EQ(book.song(i)->frames(), silence->frames());
    EXPECT_GT(silence->length(), 30.0);
  }
}

TEST(SongBook, PastTheLastSongThereIsNothing) {
  const SongBook book(shortPlans());
  EXPECT_EQ(book.song(6), nullptr);
  EXPECT_EQ(book.silence(6), nullptr);
  EXPECT_TRUE(book.name(6).empty());
}

}  // namespace
