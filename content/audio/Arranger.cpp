#include "content/audio/Arranger.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

#include "content/audio/Echo.h"
#include "content/audio/Instrument.h"
#include "content/audio/Mastering.h"
#include "content/audio/Pitch.h"
#include "content/audio/SeededRandom.h"
#include "content/audio/StereoBus.h"

namespace content {
namespace {

constexpr int kRate = kSongRate;
constexpr double kLeadIn = 0.12;      // silence before the first note
constexpr double kTail = 3.5;         // room after the last bar for the final chord to ring
constexpr double kFadeOut = 2.5;      // seconds over which the song's last sound fades to silence
constexpr double kEchoMargin = 0.05;  // more than any note starts before its place in the bar

int pitchClass(int note) { return ((note % 12) + 12) % 12; }

bool inChord(int tonic, const Chord& chord, int note) {
  return std::any_of(chord.intervals.begin(), chord.intervals.end(), [&](int interval) {
    return pitchClass(tonic + chord.root + interval) == pitchClass(note);
  });
}

// The chord's notes from `low` up over `octaves`, low to high.
std::vector<int> chordNotes(int tonic, const Chord& chord, int low, int octaves) {
  std::vector<int> notes;
  for (int n = low; n < low + 12 * octaves; ++n)
    if (inChord(tonic, chord, n)) notes.push_back(n);
  return notes;
}

int bassNote(int tonic, const Chord& chord, int low, int tone) {
  const int root = low + pitchClass(tonic + chord.root - low);
  if (tone == 1) return root + 7 >= low + 12 ? root - 5 : root + 7;
  return tone == 2 ? root + 12 : root;
}

struct MelodyNote {
  double beat;  // from the start of the section
  double beats;
  int note;
};

// Bar rhythms in beats; a negative length is a rest. Phrases close on a long note.
const std::vector<std::vector<double>>& bodyRhythms(int beatsPerBar) {
  static const std::vector<std::vector<double>> four = {
      {1, 1, 2}, {2, 1, 1}, {1.5, 0.5, 2},    {1, 1, 1, 1}, {0.5, 0.5, 1, 2},
      {3, 1},    {2, 2},    {1.5, 0.5, 1, 1}, {-1, 1, 2},   {2, -1, 1}};
  static const std::vector<std::vector<double>> three = {
      {2, 1}, {1, 1, 1}, {3}, {1.5, 0.5, 1}, {1, 2}, {0.5, 0.5, 1, 1}, {-1, 1, 1}};
  return beatsPerBar == 3 ? three : four;
}

const std::vector<std::vector<double>>& closingRhythms(int beatsPerBar) {
  static const std::vector<std::vector<double>> four = {{4}, {1, 3}, {2, 2}, {-1, 3}};
  static const std::vector<std::vector<double>> three = {{3}, {1, 2}};
  return beatsPerBar == 3 ? three : four;
}

int weightedPick(SeededRandom& random, const std::vector<float>& weights) {
  float total = 0;
  for (float w : weights) total += w;
  float x = random.uniform() * total;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (x < weights[i]) return static_cast<int>(i);
    x -= weights[i];
  }
  return static_cast<int>(weights.size()) - 1;
}

// A tune over the section's chords: chord tones on strong beats and long notes, steps
// through the scale in between, rising over the first half of the phrase and falling
// over the second.
std::vector<MelodyNote> composeTune(const SongPlan& plan, const Section& section,
                                    SeededRandom& random, int& previous) {
  std::vector<int> scale;
  for (int n = plan.melody.low; n <= plan.melodyHigh; ++n)
    if (std::find(plan.scale.begin(), plan.scale.end(), pitchClass(n - plan.tonic)) !=
        plan.scale.end())
      scale.push_back(n);
  const int count = static_cast<int>(scale.size());
  int at = 0;
  for (int i = 0; i < count; ++i)
    if (std::abs(scale[i] - previous) < std::abs(scale[at] - previous)) at = i;

  std::vector<MelodyNote> tune;
  const int bars = static_cast<int>(section.bars.size());
  const double length = static_cast<double>(bars * plan.beatsPerBar);
  for (int bar = 0; bar < bars; ++bar) {
    const auto& rhythms =
        bar == bars - 1 ? closingRhythms(plan.beatsPerBar) : bodyRhythms(plan.beatsPerBar);
    const std::vector<double>& rhythm =
        rhythms[static_cast<std::size_t>(random.below(static_cast<int>(rhythms.size())))];
    const Chord& chord = section.bars[static_cast<std::size_t>(bar)];
    double pos = 0;
    for (double d : rhythm) {
      const double beat = bar * plan.beatsPerBar + pos;
      pos += std::abs(d);
      if (d < 0) continue;
      const double progress = beat / length;
      const double target = count * (0.25 + 0.45 * std::sin(std::numbers::pi * progress));
      const bool strong =
          beat == std::floor(beat) && (static_cast<int>(beat) % plan.beatsPerBar == 0 ||
                                       (plan.beatsPerBar == 4 && static_cast<int>(beat) % 4 == 2));
      std::vector<float> weights;
      std::vector<int> choices;
      if (strong || d >= 1.5) {
        for (int j = std::max(0, at - 3); j <= std::min(count - 1, at + 3); ++j) {
          if (!inChord(plan.tonic, chord, scale[static_cast<std::size_t>(j)])) continue;
          const int distance = std::abs(j - at);
          float w = distance == 0 ? 0.5f : distance == 1 ? 3.0f : distance == 2 ? 2.0f : 1.0f;
          if ((j - at) * (target - at) > 0) w *= 1.6f;
          choices.push_back(j);
          weights.push_back(w);
        }
      } else {
        const int steps[] = {-2, -1, 0, 1, 2};
        const float base[] = {1.0f, 4.0f, 1.0f, 4.0f, 1.0f};
        for (int k = 0; k < 5; ++k) {
          const int j = at + steps[k];
          if (j < 0 || j >= count) continue;
          choices.push_back(j);
          weights.push_back(steps[k] * (target - at) > 0 ? base[k] * 1.6f : base[k]);
        }
      }
      if (choices.empty()) {
        // No chord tone nearby: take the nearest one anywhere.
        int best = at;
        for (int j = 0; j < count; ++j)
          if (inChord(plan.tonic, chord, scale[static_cast<std::size_t>(j)]) &&
              (!inChord(plan.tonic, chord, scale[static_cast<std::size_t>(best)]) ||
               std::abs(j - at) < std::abs(best - at)))
            best = j;
        choices.push_back(best);
        weights.push_back(1.0f);
      }
      at = choices[static_cast<std::size_t>(weightedPick(random, weights))];
      tune.push_back({beat, d, scale[static_cast<std::size_t>(at)]});
    }
  }
  if (!tune.empty()) previous = tune.back().note;
  return tune;
}

class Performer {
 public:
  Performer(const SongPlan& plan, double seconds)
      : plan(plan), bus(seconds, kRate, plan.echo), random(plan.seed), beat(60.0 / plan.tempo) {}

