/*
 * Holds the settings of one sound source and turns play, one-shot and stop calls into voice
 * commands on its mixer. The constructor registers the source and the destructor removes it. In
 * between, calls into the mixer hold its lock, so a stop and the start that follows it form one
 * step. Without a mixer the settings still change, but nothing starts.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"

namespace platform {

AudioSource::AudioSource(AudioMixer& owner, std::string name)
    : mixer(&owner), sourceName(std::move(name)) {
  const std::scoped_lock held(owner.lock);
  sourceId = owner.attach(*this);
}

AudioSource::~AudioSource() {
  if (mixer != nullptr) {
    const std::scoped_lock held(mixer->lock);
    mixer->detach(*this);
  }
}

// The mixer reads the volume and the loop flag while it renders.
void AudioSource::setVolume(float newVolume) {
  // NaN is tested first because clamp would let it through: NaN becomes 0, 1.5 becomes 1.
  const float clamped = std::isnan(newVolume) ? 0.0f : std::clamp(newVolume, 0.0f, 1.0f);
  if (mixer == nullptr) {
    gain = clamped;
    return;
  }
  const std::scoped_lock held(mixer->lock);
  gain = clamped;
}

void AudioSource::setLoop(bool newLoop) {
  if (mixer == nullptr) {
    looping = newLoop;
    return;
  }
  const std::scoped_lock held(mixer->lock);
  looping = newLoop;
}

void AudioSource::play() {
  if (mixer == nullptr) {
    return;
  }
  const std::scoped_lock held(mixer->lock);
  mixer->request(AudioRequestKind::Play, *this, mainClip, gain);
  // Ends the clip's previous run so that repeated calls don't stack; with no clip set, play()
  // still silences the old one.
  mixer->stopVoices(*this, /*oneShotsToo=*/false);
  if (mainClip) {
    mixer->startVoice(*this, mainClip, 1.0f, /*oneShot=*/false);
  } else {
    debugLog("audio: " + sourceName + ": play() without a clip");
  }
}

void AudioSource::playOneShot(AudioClipRef oneShot, float volumeScale) {
  if (mixer == nullptr) {
    return;
  }
  const std::scoped_lock held(mixer->lock);
  mixer->request(AudioRequestKind::OneShot, *this, oneShot, volumeScale);
  if (oneShot) {
    // Moved only here, after request() has used it. A negative scale counts as 0, but values above
    // 1 pass.
    mixer->startVoice(*this, std::move(oneShot), std::max(volumeScale, 0.0f), /*oneShot=*/true);
  } else {
    debugLog("audio: " + sourceName + ": playOneShot() without a clip");
  }
}

void AudioSource::stop() {
  if (mixer == nullptr) {
    return;
  }
  const std::scoped_lock held(mixer->lock);
  mixer->request(AudioRequestKind::Stop, *this, mainClip, gain);
  mixer->stopVoices(*this, /*oneShotsToo=*/true);
}

bool AudioSource::isPlaying() const {
  if (mixer == nullptr) {
    return false;
  }
  const std::scoped_lock held(mixer->lock);
  return mixer->isPlaying(*this);
}

}  // namespace platform
