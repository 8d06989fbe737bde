#include "content/audio/Songs.h"

#include <cmath>
#include <future>
#include <initializer_list>
#include <utility>

#include "content/audio/Arranger.h"
#include "content/audio/SongPlan.h"

namespace content {
namespace {

// Chord shapes, semitones above the root.
const std::vector<int> kMajor = {0, 4, 7};
const std::vector<int> kMinor = {0, 3, 7};
const std::vector<int> kMajor7 = {0, 4, 7, 11};
const std::vector<int> kMinor7 = {0, 3, 7, 10};
const std::vector<int> kDominant7 = {0, 4, 7, 10};
// The fourth, 5, stands in place of the third, so the shape is neither major nor minor.
const std::vector<int> kSus4Seventh = {0, 5, 7, 10};
// 14 is the ninth, an octave and two semitones up, so this shape is wider than the sevenths above.
const std::vector<int> kMajor9 = {0, 4, 7, 11, 14};
const std::vector<int> kMinorAdd9 = {0, 3, 7, 14};

// Seven notes below the octave; 12 is left out because it is the tonic again.
const std::vector<int> kMajorScale = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinorScale = {0, 2, 3, 5, 7, 8, 10};

// Harmonics 1 to `count` of a string or a reed: each 1/n^tilt as loud as the first and dying
// away 1/n^shorten as slowly (a held tone for decay 0). They give the tones their body and the
// brightness above 3 kHz that pure sines lack.
std::vector<Partial> harmonics(int count, float tilt, float decay, float shorten) {
  std::vector<Partial> partials;
  for (int n = 1; n <= count; ++n) {
    const auto k = static_cast<float>(n);
    partials.push_back({k, std::pow(k, -tilt), decay * std::pow(k, -shorten)});
  }
  return partials;
}

// Adds partials to a set.
std::vector<Partial> with(std::vector<Partial> partials, std::initializer_list<Partial> more) {
  partials.insert(partials.end(), more);
  return partials;
}

// A tine piano: its harmonics and the bell of the tine high above them.
Instrument electricPiano() {
  return {.partials =
              with(harmonics(6, 1.6f, 3.0f, 0.8f), {{7.0f, 0.06f, 0.15f}, {14.0f, 0.025f, 0.06f}}),
          .envelope = {.attack = 0.003f, .release = 0.3f},
          .decayTracking = 0.4f};
}

Instrument vibraphone() {
  return {.partials = {{1.0f, 1.0f, 3.5f},
                       {2.0f, 0.08f, 1.5f},
                       {4.0f, 0.25f, 0.7f},
                       {10.0f, 0.05f, 0.15f},
                       {13.3f, 0.02f, 0.08f}},
          .envelope = {.attack = 0.002f, .release = 0.5f},
          .decayTracking = 0.3f};
}

// A nylon string: many harmonics, the high ones gone soon after the pluck.
Instrument pluck() {
  return {.partials = harmonics(10, 1.3f, 1.3f, 0.7f),
          .envelope = {.attack = 0.002f, .release = 0.2f},
          .decayTracking = 0.5f};
}

Instrument harp() {
  return {.partials = harmonics(9, 1.2f, 1.8f, 0.6f),
          .envelope = {.attack = 0.002f, .release = 0.3f},
          .decayTracking = 0.5f};
}

Instrument celesta() {
  return {.partials = {{1.0f, 1.0f, 1.6f},
                       {2.0f, 0.3f, 0.6f},
                       {3.0f, 0.12f, 0.3f},
                       {4.2f, 0.06f, 0.12f},
                       {6.8f, 0.03f, 0.07f}},
          .envelope = {.attack = 0.002f, .release = 0.4f},
          .decayTracking = 0.3f};
}

Instrument marimba() {
  return {.partials = {{1.0f, 1.0f, 0.9f},
                       {3.93f, 0.3f, 0.2f},
                       {9.2f, 0.06f, 0.06f},
                       {16.0f, 0.02f, 0.03f}},
          .envelope = {.attack = 0.001f, .release = 0.3f},
          .decayTracking = 0.5f};
}

// A grand piano, struck: a full set of harmonics, the upper ones fading first.
Instrument piano() {
  return {.partials = harmonics(10, 1.5f, 4.0f, 0.9f),
          .envelope = {.attack = 0.002f, .release = 0.35f},
          .decayTracking = 0.5f};
}

// Held strings: sawtooth-like harmonics, each doubled a hair apart so the pad beats slowly and
// lives.
Instrument warmPad(float attack) {
  std::vector<Partial> partials;
  for (const Partial& p : harmonics(8, 1.0f, 0.0f, 0.0f)) {
    partials.push_back(p);
    partials.push_back({p.ratio * 1.003f, 0.8f * p.gain, 0.0f});
  }
  return {.partials = std::move(partials),
          .envelope = {.attack = attack, .decay = 1.5f, .sustain = 0.7f, .release = 1.2f}};
}

// A round electric bass: the fundamental, the harmonics that let it be heard on small speakers.
Instrument roundBass() {
  return {.partials = harmonics(6, 1.5f, 2.2f, 0.8f),
          .envelope = {.attack = 0.006f, .release = 0.15f}};
}

// An upright bass, plucked: darker and shorter.
Instrument uprightBass() {
  return {.partials = harmonics(5, 1.9f, 1.4f, 1.0f),
          .envelope = {.attack = 0.004f, .release = 0.12f}};
}

// A breathy flute: odd harmonics stronger than the even, held.
Instrument softFlute() {
  return {.partials = {{1.0f, 1.0f, 0.0f},
                       {2.0f, 0.22f, 0.0f},
                       {3.0f, 0.14f, 0.0f},
                       {4.0f, 0.05f, 0.0f},
                       {5.0f, 0.04f, 0.0f},
                       {7.0f, 0.015f, 0.0f}},
          .envelope = {.attack = 0.06f, .decay = 0.6f, .sustain = 0.7f, .release = 0.25f}};
}

// A clarinet-like reed: odd harmonics only.
Instrument reed() {
  return {.partials = {{1.0f, 1.0f, 0.0f},
                       {3.0f, 0.4f, 0.0f},
                       {5.0f, 0.22f, 0.0f},
                       {7.0f, 0.1f, 0.0f},
                       {9.0f, 0.05f, 0.0f}},
          .envelope = {.attack = 0.04f, .decay = 0.8f, .sustain = 0.75f, .release = 0.2f}};
}

// F major, 84 beats a minute: electric piano on the beat and the off-beat of two, a
// round bass, a vibraphone tune and a quiet plucked arpeggio.
SongPlan lounge() {
  const Chord f{0, kMajor7}, dm{9, kMinor7}, gm{2, kMinor7}, c{7, kDominant7}, bb{5, kMajor7},
      am{4, kMinor7}, csus{7, kSus4Seventh};
  SongPlan plan;
  plan.name = "songLounge";
  plan.gain = 0.686f;
  plan.seed = 0x10C4;
  plan.tonic = 65;
  plan.scale = kMajorScale;
  plan.tempo = 84;
  plan.beatsPerBar = 4;
  plan.sections = {{.bars = {f}, .bass = false},
                   {.bars = {f, dm, gm, c}, .melody = 0},
                   {.bars = {bb, am, gm, csus}, .melody = 1},
                   {.bars = {f, dm, gm, c}, .melody = 0},
                   {.bars = {{0, kMajor9}}, .ending = true}};
  plan.chords = {
      .instrument = electricPiano(), .low = 53, .level = 0.22f, .pan = -0.1f, .echo = 0.2f};
  plan.chordHits = {0, 1.5};
  plan.chordBeats = 1.2;
  plan.arpeggio = {.instrument = pluck(), .low = 65, .level = 0.12f, .pan = 0.2f, .echo = 0.5f};
  plan.arpeggioPattern = {0, 2, 4, 2, 1, 3, 5, 3};
  plan.bass = {.instrument = roundBass(), .low = 40, .level = 0.38f};
  plan.bassHits = {{0, 0, 1.9}, {2, 1, 1.4}, {3.5, 2, 0.45}};
  plan.melody = {
      .instrument = vibraphone(), .low = 67, .level = 0.42f, .pan = 0.05f, .echo = 0.45f};
  plan.melodyHigh = 81;
  plan.echo = {
      .delaySeconds = 0.75f * 60.0f / 84.0f, .feedback = 0.35f, .damping = 2800.0f, .wet = 0.35f};
  plan.frames = 1780705;  // 40.4 s
  return plan;
}

// G major waltz, 104 beats a minute: a harp rolling in quavers, a soft pad, a bass on
// the downbeat and a celesta tune.
SongPlan waltz() {
  const Chord g{0, kMajor}, em{9, kMinor}, c{5, kMajor}, d{7, kMajor}, am{2, kMinor}, bm{4, kMinor},
      d7{7, kDominant7};
  SongPlan plan;
  plan.name = "songWaltz";
  plan.gain = 0.824f;
  plan.seed = 0x3A17;
  plan.tonic = 67;
  plan.scale = kMajorScale;
  plan.tempo = 104;
  plan.beatsPerBar = 3;
  plan.sections = {{.bars = {g, g}, .bass = false},
                   {.bars = {g, em, c, d, g, em, am, d}, .melody = 0},
                   {.bars = {c, d, bm, em, c, am, d, d7}, .melody = 1},
                   {.bars = {g, g}, .ending = true}};
  plan.chords = {.instrument = warmPad(0.4f), .low = 55, .level = 0.06f, .echo = 0.1f};
  plan.arpeggio = {.instrument = harp(), .low = 55, .level = 0.2f, .pan = -0.1f, .echo = 0.3f};
  plan.arpeggioPattern = {0, 1, 2, 4, 3, 2};
  plan.bass = {.instrument = roundBass(), .low = 40, .level = 0.4f};
  plan.bassHits = {{0, 0, 2.8}};
  plan.melody = {.instrument = celesta(), .low = 71, .level = 0.5f, .pan = 0.15f, .echo = 0.4f};
  plan.melodyHigh = 86;
  plan.echo = {.delaySeconds = 60.0f / 104.0f, .feedback = 0.3f, .damping = 3000.0f, .wet = 0.3f};
  plan.frames = 1597725;  // 36.2 s
  return plan;
}

// A minor, 72 beats a minute: a slow warm pad, a marimba arpeggio, a low bass and a soft
// flute tune.
SongPlan nocturne() {
  const Chord am{0, kMinor7}, f{8, kMajor7}, c{3, kMajor7}, g{10, kMajor}, dm{5, kMinor7},
      em{7, kMinor7};
  SongPlan plan;
  plan.name = "songNocturne";
  plan.gain = 0.72f;
  plan.seed = 0x0C7E;
  plan.tonic = 69;
  plan.scale = kMinorScale;
  plan.tempo = 72;
  plan.beatsPerBar = 4;
  plan.sections = {{.bars = {am}, .bass = false},
                   {.bars = {am, f, c, g}, .melody = 0},
                   {.bars = {dm, em, f, g}, .melody = 1},
                   {.bars = {{0, kMinorAdd9}}, .ending = true}};
  plan.chords = {.instrument = warmPad(0.8f), .low = 52, .level = 0.085f, .echo = 0.1f};
  plan.arpeggio = {.instrument = marimba(), .low = 57, .level = 0.3f, .pan = 0.1f, .echo = 0.35f};
  plan.arpeggioPattern = {0, 2, 1, 3, 2, 4, 3, 1};
  plan.bass = {.instrument = roundBass(), .low = 38, .level = 0.4f};
  plan.bassHits = {{0, 0, 2.4}, {2.5, 1, 1.4}};
  plan.melody = {.instrument = softFlute(), .low = 69, .level = 0.22f, .pan = -0.1f, .echo = 0.4f};
  plan.melodyHigh = 84;
  plan.echo = {
      .delaySeconds = 0.75f * 60.0f / 72.0f, .feedback = 0.35f, .damping = 2500.0f, .wet = 0.3f};
  plan.frames = 1568031;  // 35.6 s
  return plan;
}

// D major, 100 beats a minute, a light bossa: piano chords off the beat, an upright bass on
// one and the and of two, a nylon string arpeggio and a reed tune.
SongPlan bossa() {
  const Chord d{0, kMajor7}, bm{9, kMinor7}, em{2, kMinor7}, a7{7, kDominant7}, g{5, kMajor7},
      fsm{4, kMinor7}, asus{7, kSus4Seventh};
  SongPlan plan;
  plan.name = "songBossa";
  plan.gain = 0.773f;
  plan.seed = 0xB055;
  plan.tonic = 62;
  plan.scale = kMajorScale;
  plan.tempo = 100;
  plan.beatsPerBar = 4;
  plan.sections = {{.bars = {d, d}, .bass = true},
                   {.bars = {d, bm, em, a7, d, bm, em, a7}, .melody = 0},
                   {.bars = {g, fsm, em, asus, g, fsm, em, a7}, .melody = 1},
                   {.bars = {d, bm, em, a7}, .melody = 0},
                   {.bars = {{0, kMajor9}}, .ending = true}};
  plan.chords = {.instrument = piano(), .low = 54, .level = 0.16f, .pan = 0.1f, .echo = 0.15f};
  plan.chordHits = {0.5, 1.5, 3};
  plan.chordBeats = 0.8;
  plan.arpeggio = {.instrument = pluck(), .low = 62, .level = 0.1f, .pan = -0.25f, .echo = 0.4f};
  plan.arpeggioPattern = {0, 2, 1, 3, 2, 1, 3, 4};
  plan.bass = {.instrument = uprightBass(), .low = 38, .level = 0.42f};
  plan.bassHits = {{0, 0, 1.4}, {1.5, 1, 0.45}, {2, 1, 1.4}, {3.5, 0, 0.45}};
  plan.melody = {.instrument = reed(), .low = 64, .level = 0.2f, .pan = 0.05f, .echo = 0.35f};
  plan.melodyHigh = 79;
  plan.echo = {
      .delaySeconds = 0.5f * 60.0f / 100.0f, .feedback = 0.3f, .damping = 3200.0f, .wet = 0.3f};
  plan.frames = 2593962;  // 58.8 s
  return plan;
}

// E-flat major, 66 beats a minute, a ballad: a held string pad, a piano rolling up the chord,
// a round bass and a piano tune above it.
SongPlan ballad() {
  const Chord eb{0, kMajor7}, cm{9, kMinor7}, ab{5, kMajor7}, bb{7, kDominant7}, gm{4, kMinor7},
      fm{2, kMinor7};
  SongPlan plan;
  plan.name = "songBallad";
  plan.gain = 1.0f;
  plan.seed = 0xBA11;
  plan.tonic = 63;
  plan.scale = kMajorScale;
  plan.tempo = 66;
  plan.beatsPerBar = 4;
  plan.sections = {{.bars = {eb}, .bass = false},
                   {.bars = {eb, cm, ab, bb}, .melody = 0},
                   {.bars = {ab, gm, fm, bb}, .melody = 1},
                   {.bars = {eb, cm, ab, bb}, .melody = 0},
                   {.bars = {{0, kMajor9}}, .ending = true}};
  plan.chords = {.instrument = warmPad(0.6f), .low = 51, .level = 0.05f, .echo = 0.1f};
  plan.arpeggio = {.instrument = piano(), .low = 55, .level = 0.16f, .pan = -0.1f, .echo = 0.3f};
  plan.arpeggioPattern = {0, 1, 2, 3, 4, 3, 2, 1};
  plan.bass = {.instrument = roundBass(), .low = 39, .level = 0.38f};
  plan.bassHits = {{0, 0, 2.8}, {3, 1, 0.9}};
  plan.melody = {.instrument = piano(), .low = 70, .level = 0.3f, .pan = 0.1f, .echo = 0.4f};
  plan.melodyHigh = 87;
  plan.echo = {.delaySeconds = 60.0f / 66.0f, .feedback = 0.3f, .damping = 2600.0f, .wet = 0.3f};
  plan.frames = 2352469;  // 53.3 s
  return plan;
}

// E minor, 88 beats a minute, at dusk: a pad, a harp on the quavers, a plucked upright bass
// and an electric piano tune.
SongPlan dusk() {
  const Chord em{0, kMinor7}, c{8, kMajor7}, g{3, kMajor}, d{10, kMajor}, am{5, kMinor7},
      b7{7, kDominant7};
  SongPlan plan;
  plan.name = "songDusk";
  plan.gain = 0.968f;
  plan.seed = 0xD05C;
  plan.tonic = 64;
  plan.scale = kMinorScale;
  plan.tempo = 88;
  plan.beatsPerBar = 4;
  plan.sections = {{.bars = {em, em}, .bass = false},
                   {.bars = {em, c, g, d, em, c, am, b7}, .melody = 0},
                   {.bars = {am, em, c, b7, am, em, c, b7}, .melody = 1},
                   {.bars = {{0, kMinorAdd9}}, .ending = true}};
  plan.chords = {.instrument = warmPad(0.5f), .low = 52, .level = 0.05f, .echo = 0.1f};
  plan.arpeggio = {.instrument = harp(), .low = 59, .level = 0.15f, .pan = 0.2f, .echo = 0.35f};
  plan.arpeggioPattern = {0, 2, 4, 2, 3, 1, 2, 4};
  plan.bass = {.instrument = uprightBass(), .low = 40, .level = 0.45f};
  plan.bassHits = {{0, 0, 1.8}, {2, 1, 1.4}, {3.5, 2, 0.4}};
  plan.melody = {
      .instrument = electricPiano(), .low = 67, .level = 0.34f, .pan = -0.1f, .echo = 0.4f};
  plan.melodyHigh = 83;
  plan.echo = {
      .delaySeconds = 0.75f * 60.0f / 88.0f, .feedback = 0.35f, .damping = 2800.0f, .wet = 0.3f};
  plan.frames = 2358623;  // 53.5 s
  return plan;
}

}  // namespace

std::vector<SongPlan> songPlans() {
  return {lounge(), waltz(), nocturne(), bossa(), ballad(), dusk()};
}

std::vector<platform::AudioClip> buildSongs() {
  // The songs share nothing, so each is rendered on a thread of its own.
  const std::vector<SongPlan> plans = songPlans();
  // Declared after plans and so destroyed before it. A future from std::async waits for its task
  // when destroyed, so the plans outlive the threads reading them even if a get() below throws.
  std::vector<std::future<platform::AudioClip>> playing;
  for (const SongPlan& plan : plans)
#if defined(GIN_SINGLE_THREAD)
    playing.push_back(std::async(std::launch::deferred, [&plan] { return renderSong(plan); }));
#else
    // The capture refers to the element inside plans, not to the loop variable, so it stays valid
    // once the loop moves on.
    playing.push_back(std::async(std::launch::async, [&plan] { return renderSong(plan); }));
#endif
  std::vector<platform::AudioClip> songs;
  // Waiting in the order of the plans keeps the clips in playing order, whichever thread finishes
  // first. Deferred tasks do their rendering here, inside get().
  for (auto& song : playing) songs.push_back(song.get());
  return songs;
}

}  // namespace content