  void perform() {
    double start = kLeadIn;
    int previous = (plan.melody.low + plan.melodyHigh) / 2;
    std::map<int, std::vector<MelodyNote>> tunes;
    for (const Section& section : plan.sections) {
      // Every later sound starts after this, give or take its timing jitter: the send
      // before it is complete and can be echoed and let go.
      bus.echoUpTo(start - kEchoMargin);
      if (section.ending) {
        playEnding(section, start, previous);
      } else {
        for (std::size_t bar = 0; bar < section.bars.size(); ++bar)
          playBar(section, section.bars[bar], start + static_cast<double>(bar) * barSeconds());
        if (section.melody >= 0 && plan.melody.level > 0) {
          auto found = tunes.find(section.melody);
          if (found == tunes.end())
            found =
                tunes.emplace(section.melody, composeTune(plan, section, random, previous)).first;
          else if (!found->second.empty())
            previous = found->second.back().note;
          for (const MelodyNote& n : found->second) {
            const bool onBar = std::fmod(n.beat, plan.beatsPerBar) == 0.0;
            play(plan.melody, n.note, start + n.beat * beat + jitter(), n.beats * 0.92,
                 (onBar ? 0.9f : 0.75f) + random.between(-0.05f, 0.05f), plan.melody.pan);
          }
        }
      }
      start += static_cast<double>(section.bars.size()) * barSeconds();
    }
    bus.finishEcho();
  }

