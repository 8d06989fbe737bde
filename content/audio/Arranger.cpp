/*
 * Turns a song plan into stereo samples in two stages. First a composer walks the plan's sections,
 * drawing tunes, small timing shifts and loudness changes from one seeded generator, and fills a
 * list of notes with start frames and lengths. The stream sorts that list, and each read
 * synthesises the notes that begin in its block, mixes those still sounding, adds the echo and
 * applies the gain and fades. Reading and skipping share a frame position and an index into the
 * sorted list, and both move only forward. A plan that gives no length is measured by rendering it
 * once without the closing fade.
 */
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
#include "platform/audio/AudioClip.h"

namespace content {
namespace {

constexpr int kRate = kSongRate;
constexpr double kLeadIn = 0.12;   // silence before the first note
constexpr double kTail = 3.5;      // room after the last bar for the final chord to ring
constexpr double kFadeIn = 0.005;  // seconds over which the song's first sound rises
constexpr double kFadeOut = 2.5;   // seconds over which the song's last sound fades to silence

// The second modulo keeps the result in 0..11 for negative notes as well, since % keeps the sign
// in C++: -1 gives -1 + 12 = 11.
int pitchClass(int note) { return ((note % 12) + 12) % 12; }

// Compares pitch classes, so a note matches in whatever octave it lies, and intervals of an octave
// or more fold down.
bool inChord(int tonic, const Chord& chord, int note) {
  return std::any_of(chord.intervals.begin(), chord.intervals.end(), [&](int interval) {
    return pitchClass(tonic + chord.root + interval) == pitchClass(note);
  });
}

// The chord's notes from `low` up over `octaves`, low to high.
std::vector<int> chordNotes(int tonic, const Chord& chord, int low, int octaves) {
  std::vector<int> notes;
  // The upper end is left out, so one octave gives each pitch class of the chord once; counting
  // upwards gives the low-to-high order that the stereo spread relies on.
  for (int n = low; n < low + 12 * octaves; ++n)
    if (inChord(tonic, chord, n)) notes.push_back(n);
  return notes;
}

// The root is the lowest one at or above `low`, within low..low+11. Tone 1 is the note seven
// semitones up, dropped an octave if it would reach low+12: with low 36, root 40 gives 47, but
// root 43 gives 38 instead of 50. Tone 2 is the octave above the root, and other values give the
// root.
int bassNote(int tonic, const Chord& chord, int low, int tone) {
  const int root = low + pitchClass(tonic + chord.root - low);
  if (tone == 1) return root + 7 >= low + 12 ? root - 5 : root + 7;
  return tone == 2 ? root + 12 : root;
}

// A note of a tune before it has a place in the song; the same tune can be laid down again at
// another section's start.
struct MelodyNote {
  double beat;  // from the start of the section
  double beats;
  int note;
};

// Bar rhythms in beats; a negative length is a rest. Phrases close on a long note.
const std::vector<std::vector<double>>& bodyRhythms(int beatsPerBar) {
  // The lengths in a row, rests counted by their absolute value, must add up to the bar, because
  // each bar starts counting again from its own first beat.
  static const std::vector<std::vector<double>> four = {
      {1, 1, 2}, {2, 1, 1}, {1.5, 0.5, 2},    {1, 1, 1, 1}, {0.5, 0.5, 1, 2},
      {3, 1},    {2, 2},    {1.5, 0.5, 1, 1}, {-1, 1, 2},   {2, -1, 1}};
  static const std::vector<std::vector<double>> three = {
      {2, 1}, {1, 1, 1}, {3}, {1.5, 0.5, 1}, {1, 2}, {0.5, 0.5, 1, 1}, {-1, 1, 1}};
  return beatsPerBar == 3 ? three : four;
}

// Each row ends on a note of two beats or more, which the tune writer counts as long, so a phrase
// closes on a chord tone.
const std::vector<std::vector<double>>& closingRhythms(int beatsPerBar) {
  static const std::vector<std::vector<double>> four = {{4}, {1, 3}, {2, 2}, {-1, 3}};
  static const std::vector<std::vector<double>> three = {{3}, {1, 2}};
  return beatsPerBar == 3 ? three : four;
}

// Walks the weights, taking each from the draw until the rest falls inside one. With weights 0.5,
// 3, 2 and x = 3.0, the first leaves 2.5, which is under 3, so index 1 is picked. The last index
// is returned if rounding carries x past the end. The list must not be empty.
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
  // The melody's range reduced to notes of the scale. From here on the tune moves by index in this
  // list, so a difference of 1 is one scale step, whatever its size in semitones.
  std::vector<int> scale;
  for (int n = plan.melody.low; n <= plan.melodyHigh; ++n)
    if (std::find(plan.scale.begin(), plan.scale.end(), pitchClass(n - plan.tonic)) !=
        plan.scale.end())
      scale.push_back(n);
  const int count = static_cast<int>(scale.size());
  // Start from the scale note nearest the last one played, so that sections join without a leap;
  // of two equally near, the lower wins.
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
      // A rest has already moved `pos` on; it leaves `at` alone, so the next note still moves from
      // the last one sounded.
      if (d < 0) continue;
      const double progress = beat / length;
      // The index the tune leans towards: a quarter of the way up the range at both ends of the
      // section and 70% at its middle. With 10 scale notes that is 2.5, then 7, then 2.5 again.
      const double target = count * (0.25 + 0.45 * std::sin(std::numbers::pi * progress));
      // The first beat of a bar is strong, and in four-beat bars the third as well; notes that
      // begin between beats are not.
      const bool strong =
          beat == std::floor(beat) && (static_cast<int>(beat) % plan.beatsPerBar == 0 ||
                                       (plan.beatsPerBar == 4 && static_cast<int>(beat) % 4 == 2));
      std::vector<float> weights;
      std::vector<int> choices;
      if (strong || d >= 1.5) {
        // Chord tones up to three scale steps away. Neighbours weigh most and staying put least,
        // so the tune keeps moving; a move towards the target gains 60%.
        for (int j = std::max(0, at - 3); j <= std::min(count - 1, at + 3); ++j) {
          if (!inChord(plan.tonic, chord, scale[static_cast<std::size_t>(j)])) continue;
          const int distance = std::abs(j - at);
          float w = distance == 0 ? 0.5f : distance == 1 ? 3.0f : distance == 2 ? 2.0f : 1.0f;
          if ((j - at) * (target - at) > 0) w *= 1.6f;
          choices.push_back(j);
          weights.push_back(w);
        }
      } else {
        // Short notes on weak beats may leave the chord. Single steps are four times as likely as
        // a repeat or a skip before the lean towards the target. The repeat is within range, so
        // this branch leaves at least one choice.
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
        // `best` begins at the current note, which is not a chord tone here or it would have been
        // a choice already. The first chord tone found therefore replaces it, and later ones only
        // if nearer. If the range holds none, the current note is repeated.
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

// Spread of a note of a chord across the stereo field, low notes to the left.
float spread(const Part& part, std::size_t index, std::size_t count) {
  // Notes lie evenly from 0.3 left to 0.3 right of the part's own place: three notes sit at pan -
  // 0.3, pan and pan + 0.3. A single note stays at the part's pan.
  if (count < 2) return part.pan;
  return part.pan + 0.6f * (static_cast<float>(index) / static_cast<float>(count - 1) - 0.5f);
}

// Lays out every note of the song in the order it is played, drawing from the plan's seed.
class Composer {
 public:
  // Keeps references to both arguments, and the notes it adds point at parts inside `plan`, so the
  // plan must outlive the notes and stay where it is. `beat` is a beat's length: 0.6 seconds at
  // tempo 100.
  Composer(const SongPlan& plan, std::vector<SongStream::Note>& notes)
      : plan(plan), notes(notes), random(plan.seed), beat(60.0 / plan.tempo) {}

  // One generator serves tunes, timing and loudness, so the order of the draws is part of the
  // song: adding, removing or moving one changes what is drawn afterwards for the same seed.
  void compose() {
    double start = kLeadIn;
    int previous = (plan.melody.low + plan.melodyHigh) / 2;
    // Tunes by the section's melody number. A number seen before brings back the same notes,
    // composed over the chords of the first section that used it, with fresh timing and loudness.
    std::map<int, std::vector<MelodyNote>> tunes;
    for (const Section& section : plan.sections) {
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
            // Held for 92% of the written length, which leaves a little air before the next note.
            play(plan.melody, n.note, start + n.beat * beat + jitter(), n.beats * 0.92,
                 (onBar ? 0.9f : 0.75f) + random.between(-0.05f, 0.05f), plan.melody.pan);
          }
        }
      }
      start += static_cast<double>(section.bars.size()) * barSeconds();
    }
  }

