#pragma once
// What a song is made of before it is played: a key, a tempo, bars of chords, and the
// instruments and patterns of its four parts (chords, arpeggio, bass, melody).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "content/audio/Echo.h"
#include "content/audio/Instrument.h"

namespace content {

struct Chord {
  int root = 0;                // semitones above the key's tonic
  std::vector<int> intervals;  // semitones above the root
};

struct Section {
  std::vector<Chord> bars;  // one chord per bar
  int melody = -1;          // which tune the melody plays; -1 rests. Equal ids, equal tunes.
  bool bass = true;
  // The last section: its chord is struck once and rings, and the melody holds the tonic.
  bool ending = false;
};

// A bass note within a bar.
struct BassHit {
  double beat = 0;
  int tone = 0;  // 0 root, 1 fifth, 2 root an octave up
  double beats = 1;
};

// One part: an instrument, its register and its place in the mix.
struct Part {
  Instrument instrument;
  int low = 60;     // lowest note the part plays
  float level = 0;  // 0 leaves the part out
  float pan = 0;    // centre of the part; chords and arpeggios spread around it
  float echo = 0;   // send to the echo
};

struct SongPlan {
  std::string name;
  std::uint64_t seed = 1;
  int tonic = 60;          // the key's tonic as a note number
  std::vector<int> scale;  // semitones above the tonic, from 0 up
  double tempo = 90;       // beats per minute
  int beatsPerBar = 4;
  std::vector<Section> sections;

  // Chords: held through each bar when chordHits is empty, else struck on these beats.
  Part chords;
  std::vector<double> chordHits;
  double chordBeats = 1;  // how long a struck chord is held

  Part arpeggio;
  std::vector<int> arpeggioPattern;  // index into the chord's notes, low to high, per step
  int arpeggioStepsPerBeat = 2;

  Part bass;
  std::vector<BassHit> bassHits;

  Part melody;
  int melodyHigh = 84;  // highest note of the melody; melody.low is the lowest

  EchoSettings echo;
  // Level of the whole song: the songs are set to about the same loudness by it.
  float gain = 1.0f;

  // The song's length in frames at 44.1 kHz, a quarter second after its last note has fallen
  // silent: a player nobody hears takes the song's length from here without rendering it, and
  // the render keeps it exactly. 0: the render ends the song there itself. Checked against the
  // render by the tests.
  std::size_t frames = 0;
};

}  // namespace content
