#include "content/audio/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "content/audio/Echo.h"
#include "content/audio/Filter.h"
#include "content/audio/Instrument.h"
#include "content/audio/Mastering.h"
#include "content/audio/Noise.h"
#include "content/audio/Oscillator.h"
#include "content/audio/Pitch.h"
#include "content/audio/SeededRandom.h"

namespace content {
namespace {

constexpr int kRate = 44100;

std::vector<float> silence(double seconds) {
  return std::vector<float>(static_cast<std::size_t>(std::ceil(seconds * kRate)), 0.0f);
}

// The samples from `seconds` on.
std::span<float> from(std::vector<float>& out, double seconds) {
  const std::size_t at = std::min(out.size(), static_cast<std::size_t>(seconds * kRate));
  return std::span<float>(out).subspan(at);
}

void addAt(std::vector<float>& out, const std::vector<float>& sound, double seconds, float gain) {
  std::span<float> target = from(out, seconds);
  for (std::size_t i = 0; i < sound.size() && i < target.size(); ++i) target[i] += gain * sound[i];
}

// A card sliding off the hand over the felt and landing with a light snap.
platform::AudioClip card() {
  SeededRandom random(0xCA4D);
  std::vector<float> out = silence(0.17);
  addNoiseBurst(out, random, Biquad::bandPass(1800.0f, 0.9f, kRate), 0.03f, 0.015f, 0.4f, kRate,
                6000.0f);
  const double snap = 0.055;
  addNoiseBurst(from(out, snap), random, Biquad::bandPass(3200.0f, 1.0f, kRate), 0.0005f, 0.005f,
                1.0f, kRate, 9000.0f);
  addNoiseBurst(from(out, snap), random, Biquad::bandPass(900.0f, 1.2f, kRate), 0.0005f, 0.01f,
                0.6f, kRate);
  addGlidingSine(from(out, snap), 190.0, 120.0, 0.01, 0.3f, 0.05f, kRate);
  return finishClip("card", std::move(out), 1, kRate, {.fadeOutSeconds = 0.02f});
}

// A quick flick of a card off the deck: a short swish that falls in pitch, then a tap.
// The deal plays it 21 times, once every tenth of a second, so it stays under 0.1 s.
platform::AudioClip deal() {
  SeededRandom random(0xDEA1);
  std::vector<float> out = silence(0.09);
  addNoiseBurst(out, random, Biquad::bandPass(3200.0f, 1.4f, kRate), 0.004f, 0.010f, 0.6f, kRate,
                8000.0f);
  addNoiseBurst(from(out, 0.008), random, Biquad::bandPass(1700.0f, 1.2f, kRate), 0.01f, 0.014f,
                0.45f, kRate);
  addNoiseBurst(from(out, 0.045), random, Biquad::bandPass(2600.0f, 1.0f, kRate), 0.0003f, 0.0025f,
                0.4f, kRate, 7000.0f);
  return finishClip("deal", std::move(out), 1, kRate, {.fadeOutSeconds = 0.015f});
}

// One knuckle rap on a wooden table: a low thump that drops in pitch, two quickly
// damped wood modes above it and the click of the knuckle.
void addRap(std::span<float> out, SeededRandom& random, double pitch, float clickCutoff,
            float gain) {
  addGlidingSine(out, 1.6 * pitch, pitch, 0.008, gain, 0.09f, kRate);
  addDampedSine(out, 2.7 * pitch, 0.35f * gain, 0.04f, kRate);
  addDampedSine(out, 4.2 * pitch, 0.2f * gain, 0.025f, kRate);
  addNoiseBurst(out, random, Biquad::lowPass(clickCutoff, 0.8f, kRate), 0.0004f, 0.003f,
                0.6f * gain, kRate);
}

// Two raps; the opponent's knock is lower, darker and slower, so it is told apart from
// the player's own without looking.
platform::AudioClip knock(const char* name, std::uint64_t seed, double pitch, float clickCutoff,
                          double gap) {
  SeededRandom random(seed);
  std::vector<float> out = silence(gap + 0.3);
  addRap(out, random, pitch, clickCutoff, 1.0f);
  addRap(from(out, gap), random, pitch * 0.97, clickCutoff, 0.8f);
  return finishClip(name, std::move(out), 1, kRate, {.fadeOutSeconds = 0.05f});
}

// A bright bell that rings on for a while, also high up.
Instrument bell() {
  return {.partials = {{1.0f, 1.0f, 2.2f},
                       {2.0f, 0.35f, 0.8f},
                       {3.0f, 0.12f, 0.4f},
                       {4.1f, 0.08f, 0.25f},
                       {6.3f, 0.03f, 0.1f}},
          .envelope = {.attack = 0.002f, .release = 0.5f},
          .decayTracking = 0.15f};
}

Instrument softFlute() {
  return {.partials = {{1.0f, 1.0f, 2.5f}, {2.0f, 0.15f, 1.0f}, {3.0f, 0.05f, 0.5f}},
          .envelope = {.attack = 0.03f, .decay = 0.5f, .sustain = 0.6f, .release = 0.35f}};
}

struct Tone {
  double start;
  int note;
  float held;
  float velocity;
};

std::vector<float> play(const Instrument& instrument, std::span<const Tone> tones, double seconds) {
  std::vector<float> out = silence(seconds);
  std::vector<float> scratch;
  for (const Tone& t : tones) {
    renderNote(instrument, noteFrequency(t.note), t.held, t.velocity, kRate, scratch);
    addAt(out, scratch, t.start, 1.0f);
  }
  return out;
}

void addRoom(std::vector<float>& out, float delay) {
  const std::vector<float> dry = out;
  addEcho(dry, out, 1, {.delaySeconds = delay, .feedback = 0.3f, .damping = 2500.0f, .wet = 0.25f},
          kRate);
}

// A bright rising C major arpeggio that opens into a ringing chord.
platform::AudioClip matchWon() {
  const Tone tones[] = {
      {0.00, 72, 0.12f, 0.7f},  {0.09, 76, 0.12f, 0.75f}, {0.18, 79, 0.12f, 0.8f},
      {0.27, 84, 0.12f, 0.85f},  // the run up
      {0.42, 72, 1.3f, 0.45f},  {0.42, 76, 1.3f, 0.45f},  {0.42, 79, 1.3f, 0.45f},
      {0.42, 84, 1.3f, 0.5f},   {0.44, 88, 1.3f, 0.55f},  // the chord
      {0.62, 91, 0.3f, 0.22f},  {0.70, 96, 0.3f, 0.18f},  {0.78, 100, 0.3f, 0.14f}};
  std::vector<float> out = play(bell(), tones, 2.4);
  addRoom(out, 0.14f);
  return finishClip("matchWon", std::move(out), 1, kRate, {.fadeOutSeconds = 0.6f});
}

// A soft figure falling through A minor onto a quiet chord: gentle, not mocking.
platform::AudioClip matchLost() {
  const Tone tones[] = {{0.00, 76, 0.25f, 0.6f}, {0.30, 74, 0.25f, 0.55f}, {0.60, 72, 0.25f, 0.5f},
                        {0.90, 69, 1.1f, 0.55f}, {0.90, 57, 1.3f, 0.3f},   {0.90, 60, 1.3f, 0.25f},
                        {0.90, 64, 1.3f, 0.25f}};
  std::vector<float> out = play(softFlute(), tones, 2.8);
  addRoom(out, 0.2f);
  return finishClip("matchLost", std::move(out), 1, kRate, {.fadeOutSeconds = 0.6f});
}

// A struck bar, warm and short: the stings of a hand's end.
Instrument mallet() {
  return {.partials = {{1.0f, 1.0f, 0.9f},
                       {2.0f, 0.2f, 0.4f},
                       {3.93f, 0.3f, 0.2f},
                       {9.2f, 0.05f, 0.06f}},
          .envelope = {.attack = 0.001f, .release = 0.25f},
          .decayTracking = 0.4f};
}

// A won hand: two quick notes up a fourth and a fifth under them, done within a second, so it
// does not stand in for the match's fanfare.
platform::AudioClip handWon() {
  const Tone tones[] = {{0.00, 74, 0.12f, 0.7f},
                        {0.11, 79, 0.5f, 0.85f},
                        {0.11, 67, 0.5f, 0.4f},
                        {0.11, 71, 0.5f, 0.35f}};
  std::vector<float> out = play(mallet(), tones, 1.0);
  addRoom(out, 0.12f);
  return finishClip("handWon", std::move(out), 1, kRate, {.fadeOutSeconds = 0.3f});
}

// A lost hand: a soft step down onto a minor third, low and brief.
platform::AudioClip handLost() {
  const Tone tones[] = {{0.00, 67, 0.15f, 0.6f}, {0.16, 63, 0.5f, 0.6f}, {0.16, 55, 0.5f, 0.35f}};
  std::vector<float> out = play(mallet(), tones, 1.0);
  addRoom(out, 0.15f);
  return finishClip("handLost", std::move(out), 1, kRate, {.fadeOutSeconds = 0.3f});
}

// Gin: a sparkling run up the pentatonic scale onto a bright chord.
platform::AudioClip gin() {
  const Tone tones[] = {
      {0.00, 72, 0.08f, 0.55f}, {0.06, 74, 0.08f, 0.6f},  {0.12, 76, 0.08f, 0.65f},
      {0.18, 79, 0.08f, 0.7f},  {0.24, 81, 0.08f, 0.75f}, {0.30, 84, 0.6f, 0.8f},
      {0.30, 76, 0.6f, 0.45f},  {0.30, 79, 0.6f, 0.45f},  {0.36, 88, 0.4f, 0.3f}};
  std::vector<float> out = play(bell(), tones, 1.4);
  addRoom(out, 0.1f);
  return finishClip("gin", std::move(out), 1, kRate, {.fadeOutSeconds = 0.4f});
}

}  // namespace

std::vector<platform::AudioClip> buildSoundEffects() {
  std::vector<platform::AudioClip> clips;
  clips.reserve(kSoundEffectCount);
  clips.push_back(knock("knock", 0x4B4E, 150.0, 2000.0f, 0.13));
  clips.push_back(card());
  clips.push_back(deal());
  clips.push_back(matchWon());
  clips.push_back(matchLost());
  clips.push_back(knock("opponentKnock", 0x0B4B, 105.0, 1200.0f, 0.17));
  clips.push_back(handWon());
  clips.push_back(handLost());
  clips.push_back(gin());
  return clips;
}

}  // namespace content
