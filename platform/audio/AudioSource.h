#pragma once
// A sound source, as a game object carries one: a clip, a volume, a loop flag;
// play the clip, play another clip once over whatever plays, stop. The sound
// itself is made by the AudioMixer the source belongs to, which must be
// created first; a source that outlives its mixer does nothing.

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace platform {

class AudioMixer;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioSource {
 public:
  explicit AudioSource(AudioMixer& mixer, std::string name = "AudioSource");
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // Takes effect at the next play(); what plays goes on with the clip it started with.
  void setClip(AudioClipRef newClip) { mainClip = std::move(newClip); }
  const AudioClipRef& clip() const { return mainClip; }
  // Clamped to 0..1 (a fade that overshoots below 0 is silence). Applies at
  // once to everything the source plays.
  void setVolume(float newVolume);
  float volume() const { return gain; }
  // Applies at once to the clip started by play().
  void setLoop(bool newLoop);
  bool loop() const { return looping; }

  // Plays the clip from its start; a clip already started by play() restarts,
  // one-shots go on.
  void play();
  // Plays `oneShot` once at volume() × volumeScale, over whatever plays.
  void playOneShot(AudioClipRef oneShot, float volumeScale = 1.0f);
  // Stops everything the source plays, one-shots included.
  void stop();
  // Whether the clip started by play() still plays (one-shots do not count;
  // AudioMixer::voiceCount sees those).
  bool isPlaying() const;

  int id() const { return sourceId; }
  const std::string& name() const { return sourceName; }

 private:
  friend class AudioMixer;
  AudioMixer* mixer;
  int sourceId;
  std::string sourceName;
  AudioClipRef mainClip;
  float gain = 1.0f;
  bool looping = false;
};

}  // namespace platform
