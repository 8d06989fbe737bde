#include "content/audio/Songs.h"

#include <future>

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
const std::vector<int> kSus4Seventh = {0, 5, 7, 10};
const std::vector<int> kMajor9 = {0, 4, 7, 11, 14};
const std::vector<int> kMinorAdd9 = {0, 3, 7, 14};

const std::vector<int> kMajorScale = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinorScale = {0, 2, 3, 5, 7, 8, 10};

// Instruments, all a few sine partials: cheap to play and soft on the ear.
Instrument electricPiano() {
  return {.partials = {{1.0f, 1.0f, 3.0f},
                       {2.0f, 0.4f, 1.2f},
                       {3.0f, 0.12f, 0.6f},
                       {7.0f, 0.05f, 0.12f}},
          .envelope = {.attack = 0.003f, .release = 0.3f},
          .decayTracking = 0.4f};
}

Instrument vibraphone() {
  return {.partials = {{1.0f, 1.0f, 3.5f}, {4.0f, 0.25f, 0.7f}, {10.0f, 0.04f, 0.15f}},
          .envelope = {.attack = 0.002f, .release = 0.5f},
          .decayTracking = 0.3f};
}

Instrument pluck() {
  return {.partials = {{1.0f, 1.0f, 1.2f}, {2.0f, 0.35f, 0.6f}, {3.0f, 0.15f, 0.35f}},
          .envelope = {.attack = 0.002f, .release = 0.2f},
          .decayTracking = 0.5f};
}

Instrument harp() {
  return {.partials = {{1.0f, 1.0f, 1.8f},
                       {2.0f, 0.5f, 0.9f},
                       {3.0f, 0.25f, 0.5f},
                       {4.0f, 0.12f, 0.3f},
                       {5.0f, 0.06f, 0.2f}},
          .envelope = {.attack = 0.002f, .release = 0.3f},
          .decayTracking = 0.5f};
}

Instrument celesta() {
  return {.partials = {{1.0f, 1.0f, 1.6f},
                       {2.0f, 0.3f, 0.6f},
                       {3.0f, 0.1f, 0.3f},
                       {4.2f, 0.04f, 0.12f}},
          .envelope = {.attack = 0.002f, .release = 0.4f},
          .decayTracking = 0.3f};
}

Instrument marimba() {
  return {.partials = {{1.0f, 1.0f, 0.9f}, {3.93f, 0.25f, 0.2f}, {9.2f, 0.04f, 0.06f}},
          .envelope = {.attack = 0.001f, .release = 0.3f},
          .decayTracking = 0.5f};
}

// Held partials a hair apart beat slowly against each other, which keeps a pad alive.
Instrument warmPad(float attack) {
  return {.partials = {{1.0f, 1.0f, 0.0f},
                       {1.003f, 0.8f, 0.0f},
                       {2.0f, 0.25f, 0.0f},
                       {3.0f, 0.06f, 0.0f}},
          .envelope = {.attack = attack, .decay = 1.5f, .sustain = 0.7f, .release = 1.2f}};
}

Instrument roundBass() {
  return {.partials = {{1.0f, 1.0f, 2.2f}, {2.0f, 0.35f, 1.0f}, {3.0f, 0.1f, 0.5f}},
          .envelope = {.attack = 0.006f, .release = 0.15f}};
}

Instrument softFlute() {
  return {.partials = {{1.0f, 1.0f, 0.0f},
                       {2.0f, 0.2f, 0.0f},
                       {3.0f, 0.08f, 0.0f},
                       {4.0f, 0.03f, 0.0f}},
          .envelope = {.attack = 0.06f, .decay = 0.6f, .sustain = 0.7f, .release = 0.25f}};
}

// F major, 84 beats a minute: electric piano on the beat and the off-beat of two, a
// round bass, a vibraphone tune and a quiet plucked arpeggio.
SongPlan lounge() {
  const Chord f{0, kMajor7}, dm{9, kMinor7}, gm{2, kMinor7}, c{7, kDominant7}, bb{5, kMajor7},
      am{4, kMinor7}, csus{7, kSus4Seventh};
  SongPlan plan;
  plan.name = "songLounge";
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
  plan.frames = 1782629;  // 40.4 s
  return plan;
}

// G major waltz, 104 beats a minute: a harp rolling in quavers, a soft pad, a bass on
// the downbeat and a celesta tune.
SongPlan waltz() {
  const Chord g{0, kMajor}, em{9, kMinor}, c{5, kMajor}, d{7, kMajor}, am{2, kMinor}, bm{4, kMinor},
      d7{7, kDominant7};
  SongPlan plan;
  plan.name = "songWaltz";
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
  plan.frames = 1595488;  // 36.2 s
  return plan;
}

// A minor, 72 beats a minute: a slow warm pad, a marimba arpeggio, a low bass and a soft
// flute tune.
SongPlan nocturne() {
  const Chord am{0, kMinor7}, f{8, kMajor7}, c{3, kMajor7}, g{10, kMajor}, dm{5, kMinor7},
      em{7, kMinor7};
  SongPlan plan;
  plan.name = "songNocturne";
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
  plan.frames = 1568032;  // 35.6 s
  return plan;
}

}  // namespace

std::vector<SongPlan> songPlans() { return {lounge(), waltz(), nocturne()}; }

std::vector<platform::AudioClip> buildSongs() {
  // The songs share nothing, so each is rendered on a thread of its own.
  const std::vector<SongPlan> plans = songPlans();
  std::vector<std::future<platform::AudioClip>> playing;
  for (const SongPlan& plan : plans)
#if defined(GIN_SINGLE_THREAD)
    playing.push_back(std::async(std::launch::deferred, [&plan] { return renderSong(plan); }));
#else
    playing.push_back(std::async(std::launch::async, [&plan] { return renderSong(plan); }));
#endif
  std::vector<platform::AudioClip> songs;
  for (auto& song : playing) songs.push_back(song.get());
  return songs;
}

}  // namespace content
