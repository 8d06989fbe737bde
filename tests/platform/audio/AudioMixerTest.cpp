/*
 * Checks how the mixer turns requests made through AudioSource objects into voices, a stereo mix
 * and a record of those requests. Time stands still until a test moves it: `advance` takes
 * seconds, `render` fills a buffer, and both push the same clock and playback positions, so a test
 * can mix them to reach an exact sample. Clips of one constant level make a rendered value equal
 * to the sum of level times gain over the sounding voices. A voice count, a source's `isPlaying`
 * and the record are checked separately, since one can change without the others.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// One step is 735 mixer frames at 44100 a second, so 30 steps cover exactly the 22050 frames of a
// half-second clip.
constexpr double frameStep = 1.0 / 60;
// Clips hold 16-bit samples: a level is kept to within one step.
constexpr float kStep = 1.0f / 32767.0f;

// For a stereo clip the levels must be given left, right, left, right, as the samples are
// interleaved.
std::vector<std::int16_t> samplesAt(std::initializer_list<float> levels) {
  std::vector<std::int16_t> samples;
  for (float level : levels) samples.push_back(sampleFromFloat(level));
  return samples;
}

// A clip whose every sample is `level`: the mix then shows each voice's gain directly.
AudioClipRef flatClip(const std::string& name, double seconds, float level, int rate = 44100) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = rate;
  // The cast drops any part of a sample: 0.5 s gives 22050 samples at 44100 and 11025 at 22050.
  clip->samples.assign(static_cast<std::size_t>(seconds * rate), sampleFromFloat(level));
  return clip;
}

// Each frame takes two floats, so frame i has its left side at 2 * i and its right at 2 * i + 1.
// Every call also moves the mixer's clock on, even inside an expectation.
std::vector<float> renderFrames(AudioMixer& mixer, std::size_t frames) {
  std::vector<float> out(frames * 2);
  mixer.render(std::span<float>(out));
  return out;
}

TEST(AudioMixerTest, APlayedClipPlaysUntilItsLengthHasPassed) {
  AudioMixer mixer;
  AudioSource source(mixer, "GameManager");
  source.setClip(flatClip("deal", 0.5, 0.1f));
  source.play();
  // The limit of 1000 makes a voice that never ends fail the count below instead of hanging the
  // test.
  int frames = 0;
  while (source.isPlaying() && frames < 1000) {
    mixer.advance(frameStep);
    ++frames;
  }
  EXPECT_EQ(frames, 30);  // 0.5 s at 60 frames a second

  // Rendering moves time on just the same, to the exact sample.
  source.play();
  // The clip has 22050 samples: after 22049 one is still to be heard, and a single further frame
  // ends the voice and removes it from the mixer.
  renderFrames(mixer, 22049);
  EXPECT_TRUE(source.isPlaying());
  renderFrames(mixer, 1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

// A clip with a length and no samples (a song made for nobody) lasts as long as one with them,
// rendered or advanced, is silence over what else plays, and is recorded as any clip is.
TEST(AudioMixerTest, AClipOfSilenceLastsItsLengthAndAddsNothing) {
  AudioMixer mixer;
  AudioSource music(mixer, "musicAudio");
  auto silent = std::make_shared<AudioClip>();
  silent->name = "songWaltz";
  silent->channels = 2;
  // With no samples the length comes from this count: 22050 / 44100 is 0.5 s.
  silent->silentFrames = 22050;
  EXPECT_DOUBLE_EQ(silent->length(), 0.5);
  music.setClip(silent);
  music.play();
  music.playOneShot(flatClip("card", 0.1, 0.5f));
  for (const float sample : renderFrames(mixer, 100)) ASSERT_NEAR(sample, 0.5f, kStep);
  // With the 100 frames above this makes 22049, one short of the clip's end.
  renderFrames(mixer, 22049 - 100);
  EXPECT_TRUE(music.isPlaying());
  renderFrames(mixer, 1);
  EXPECT_FALSE(music.isPlaying());

  music.play();
  mixer.advance(0.49);
  EXPECT_TRUE(music.isPlaying());
  mixer.advance(0.01);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(mixer.requests().back().clip, "songWaltz");
}

TEST(AudioMixerTest, PlayRestartsTheClipFromItsStart) {
  AudioMixer mixer;
  AudioSource source(mixer);
  source.setClip(flatClip("song", 1.0, 0.1f));
  source.play();
  mixer.advance(0.75);
  source.play();
  // The two steps add up to 1.5 s, past the 1 s clip, so it still plays only because the second
  // play went back to the start. That play also replaced the first voice, as the count of one
  // shows.
  mixer.advance(0.75);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(mixer.voiceCount(), 1u);
  mixer.advance(0.25);
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioMixerTest, ALoopingClipKeepsPlayingUntilTheLoopIsCleared) {
  AudioMixer mixer;
  AudioSource source(mixer);
  source.setClip(flatClip("loop", 0.2, 0.5f));
  source.setLoop(true);
  source.play();
  // Ten passes of 0.2 s and 0.05 s of the eleventh.
  mixer.advance(2.05);
  EXPECT_TRUE(source.isPlaying());
  for (const float sample : renderFrames(mixer, 44100)) {  // across five wraps
    ASSERT_NEAR(sample, 0.5f, kStep);
  }
  // Clearing the loop lets the pass under way run to its end. The 44100 frames rendered are five
  // whole passes, so 0.15 s is left and 0.2 s is enough.
  source.setLoop(false);
  mixer.advance(0.2);
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioMixerTest, AOneShotPlaysOverWhatPlaysAndBothAreHeard) {
  AudioMixer mixer;
  AudioSource source(mixer);
  source.setClip(flatClip("song", 1.0, 0.25f));
  source.play();
  source.playOneShot(flatClip("knock", 0.1, 0.5f));
  EXPECT_EQ(mixer.voiceCount(), 2u);

  const auto both = renderFrames(mixer, 100);
  EXPECT_NEAR(both.front(), 0.75f, kStep);
  EXPECT_NEAR(both.back(), 0.75f, kStep);
  // The knock has 4410 frames; 100 were rendered and 4410 more pass here, so only the song
  // remains.
  mixer.advance(0.1);
  const auto songOnly = renderFrames(mixer, 100);
  EXPECT_NEAR(songOnly.front(), 0.25f, kStep);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST(AudioMixerTest, OneShotsAloneDoNotCountAsPlaying) {
  AudioMixer mixer;
  AudioSource source(mixer);
  // Each call builds a clip object of its own, so the two are not levelled as starts of one clip
  // and their gains simply add up to 0.1.
  source.playOneShot(flatClip("card", 0.1, 0.5f), 0.1f);
  source.playOneShot(flatClip("card", 0.1, 0.5f), 0.1f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(mixer.voiceCount(), 2u);
  EXPECT_NEAR(renderFrames(mixer, 1)[0], 2 * 0.5f * 0.1f, kStep);
}

// A sound with the shape of a card's: a tone that dies away.
AudioClipRef clickClip() {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "card";
  for (int i = 0; i < 4410; ++i) {
    const double t = static_cast<double>(i) / 44100.0;
    clip->samples.push_back(sampleFromFloat(
        static_cast<float>(0.7 * std::exp(-40.0 * t) * std::sin(2 * 3.14159265 * 900.0 * t))));
  }
  return clip;
}

float peakOf(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

// The starts all come before any time passes, so they share one instant; a new mixer for each call
// keeps earlier sounds out of the peak. Levelling must not reduce the record, which still has one
// request for each start.
float peakOfStarts(int starts, float scale) {
  AudioMixer mixer;
  AudioSource source(mixer);
  const AudioClipRef card = clickClip();
  for (int i = 0; i < starts; ++i) source.playOneShot(card, scale);
  EXPECT_EQ(mixer.requests().size(), static_cast<std::size_t>(starts));
  return peakOf(renderFrames(mixer, 4410));
}

// Ten cards laid out in one frame peak within 6 dB of one; two are still louder than one.
TEST(AudioMixerTest, SimultaneousStartsOfOneClipAreLevelled) {
  const float one = peakOfStarts(1, 0.1f);
  EXPECT_GT(one, 0.05f);
  // Without levelling ten starts would peak at ten times one; twice the amplitude is the 6 dB
  // allowed.
  EXPECT_LE(peakOfStarts(10, 0.1f), 2.0f * one);
  EXPECT_GT(peakOfStarts(10, 0.1f), 1.5f * one);
  EXPECT_NEAR(peakOfStarts(2, 0.1f), std::sqrt(2.0f) * one, 1e-3f);
}

// Starts a moment apart, of other clips or on other sources, each play in full.
TEST(AudioMixerTest, OnlyStartsInTheSameInstantAreLevelled) {
  AudioMixer mixer;
  AudioSource source(mixer), other(mixer);
  const AudioClipRef card = clickClip();
  source.playOneShot(card);
  other.playOneShot(card);
  // Same name and samples as `card` but a separate object, which counts as another clip.
  source.playOneShot(clickClip());
  EXPECT_EQ(mixer.voiceCount(), 3u);
  // One sample's time is enough to make the next start a new instant.
  mixer.advance(1.0 / 44100.0);
  source.playOneShot(card);
  EXPECT_EQ(mixer.voiceCount(), 4u);
  // Three of the four voices belong to `source`; the one on `other` must survive.
  source.stop();
  EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST(AudioMixerTest, StopSilencesTheClipAndEveryOneShot) {
  AudioMixer mixer;
  AudioSource source(mixer);
  source.setClip(flatClip("song", 1.0, 0.25f));
  source.play();
  source.playOneShot(flatClip("knock", 1.0, 0.5f));
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(mixer.voiceCount(), 0u);
  for (const float sample : renderFrames(mixer, 100)) {
    ASSERT_EQ(sample, 0.0f);
  }
}

TEST(AudioMixerTest, VolumeScalesTheAmplitudeAtOnce) {
  AudioMixer mixer;
  AudioSource music(mixer, "MusicManager");
  music.setClip(flatClip("song", 1.0, 0.5f));
  music.setVolume(0.3f);
  music.play();
  EXPECT_NEAR(renderFrames(mixer, 1)[0], 0.15f, kStep);
  music.setVolume(0.1f);  // a fade changes what already plays
  EXPECT_NEAR(renderFrames(mixer, 1)[1], 0.05f, kStep);
  music.setVolume(-0.02f);  // a fade's last step may overshoot: silence
  EXPECT_EQ(music.volume(), 0.0f);
  EXPECT_EQ(renderFrames(mixer, 1)[0], 0.0f);
  music.setVolume(3.0f);
  EXPECT_EQ(music.volume(), 1.0f);

  AudioSource effects(mixer, "GameManager");
  // The music now has full volume and would add its 0.5 to the effect measured next.
  music.stop();
  effects.playOneShot(flatClip("card", 1.0, 0.5f), 0.1f);
  EXPECT_NEAR(renderFrames(mixer, 1)[0], 0.05f, kStep);
}

TEST(AudioMixerTest, TheMixIsClampedAndConvertsToInt16) {
  AudioMixer mixer;
  AudioSource up(mixer), down(mixer);
  up.playOneShot(flatClip("up", 1.0, 0.8f));
  up.playOneShot(flatClip("up", 1.0, 0.8f));
  // 0.8 + 0.8 is 1.6, held to full scale.
  EXPECT_EQ(renderFrames(mixer, 1)[0], 1.0f);
  std::vector<std::int16_t> pcm(4);
  mixer.render(std::span<std::int16_t>(pcm));
  EXPECT_EQ(pcm, (std::vector<std::int16_t>{32767, 32767, 32767, 32767}));

  up.stop();
  down.playOneShot(flatClip("down", 1.0, -0.25f));
  mixer.render(std::span<std::int16_t>(pcm));
  EXPECT_EQ(pcm[0], -8192);  // -0.25 * 32767, rounded
}

TEST(AudioMixerTest, StereoKeepsItsSidesMonoPlaysOnBoth) {
  AudioMixer mixer;
  AudioSource source(mixer);
  auto stereo = std::make_shared<AudioClip>();
  stereo->name = "stereo";
  stereo->channels = 2;
  stereo->samples = samplesAt({0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f});
  source.playOneShot(stereo);
  source.playOneShot(flatClip("mono", 1.0, 0.25f));
  const auto out = renderFrames(mixer, 2);
  // Left is 0.5 + 0.25, right is -0.5 + 0.25.
  EXPECT_NEAR(out[0], 0.75f, kStep);
  EXPECT_NEAR(out[1], -0.25f, kStep);
}

TEST(AudioMixerTest, OtherSampleRatesAreResampledLinearly) {
  AudioMixer mixer;
  AudioSource source(mixer);
  auto ramp = std::make_shared<AudioClip>();
  ramp->name = "ramp";
  ramp->sampleRate = 22050;
  ramp->samples = samplesAt({0.0f, 1.0f});
  source.setClip(ramp);
  source.play();
  const auto out = renderFrames(mixer, 5);
  // Each clip sample spans two mixer frames, so the positions read are 0, 0.5, 1 and 1.5. The last
  // has no following sample to blend with and holds 1.0; the fifth frame lies past the end.
  const float expected[] = {0.0f, 0.5f, 1.0f, 1.0f, 0.0f};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(out[2 * i], expected[i], kStep) << i;
  EXPECT_FALSE(source.isPlaying());

  // Its length in time is kept: 0.5 s of a 22050 Hz clip lasts 0.5 s.
  source.setClip(flatClip("slow", 0.5, 0.1f, 22050));
  source.play();
  // Played sample for sample, the clip's 11025 samples would be over after 0.25 s.
  mixer.advance(0.49);
  EXPECT_TRUE(source.isPlaying());
  mixer.advance(0.01);
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioMixerTest, EveryRequestIsRecorded) {
  AudioMixer mixer;
  AudioSource effects(mixer, "GameManager");
  AudioSource music(mixer, "MusicManager");
  music.setVolume(0.3f);
  music.setClip(flatClip("song2", 2.0, 0.1f));
  music.play();
  mixer.advance(0.5);
  effects.playOneShot(flatClip("cardSound", 0.1, 0.1f), 0.1f);
  music.stop();

  const auto& record = mixer.requests();
  ASSERT_EQ(record.size(), 3u);
  EXPECT_EQ(record[0].kind, AudioRequestKind::Play);
  EXPECT_EQ(record[0].clip, "song2");
  EXPECT_EQ(record[0].source, "MusicManager");
  EXPECT_EQ(record[0].sourceId, music.id());
  EXPECT_FLOAT_EQ(record[0].volume, 0.3f);
  EXPECT_DOUBLE_EQ(record[0].time, 0.0);
  EXPECT_EQ(record[1].kind, AudioRequestKind::OneShot);
  EXPECT_EQ(record[1].clip, "cardSound");
  EXPECT_EQ(record[1].source, "GameManager");
  EXPECT_EQ(record[1].sourceId, effects.id());
  // For a one-shot `volume` is the scale passed to the call, with the source's own volume beside
  // it in `sourceVolume`; for the Play above it is the source's 0.3.
  EXPECT_FLOAT_EQ(record[1].volume, 0.1f);
  EXPECT_FLOAT_EQ(record[1].sourceVolume, 1.0f);
  EXPECT_DOUBLE_EQ(record[1].time, 0.5);
  EXPECT_EQ(record[2].kind, AudioRequestKind::Stop);
  EXPECT_EQ(record[2].clip, "song2");
  EXPECT_NE(effects.id(), music.id());

  mixer.clearRequests();
  EXPECT_TRUE(mixer.requests().empty());
}

// A game played for hours keeps no more requests than one played for minutes.
TEST(AudioMixerTest, TheRecordKeepsTheLatestRequests) {
  AudioMixer mixer;
  AudioSource effects(mixer, "GameManager");
  const AudioClipRef card = flatClip("card", 0.1, 0.1f);
  const std::size_t made = 3 * AudioMixer::kRequestsKept + 5;
  // Each request is told by its volume scale.
  for (std::size_t i = 0; i < made; ++i) effects.playOneShot(card, static_cast<float>(i));

  const auto& record = mixer.requests();
  ASSERT_EQ(record.size(), AudioMixer::kRequestsKept);
  // With N requests kept, 3N + 5 are made, numbered from 0: the oldest left is 2N + 5 and the
  // newest 3N + 4. The scales are recorded as given, even far above 1.
  EXPECT_EQ(record.front().volume, static_cast<float>(made - AudioMixer::kRequestsKept));
  EXPECT_EQ(record.back().volume, static_cast<float>(made - 1));
}

TEST(AudioMixerTest, PlayingWithoutAClipIsRecordedLoggedAndSilent) {
  LogCapture log;
  log.quiet = true;
  AudioMixer mixer;
  AudioSource source(mixer, "Empty");
  // No clip was set, so this and the null one-shot each leave a request and a log line but start
  // no voice.
  source.play();
  source.playOneShot(nullptr);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(mixer.voiceCount(), 0u);
  ASSERT_EQ(mixer.requests().size(), 2u);
  EXPECT_EQ(mixer.requests()[0].clip, "");
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(AudioMixerTest, AdvanceCarriesFractionsOfAFrame) {
  AudioMixer mixer;
  for (int i = 0; i < 1000; ++i) {
    mixer.advance(0.001);  // 44.1 frames each
  }
  // Dropping the 0.1 frame left over from each step would lose 100 frames in all, far beyond the
  // one frame allowed.
  EXPECT_NEAR(mixer.time(), 1.0, 1.0 / AudioMixer::kSampleRate);
  // A negative step must leave the clock where it is.
  mixer.advance(-1);
  EXPECT_NEAR(mixer.time(), 1.0, 1.0 / AudioMixer::kSampleRate);
}

TEST(AudioMixerTest, ADestroyedSourceFallsSilentAndASourceMayOutliveItsMixer) {
  auto mixer = std::make_unique<AudioMixer>();
  auto gone = std::make_unique<AudioSource>(*mixer, "cardRef3");
  gone->playOneShot(flatClip("card", 1.0, 0.5f));
  // Destroying the source ends its one-shot too, though the clip has nearly all of its second
  // left.
  gone.reset();
  EXPECT_EQ(mixer->voiceCount(), 0u);
  EXPECT_EQ(renderFrames(*mixer, 1)[0], 0.0f);

  AudioSource survivor(*mixer, "MusicManager");
  survivor.setClip(flatClip("song", 1.0, 0.5f));
  survivor.play();
  // The mixer goes while the survivor's song is playing. From here on the source must report that
  // it is not playing, and play, stop and its own destruction must work without a mixer.
  mixer.reset();
  EXPECT_FALSE(survivor.isPlaying());
  survivor.play();
  survivor.stop();
}

}  // namespace
}  // namespace platform
