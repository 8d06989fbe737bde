#pragma once
// Plays a song plan: composes the melody from the plan's seed, lays out every note of the four
// parts over the chords, and makes the song's samples a block at a time as it plays. Each note is
// synthesised whole when the block that reaches its start is made, and let go once it has
// sounded; the echo runs sample by sample. So the samples are the same for any sizes of block,
// and only the notes sounding are held.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "content/audio/Echo.h"
#include "content/audio/SongPlan.h"
#include "platform/audio/AudioClip.h"

namespace content {

inline constexpr int kSongRate = 44100;
inline constexpr int kSongChannels = 2;

// A song as a stream of 44.1 kHz stereo blocks; starts and ends on silence. The same plan gives
// the same samples.
class SongStream : public platform::AudioStream {
 public:
  // The song as long as the plan says (as songFrames).
  explicit SongStream(const SongPlan& plan);
  // The song cut (or lengthened with silence) to `frames`, its last seconds faded out or not.
  SongStream(const SongPlan& plan, std::size_t frames, bool fadeOut);
  ~SongStream() override;
  SongStream(const SongStream&) = delete;
  SongStream& operator=(const SongStream&) = delete;

  void read(std::span<float> out) override;
  // Skipped notes are let go unheard and their echoes with them: the song goes on from there as
  // the notes still sounding play on, without the echo of what was skipped.
  void skip(std::size_t frames) override;

  std::size_t frames() const { return length; }
  // Notes being heard now, for the tests of what is held.
  std::size_t notesSounding() const { return sounding.size(); }

  // One note or chord of the song, laid out before it plays.
  struct Note {
    std::size_t start = 0;   // frame
    std::size_t frames = 0;  // how long it sounds
    const Part* part = nullptr;
    std::vector<int> pitches;  // one note, or a chord's notes low to high
    float held = 0;            // seconds
    float gain = 0;
    float pan = 0;
    float echo = 0;
  };

 private:
  // A note being heard: synthesised whole and panned, with its send to the echo.
  struct Sounding {
    std::size_t start = 0;
    std::vector<float> stereo;  // interleaved, the note's gain in it
    float send = 0;             // of the mid signal
  };

  void start(std::size_t end);
  void letGo(std::size_t before);

  SongPlan plan;
  std::vector<Note> notes;  // by start
  std::vector<Sounding> sounding;
  std::size_t nextNote = 0;
  std::size_t length;
  std::size_t position = 0;
  bool fadeOut;
  Echo echo;
  std::vector<float> send;  // one block's send to the echo
};

// The song's length in frames: the plan's, or, for a plan without one, where the song ends by
// itself, a quarter second after its last note has fallen 60 dB under full scale.
std::size_t songFrames(const SongPlan& plan);

// The whole song at once, made in blocks of `blockFrames` (0: one block).
std::vector<float> renderSongSamples(const SongPlan& plan, std::size_t blockFrames = 0);
// The whole song as a 16-bit clip.
platform::AudioClip renderSong(const SongPlan& plan);

}  // namespace content
