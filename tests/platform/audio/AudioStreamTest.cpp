// Streamed clips in the mixer: each voice has a stream of its own, asked for exactly the frames
// heard, told to skip what nobody hears, ended at the clip's length, and started again when it
// loops.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace platform {
namespace {

// A stereo stream whose frame n is (n, -n) / 1e6: where the mixer is in it shows in every frame.
class Ramp : public AudioStream {
 public:
  explicit Ramp(std::size_t& streamsMade) { ++streamsMade; }
  void read(std::span<float> out) override {
    for (std::size_t i = 0; i < out.size() / 2; ++i, ++at) {
      out[2 * i] = static_cast<float>(at) * 1e-6f;
      out[2 * i + 1] = -static_cast<float>(at) * 1e-6f;
    }
  }
  void skip(std::size_t frames) override { at += frames; }

 private:
  std::size_t at = 0;
};

struct StreamedClip {
  std::size_t streamsMade = 0;
  AudioClipRef clip;

  explicit StreamedClip(std::size_t frames) {
    auto made = std::make_shared<AudioClip>();
    made->name = "ramp";
    made->channels = 2;
    made->silentFrames = frames;
    made->stream = [this] { return std::make_unique<Ramp>(streamsMade); };
    clip = made;
  }
};

std::vector<float> renderFrames(AudioMixer& mixer, std::size_t frames) {
  std::vector<float> out(frames * 2);
  mixer.render(std::span<float>(out));
  return out;
}

TEST(AudioStreamTest, PlaysFrameAfterFrameThroughBlocksAndSkipsAndEndsAtItsLength) {
  StreamedClip ramp(5000);
  AudioMixer mixer;
  AudioSource source(mixer, "music");
  source.setVolume(0.5f);
  source.setClip(ramp.clip);
  source.play();
  EXPECT_EQ(ramp.streamsMade, 1u);
  std::vector<float> out = renderFrames(mixer, 1000);
  EXPECT_FLOAT_EQ(out[2 * 999], 0.5f * 999e-6f);
  EXPECT_FLOAT_EQ(out[2 * 999 + 1], -0.5f * 999e-6f);
  mixer.setMuted(true);
  renderFrames(mixer, 1000);  // unheard: skipped
  mixer.setMuted(false);
  mixer.advance(1000.0 / AudioMixer::kSampleRate);
  out = renderFrames(mixer, 3000);
  EXPECT_FLOAT_EQ(out[0], 0.5f * 3000e-6f);
  EXPECT_FLOAT_EQ(out[2 * 1999], 0.5f * 4999e-6f);
  // Past the clip's length the voice has ended: silence, and the stream is asked for nothing more.
  EXPECT_EQ(out[2 * 2000], 0.0f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(AudioStreamTest, EveryVoiceHasAStreamOfItsOwnAndALoopStartsANewOne) {
  StreamedClip ramp(100);
  AudioMixer mixer;
  AudioSource looping(mixer, "music");
  looping.setClip(ramp.clip);
  looping.setLoop(true);
  looping.play();
  AudioSource other(mixer, "effects");
  other.playOneShot(ramp.clip);
  EXPECT_EQ(ramp.streamsMade, 2u);
  const std::vector<float> out = renderFrames(mixer, 250);
  // Both from their start: twice the ramp, then the one-shot is over and the loop starts again.
  EXPECT_FLOAT_EQ(out[2 * 99], 2 * 99e-6f);
  EXPECT_FLOAT_EQ(out[2 * 100], 0.0f);
  EXPECT_FLOAT_EQ(out[2 * 249], 49e-6f);
  EXPECT_EQ(ramp.streamsMade, 4u);
  EXPECT_TRUE(looping.isPlaying());
}

}  // namespace
}  // namespace platform