 private:
  double barSeconds() const { return beat * plan.beatsPerBar; }
  double jitter() { return random.between(-0.006f, 0.006f); }

  // Rounds to the nearest frame. The clamp comes before the cast because a negative value cannot
  // be converted to an unsigned type.
  static std::size_t frameAt(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, std::round(seconds * kRate)));
  }

  void play(const Part& part, int note, double start, double beats, float velocity, float pan) {
    const auto held = static_cast<float>(beats * beat);
    notes.push_back({.start = frameAt(start),
                     .frames = noteFrames(part.instrument, {note}, held),
                     .part = &part,
                     .pitches = {note},
                     .held = held,
                     .gain = part.level * velocity,
                     .pan = pan,
                     .echo = part.echo});
  }

  // A chord's notes spread across the stereo field around the part's place.
  void playChord(const Chord& chord, double start, double beats, float velocity) {
    // The whole chord becomes one entry with several pitches and a shared gain; the stream spreads
    // the pitches when it synthesises them.
    const auto held = static_cast<float>(beats * beat);
    std::vector<int> pitches = chordNotes(plan.tonic, chord, plan.chords.low, 1);
    const std::size_t frames = noteFrames(plan.chords.instrument, pitches, held);
    notes.push_back({.start = frameAt(start),
                     .frames = frames,
                     .part = &plan.chords,
                     .pitches = std::move(pitches),
                     .held = held,
                     .gain = plan.chords.level * velocity,
                     .pan = plan.chords.pan,
                     .echo = plan.chords.echo});
  }

  // How long the entry sounds, ringing after the hold included: the longest of its pitches,
  // rounded up so that the end is not cut.
  static std::size_t noteFrames(const Instrument& instrument, const std::vector<int>& pitches,
                                float held) {
    std::size_t frames = 0;
    for (int pitch : pitches)
      frames = std::max(frames, static_cast<std::size_t>(std::ceil(
                                    noteSeconds(instrument, noteFrequency(pitch), held) * kRate)));
    return frames;
  }

  void playBar(const Section& section, const Chord& chord, double start) {
    if (plan.chords.level > 0) {
      // Without a hit pattern the chord is struck once and held for the full bar.
      if (plan.chordHits.empty()) {
        playChord(chord, start, plan.beatsPerBar, 0.8f);
      } else {
        for (double hit : plan.chordHits)
          playChord(chord, start + hit * beat + jitter(), plan.chordBeats,
                    (hit == 0 ? 0.8f : 0.65f) + random.between(-0.05f, 0.05f));
      }
    }
    if (plan.arpeggio.level > 0 && !plan.arpeggioPattern.empty()) {
      const std::vector<int> tones = chordNotes(plan.tonic, chord, plan.arpeggio.low, 2);
      const int steps = plan.beatsPerBar * plan.arpeggioStepsPerBeat;
      const double step = 1.0 / plan.arpeggioStepsPerBeat;
      for (int s = 0; s < steps; ++s) {
        // The pattern restarts with each bar and repeats if it is shorter than the bar. Entries
        // wrap around the tones available: with six tones, entry 7 plays tone 1.
        const std::size_t index =
            static_cast<std::size_t>(
                plan.arpeggioPattern[static_cast<std::size_t>(s) % plan.arpeggioPattern.size()]) %
            tones.size();
        const bool onBeat = s % plan.arpeggioStepsPerBeat == 0;
        // Each note is held for two steps, so it overlaps the one after it.
        play(plan.arpeggio, tones[index], start + s * step * beat + jitter(), 2 * step,
             (onBeat ? 0.8f : 0.62f) + random.between(-0.06f, 0.06f),
             spread(plan.arpeggio, index, tones.size()));
      }
    }
    if (section.bass && plan.bass.level > 0) {
      // Bass notes get no jitter and no random loudness, so they fall exactly on their beats.
      for (const BassHit& hit : plan.bassHits)
        play(plan.bass, bassNote(plan.tonic, chord, plan.bass.low, hit.tone),
             start + hit.beat * beat, hit.beats, hit.beat == 0 ? 0.9f : 0.75f, plan.bass.pan);
    }
  }

  // The final chord: struck once and left to ring, the arpeggio rolled up through it
  // once, the melody settling on the tonic.
  void playEnding(const Section& section, double start, int previous) {
    // Only the first bar's chord is used, held over the length of all the section's bars, so an
    // ending needs at least one bar.
    const Chord& chord = section.bars.front();
    const double beats = static_cast<double>(section.bars.size() * plan.beatsPerBar);
    if (plan.chords.level > 0) playChord(chord, start, beats, 0.75f);
    if (plan.arpeggio.level > 0) {
      const std::vector<int> tones = chordNotes(plan.tonic, chord, plan.arpeggio.low, 2);
      // Notes enter 0.18 of a beat apart, each a little softer than the last: 0.70, 0.67, 0.64 and
      // so on.
      for (std::size_t i = 0; i < tones.size(); ++i)
        play(plan.arpeggio, tones[i], start + static_cast<double>(i) * 0.18 * beat, beats,
             0.7f - 0.03f * static_cast<float>(i), spread(plan.arpeggio, i, tones.size()));
    }
    if (plan.bass.level > 0)
      play(plan.bass, bassNote(plan.tonic, chord, plan.bass.low, 0), start, beats, 0.85f,
           plan.bass.pan);
    if (plan.melody.level > 0) {
      // Climbs by octaves while that comes nearer to the last melody note and stays in range, then
      // lifts the result to the range's low end if needed. From tonic 60 with previous 76 and top
      // 84, 72 is taken and 84 is not, being farther away.
      int tonic = plan.tonic;
      while (tonic + 12 <= plan.melodyHigh &&
             std::abs(tonic + 12 - previous) < std::abs(tonic - previous))
        tonic += 12;
      while (tonic < plan.melody.low) tonic += 12;
      play(plan.melody, tonic, start, beats * 0.8, 0.8f, plan.melody.pan);
    }
  }

  const SongPlan& plan;
  std::vector<SongStream::Note>& notes;
  SeededRandom random;
  double beat;  // seconds
};

