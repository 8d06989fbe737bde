#pragma once
// The mixer: owns every voice that plays, renders them as interleaved stereo
// PCM at 44100 Hz, and moves playback on as time passes (by rendering, or by
// advance() when nothing is to be heard, as in the headless backend). It also
// keeps a record of the requests made to its sources, so tests can check
// what would be heard without speakers: the latest kRequestsKept of them, so
// a game played for hours holds no more than one played for minutes.
//
// The game and its sources use it from the game's thread; render() may run on
// a sound device's own thread (a window mixes there, so the sound plays on
// while the game's thread sleeps). One lock keeps the voices, the sources'
// volumes and loop flags, the mute and the clock consistent between the two;
// the record of requests belongs to the game's thread.
//
// One-shots of one clip started on one source in the same instant play as one
// voice: identical sounds in step add up in amplitude, so ten cards laid out
// at once would sound 20 dB louder than one. Such starts add up by power
// instead (two sound 3 dB louder than one), to at most kStackLimit times the
// loudest of them. Every request is still recorded.
//
// A streamed clip (a song) is made as it plays: its voice asks its stream for each
// block the mix needs, so only that block is ever held. The mix can go through a
// master stage (a gain and a limiter, see MasterStage) on its way out.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/MasterStage.h"

namespace platform {

enum class AudioRequestKind { Play, OneShot, Stop };

struct AudioRequest {
  AudioRequestKind kind = AudioRequestKind::Play;
  std::string clip;  // clip name; empty when there was no clip
  int sourceId = 0;
  std::string source;      // source name
  float volume = 0;        // Play and Stop: the source's volume; OneShot: the volume scale
  float sourceVolume = 0;  // the source's volume at the request
  double time = 0;         // mixer time (seconds) of the request
};

class AudioMixer {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;
  // Bound of simultaneous starts of one clip, relative to the loudest (+5.6 dB).
  static constexpr float kStackLimit = 1.9f;
  // Requests kept in the record (a hand makes several hundred).
  static constexpr std::size_t kRequestsKept = 4096;

  AudioMixer() = default;
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Fills `interleaved` (left, right, left, ...) with the next size()/2
  // frames of the mix, clamped to -1..1, and advances playback by as much.
  void render(std::span<float> interleaved);
  void render(std::span<std::int16_t> interleaved);
  // Advances playback by `seconds` without producing sound; fractions of a
  // frame carry over to the next call.
  void advance(double seconds);

  // A muted mixer renders silence while every voice moves on as if heard (the window is
  // minimised: the game goes on, unheard). Requests are recorded as ever.
  void setMuted(bool on);
  bool muted() const;

  // Whether an audio device plays the mix: the backend that opened one says so (headless, or
  // when the device failed to open, nobody does). What only makes sound, as the songs, need not be
  // synthesised without one. Playback and the record of requests go on the same either way.
  void setDeviceOpen(bool open) { deviceIsOpen = open; }
  bool deviceOpen() const { return deviceIsOpen; }

  // Sends what render() makes through a master stage from now on (none at first: the mix leaves
  // as it is summed). Muted or advanced playback does not go through it.
  void setMaster(const MasterSettings& settings);

  // Seconds of playback so far.
  double time() const;
  // Voices playing; simultaneous starts of one clip on one source are one voice.
  std::size_t voiceCount() const;

  // The latest requests, oldest first.
  const std::deque<AudioRequest>& requests() const { return record; }
  void clearRequests() { record.clear(); }

 private:
  friend class AudioSource;
  struct Voice {
    const AudioSource* source;
    AudioClipRef clip;
    double position;  // in frames of the clip
    float scale;      // 1 for the source's own clip, the volume scale for a one-shot
    bool oneShot;
    std::int64_t startFrame;              // mixer frame at the start
    float stackPower;                     // sum of the squared scales of the starts it plays
    float stackLoudest;                   // largest scale among them
    std::unique_ptr<AudioStream> stream;  // a streamed clip's samples
  };

  // Every private member below the lock is used with it held.
  double timeHeld() const { return static_cast<double>(framesDone) / kSampleRate; }
  int attach(AudioSource& source);
  void detach(AudioSource& source);
  void request(AudioRequestKind kind, const AudioSource& source, const AudioClipRef& clip,
               float volume);
  void startVoice(const AudioSource& source, AudioClipRef clip, float scale, bool oneShot);
  void stopVoices(const AudioSource& source, bool oneShotsToo);
  bool isPlaying(const AudioSource& source) const;
  // Mixes `frames` frames into `out` (or only advances when out is null);
  // returns false once the voice has ended.
  bool mixVoice(Voice& voice, float* out, std::int64_t frames);
  bool mixStream(Voice& voice, float* out, std::int64_t frames);
  void mix(float* out, std::int64_t frames);

  mutable std::mutex lock;
  std::vector<AudioSource*> sources;
  std::vector<Voice> voices;
  std::vector<float> mixScratch;
  std::vector<float> streamScratch;
  std::optional<MasterStage> master;
  std::deque<AudioRequest> record;
  std::int64_t framesDone = 0;
  double pendingFrames = 0;
  int nextSourceId = 1;
  bool mutedOutput = false;
  bool deviceIsOpen = false;
};

}  // namespace platform