  std::vector<float>& mix() { return bus.samples; }

 private:
  double barSeconds() const { return beat * plan.beatsPerBar; }
  double jitter() { return random.between(-0.006f, 0.006f); }

  void play(const Part& part, int note, double start, double beats, float velocity, float pan) {
    bus.add(sound(part, note, beats), start, part.level * velocity, pan, part.echo);
  }

  // The accompaniment plays the same few notes again and again, and velocity only scales
  // a note, so each of its notes is synthesised once per length and reused; that is most
  // of the speed. The melody rarely repeats a note of the same length: it is played
  // fresh each time.
  const std::vector<float>& sound(const Part& part, int note, double beats) {
    const float held = static_cast<float>(beats * beat);
    if (&part == &plan.melody) {
      renderNote(part.instrument, noteFrequency(note), held, 1.0f, kRate, scratch);
      return scratch;
    }
    const SoundKey key{&part, note, static_cast<int>(std::lround(held * 1000.0f))};
    auto found = sounds.find(key);
    if (found == sounds.end()) {
      found = sounds.emplace(key, std::vector<float>()).first;
      renderNote(part.instrument, noteFrequency(note), held, 1.0f, kRate, found->second);
    }
    return found->second;
  }

  // Spread of a note of a chord across the stereo field, low notes to the left.
  float spread(const Part& part, std::size_t index, std::size_t count) const {
    if (count < 2) return part.pan;
    return part.pan + 0.6f * (static_cast<float>(index) / static_cast<float>(count - 1) - 0.5f);
  }

  // Chords come back bar after bar; each is mixed once, spread across the stereo field,
  // and then added whole. Its notes are not kept: only the mix is.
  void playChord(const Chord& chord, double start, double beats, float velocity) {
    const ChordKey key{chord.root, chord.intervals, static_cast<int>(std::lround(beats * 1000.0))};
    auto found = chordSounds.find(key);
    if (found == chordSounds.end()) {
      const std::vector<int> notes = chordNotes(plan.tonic, chord, plan.chords.low, 1);
      const float held = static_cast<float>(beats * beat);
      std::vector<float> mixed;
      for (std::size_t i = 0; i < notes.size(); ++i) {
        renderNote(plan.chords.instrument, noteFrequency(notes[i]), held, 1.0f, kRate, scratch);
        if (mixed.size() < 2 * scratch.size()) mixed.resize(2 * scratch.size(), 0.0f);
        addPanned(mixed, scratch, spread(plan.chords, i, notes.size()));
      }
      found = chordSounds.emplace(key, std::move(mixed)).first;
    }
    bus.addStereo(found->second, start, plan.chords.level * velocity, plan.chords.echo);
  }

  void playBar(const Section& section, const Chord& chord, double start) {
    if (plan.chords.level > 0) {
      if (plan.chordHits.empty()) {
        playChord(chord, start, plan.beatsPerBar, 0.8f);
      } else {
        for (double hit : plan.chordHits)
          playChord(chord, start + hit * beat + jitter(), plan.chordBeats,
                    (hit == 0 ? 0.8f : 0.65f) + random.between(-0.05f, 0.05f));
      }
    }
    if (plan.arpeggio.level > 0 && !plan.arpeggioPattern.empty()) {
      const std::vector<int> notes = chordNotes(plan.tonic, chord, plan.arpeggio.low, 2);
      const int steps = plan.beatsPerBar * plan.arpeggioStepsPerBeat;
      const double step = 1.0 / plan.arpeggioStepsPerBeat;
      for (int s = 0; s < steps; ++s) {
        const std::size_t index =
            static_cast<std::size_t>(
                plan.arpeggioPattern[static_cast<std::size_t>(s) % plan.arpeggioPattern.size()]) %
            notes.size();
        const bool onBeat = s % plan.arpeggioStepsPerBeat == 0;
        play(plan.arpeggio, notes[index], start + s * step * beat + jitter(), 2 * step,
             (onBeat ? 0.8f : 0.62f) + random.between(-0.06f, 0.06f),
             spread(plan.arpeggio, index, notes.size()));
      }
    }
    if (section.bass && plan.bass.level > 0) {
      for (const BassHit& hit : plan.bassHits)
        play(plan.bass, bassNote(plan.tonic, chord, plan.bass.low, hit.tone),
             start + hit.beat * beat, hit.beats, hit.beat == 0 ? 0.9f : 0.75f, plan.bass.pan);
    }
  }