// Seconds from the song's start to the end of its last bar and the room after it.
double spanSeconds(const SongPlan& plan) {
  // Eight bars of four beats at tempo 120 last 16 seconds, which makes 19.62 with the lead-in and
  // the tail.
  std::size_t bars = 0;
  for (const Section& section : plan.sections) bars += section.bars.size();
  return kLeadIn + static_cast<double>(bars) * plan.beatsPerBar * 60.0 / plan.tempo + kTail;
}

std::size_t spanFrames(const SongPlan& plan) {
  return static_cast<std::size_t>(std::ceil(spanSeconds(plan) * kRate));
}

// Raised cosine from 0 at frame 0 to 1 at frame n.
float rise(std::size_t i, std::size_t n) {
  // `n` must not be zero; both callers ensure it by first checking that the frame lies inside a
  // fade of `n` frames.
  return 0.5f - 0.5f * static_cast<float>(std::cos(std::numbers::pi * static_cast<double>(i) /
                                                   static_cast<double>(n)));
}

}  // namespace

// Measuring may build another stream, but through the constructor that is given its length, so
// this does not recurse.
SongStream::SongStream(const SongPlan& songPlan)
    : SongStream(songPlan, songFrames(songPlan), true) {}

SongStream::SongStream(const SongPlan& songPlan, std::size_t frames, bool fadeOut)
    : plan(songPlan), length(frames), fadeOut(fadeOut), echo(2, songPlan.echo, kRate) {
  // The notes point into this stream's own copy of the plan.
  Composer(plan, notes).compose();
  // The composer adds a section's bars before its melody, so starts are out of order, while
  // start() stops at the first note not yet due. A stable sort keeps notes with equal starts in
  // the order they were composed.
  std::stable_sort(notes.begin(), notes.end(),
                   [](const Note& a, const Note& b) { return a.start < b.start; });
}

