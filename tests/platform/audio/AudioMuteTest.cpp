#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace platform {
namespace {

// Sample i of the clip is i / 32767, so one rendered value tells where in the clip playback is.
AudioClipRef rampClip(const std::string& name, int frames) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  for (int i = 0; i < frames; ++i) {
    clip->samples.push_back(static_cast<std::int16_t>(i));
  }
  return clip;
}

std::vector<float> renderFrames(AudioMixer& mixer, std::size_t frames) {
  std::vector<float> out(frames * 2);
  mixer.render(std::span<float>(out));
  return out;
}

// Muting silences what is rendered and nothing else: voices move on, end and loop as if heard,
// so the sound picks up where it would have been once the mute is lifted.
TEST(AudioMuteTest, MutedOutputIsSilentWhilePlaybackMovesOn) {
  AudioMixer mixer;
  AudioSource music(mixer, "MusicManager");
  music.setClip(rampClip("song", 1000));
  music.setLoop(true);
  music.play();
  AudioSource effects(mixer, "GameManager");
  effects.playOneShot(rampClip("card", 300));

  mixer.setMuted(true);
  EXPECT_TRUE(mixer.muted());
  for (float sample : renderFrames(mixer, 400)) {
    ASSERT_EQ(sample, 0.0f);
  }
  EXPECT_DOUBLE_EQ(mixer.time(), 400.0 / AudioMixer::kSampleRate);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(mixer.voiceCount(), 1u);  // the one-shot ended unheard
  effects.playOneShot(rampClip("knock", 300));
  EXPECT_EQ(mixer.requests().size(), 3u);  // requests are still recorded
  renderFrames(mixer, 700);                // the song loops: frame 1100 is its frame 100

  mixer.setMuted(false);
  EXPECT_FALSE(mixer.muted());
  const std::vector<float> heard = renderFrames(mixer, 1);
  // The song at its frame 100; the knock (300 frames, started 700 frames ago) has ended.
  EXPECT_FLOAT_EQ(heard[0], 100.0f / kSampleFullScale);
  EXPECT_FLOAT_EQ(heard[1], heard[0]);
  EXPECT_EQ(mixer.voiceCount(), 1u);
}

}  // namespace
}  // namespace platform