  // The final chord: struck once and left to ring, the arpeggio rolled up through it
  // once, the melody settling on the tonic.
  void playEnding(const Section& section, double start, int previous) {
    const Chord& chord = section.bars.front();
    const double beats = static_cast<double>(section.bars.size() * plan.beatsPerBar);
    if (plan.chords.level > 0) playChord(chord, start, beats, 0.75f);
    if (plan.arpeggio.level > 0) {
      const std::vector<int> notes = chordNotes(plan.tonic, chord, plan.arpeggio.low, 2);
      for (std::size_t i = 0; i < notes.size(); ++i)
        play(plan.arpeggio, notes[i], start + static_cast<double>(i) * 0.18 * beat, beats,
             0.7f - 0.03f * static_cast<float>(i), spread(plan.arpeggio, i, notes.size()));
    }
    if (plan.bass.level > 0)
      play(plan.bass, bassNote(plan.tonic, chord, plan.bass.low, 0), start, beats, 0.85f,
           plan.bass.pan);
    if (plan.melody.level > 0) {
      int tonic = plan.tonic;
      while (tonic + 12 <= plan.melodyHigh &&
             std::abs(tonic + 12 - previous) < std::abs(tonic - previous))
        tonic += 12;
      while (tonic < plan.melody.low) tonic += 12;
      play(plan.melody, tonic, start, beats * 0.8, 0.8f, plan.melody.pan);
    }
  }

  const SongPlan& plan;
  StereoBus bus;
  SeededRandom random;
  double beat;                                         // seconds
  using SoundKey = std::tuple<const Part*, int, int>;  // part, note, milliseconds held
  std::map<SoundKey, std::vector<float>> sounds;
  using ChordKey = std::tuple<int, std::vector<int>, int>;  // root, intervals, ms held
  std::map<ChordKey, std::vector<float>> chordSounds;
  std::vector<float> scratch;
};

}  // namespace

platform::AudioClip renderSong(const SongPlan& plan) {
  std::size_t bars = 0;
  for (const Section& section : plan.sections) bars += section.bars.size();
  const double seconds =
      kLeadIn + static_cast<double>(bars) * plan.beatsPerBar * 60.0 / plan.tempo + kTail;
  // Only the mix leaves the performer: its note and chord caches and the echo send are
  // freed before the song is mastered, which keeps the memory a song needs low.
  std::vector<float> s = [&] {
    Performer performer(plan, seconds);
    performer.perform();
    return std::move(performer.mix());
  }();
  finishSamples(s, 2, kRate,
                {.fadeInSeconds = 0.005f, .fadeOutSeconds = 0.0f, .peak = 0.7f, .maxRms = 0.09f});
  // The song ends a quarter second after the last ringing note has fallen 60 dB below
  // full scale, so the player's gap before the next song is not lengthened by dead air;
  // then its last seconds fade to silence.
  // A plan that gives its length keeps it exactly, so the song lasts as long heard or not, on
  // every platform (whose floating point may move that point by a few samples).
  std::size_t last = s.size();
  while (last > 0 && std::abs(s[last - 1]) < 1e-3f) --last;
  const std::size_t heard = std::min(s.size() / 2, last / 2 + kRate / 4);
  s.resize((plan.frames > 0 ? plan.frames : heard) * 2);
  fadeEdges(s, 2, 0, static_cast<int>(kFadeOut * kRate));
  return makeClip(plan.name, s, 2, kRate);
}

}  // namespace content