SongStream::~SongStream() = default;

// Every note that starts before `end` is synthesised, in the order of the notes.
void SongStream::start(std::size_t end) {
  std::vector<float> mono;
  for (; nextNote < notes.size() && notes[nextNote].start < end; ++nextNote) {
    const Note& note = notes[nextNote];
    // Notes that ended before the current position, as after a skip, or that begin past the song's
    // end are passed over without being synthesised; the index still moves on.
    if (note.start + note.frames <= position || note.start >= length) continue;
    Sounding heard{.start = note.start, .stereo = std::vector<float>(2 * note.frames, 0.0f)};
    for (std::size_t i = 0; i < note.pitches.size(); ++i) {
      renderNote(note.part->instrument, noteFrequency(note.pitches[i]), note.held, 1.0f, kRate,
                 mono);
      // The pitches of a chord are spread here, while a single note, such as one of the arpeggio,
      // already carries its own place.
      const float pan =
          note.pitches.size() > 1 ? spread(*note.part, i, note.pitches.size()) : note.pan;
      addPanned(heard.stereo, mono, pan, note.gain);
    }
    // A centred mono note sends as much as it has.
    heard.send = note.echo * std::numbers::sqrt2_v<float> / 2.0f;
    sounding.push_back(std::move(heard));
  }
}

