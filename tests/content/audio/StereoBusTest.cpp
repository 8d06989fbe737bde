// The stereo bus echoes its send piece by piece, letting go of what is echoed; the mix is the one
// a single echo over the whole send gives.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "content/audio/Echo.h"
#include "content/audio/StereoBus.h"

namespace {

constexpr int kRate = 44100;
const content::EchoSettings kEcho{.delaySeconds = 0.21f, .feedback = 0.5f, .wet = 0.4f};

std::vector<float> tone(double seconds, double hertz) {
  std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] =
        static_cast<float>(std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i) / kRate));
  return s;
}

struct Sound {
  double start;
  float gain;
  float echo;
};
// In time order, spread over several of the bus's blocks with a gap where nothing is sent.
const Sound kSounds[] = {{0.1, 0.5f, 0.6f}, {0.5, 0.4f, 0.5f}, {3.0, 0.5f, 1.0f}};

TEST(StereoBus, EchoingInPiecesGivesTheMixOfOneEchoOverTheWholeSend) {
  const std::vector<float> sound = tone(0.9, 330);
  const std::vector<float> stereo = tone(0.6, 440);
  content::StereoBus pieces(5.0, kRate, kEcho);
  content::StereoBus whole(5.0, kRate, kEcho);
  content::StereoBus dry(5.0, kRate, kEcho);
  std::vector<float> send(dry.samples.size() / 2, 0.0f);
  for (const Sound& s : kSounds) {
    // Each echo point comes before the next sound starts.
    pieces.echoUpTo(s.start - 0.01);
    for (content::StereoBus* bus : {&pieces, &whole})
      bus->add(sound, s.start, s.gain, 0.3f, s.echo);
    dry.add(sound, s.start, s.gain, 0.3f);
    const auto first = static_cast<std::size_t>(std::round(s.start * kRate));
    for (std::size_t i = 0; i < sound.size(); ++i) send[first + i] += s.gain * s.echo * sound[i];
  }
  pieces.finishEcho();
  whole.finishEcho();
  content::addEcho(send, dry.samples, 2, kEcho, kRate);
  EXPECT_TRUE(pieces.samples == dry.samples);
  EXPECT_TRUE(whole.samples == dry.samples);

  // A stereo sound sent after an echo point is echoed too.
  content::StereoBus withStereo(5.0, kRate, kEcho);
  withStereo.echoUpTo(1.0);
  withStereo.addStereo(stereo, 1.2, 0.5f, 0.8f);
  withStereo.finishEcho();
  const std::size_t late = 2 * static_cast<std::size_t>(2.0 * kRate);  // past the sound itself
  float heard = 0.0f;
  for (std::size_t i = late; i < withStereo.samples.size(); ++i)
    heard = std::max(heard, std::abs(withStereo.samples[i]));
  EXPECT_GT(heard, 0.01f);
}

}  // namespace