// Past the song's end nothing more is heard.
void SongStream::letGo(std::size_t before) {
  // `stereo` holds two samples per frame, hence the half. At the song's end everything goes, even
  // notes that would ring on.
  std::erase_if(sounding, [&](const Sounding& s) {
    return s.start + s.stereo.size() / 2 <= before || before >= length;
  });
}

// `out` is interleaved stereo and is overwritten. The steps depend on their order: notes due in
// this block must exist before mixing, the echo needs the finished send, and the fades come last
// so that they cover the echoes too.
void SongStream::read(std::span<float> out) {
  const std::size_t n = out.size() / 2;
  std::fill(out.begin(), out.end(), 0.0f);
  send.assign(n, 0.0f);
  const std::size_t end = position + n;
  start(end);
  for (const Sounding& s : sounding) {
    // The part of the note inside this block. At position 1000 with 512 frames to fill, a note at
    // 1200 lasting 600 frames gives 1200 to 1512: it is read from its beginning and mixed in 200
    // frames into the block.
    const std::size_t from = std::max(position, s.start);
    const std::size_t to = std::min(end, s.start + s.stereo.size() / 2);
    if (from >= to) continue;
    const float* in = s.stereo.data() + 2 * (from - s.start);
    float* mix = out.data() + 2 * (from - position);
    float* wet = send.data() + (from - position);
    for (std::size_t i = 0; i < to - from; ++i) {
      mix[2 * i] += in[2 * i];
      mix[2 * i + 1] += in[2 * i + 1];
      wet[i] += s.send * (in[2 * i] + in[2 * i + 1]);
    }
  }
  echo.add(send, out);
  const std::size_t fadeIn = static_cast<std::size_t>(kFadeIn * kRate);
  // Capped at the song's length, so in a song shorter than the fade the curve still spans from
  // full level to silence.
  const std::size_t fadeOutFrames =
      fadeOut ? std::min(length, static_cast<std::size_t>(kFadeOut * kRate)) : 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t frame = position + i;
    // Frames past the end get weight 0, so reading on after the song gives silence.
    float weight = frame < length ? plan.gain : 0.0f;
    if (frame < fadeIn) weight *= rise(frame, fadeIn);
    // `frame < length` has to be tested first, because the unsigned subtraction would wrap past
    // the end. On the last frame the distance is 0, so the song lands exactly on silence.
    if (frame < length && length - 1 - frame < fadeOutFrames)
      weight *= rise(length - 1 - frame, fadeOutFrames);
    out[2 * i] *= weight;
    out[2 * i + 1] *= weight;
  }
  letGo(end);
  position = end;
}

void SongStream::skip(std::size_t frames) {
  // The position moves first because both calls below judge by it: notes that have ended are
  // dropped, and those still ringing are synthesised whole, to be picked up midway by the next
  // read.
  position += frames;
  letGo(position);
  // Notes that started in the skipped stretch and sound on are heard from here.
  start(position);
  // A fresh echo has empty delay lines, so no repeats from before the skip are heard.
  echo = Echo(2, plan.echo, kRate);
}

std::size_t songFrames(const SongPlan& plan) {
  if (plan.frames > 0) return plan.frames;
  // The song ends a quarter second after the last ringing note has fallen 60 dB below full
  // scale, so the player's gap before the next song is not lengthened by dead air.
  const std::size_t span = spanFrames(plan);
  // Rendered with no closing fade, which would itself pull the level under the threshold and hide
  // where the notes die away. This costs a full synthesis of the song, held whole in memory.
  SongStream whole(plan, span, false);
  std::vector<float> s(2 * span);
  whole.read(s);
  // Counts interleaved samples, so the louder channel decides. An amplitude of 0.001 is 60 dB
  // below full scale; halving gives frames, and the quarter second adds 11025, never going past
  // the rendered span.
  std::size_t last = s.size();
  while (last > 0 && std::abs(s[last - 1]) < 1e-3f) --last;
  return std::min(span, last / 2 + kRate / 4);
}

std::vector<float> renderSongSamples(const SongPlan& plan, std::size_t blockFrames) {
  SongStream stream(plan);
  std::vector<float> s(2 * stream.frames());
  // The last block is shortened to what is left when the length is not a multiple of the block.
  const std::size_t block = blockFrames > 0 ? blockFrames : stream.frames();
  for (std::size_t at = 0; at < stream.frames(); at += block)
    stream.read(std::span<float>(s).subspan(2 * at, 2 * std::min(block, stream.frames() - at)));
  return s;
}

platform::AudioClip renderSong(const SongPlan& plan) {
  return makeClip(plan.name, renderSongSamples(plan), 2, kRate);
}

}  // namespace content
