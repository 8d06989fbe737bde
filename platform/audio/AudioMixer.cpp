/*
 * Mixes the sources' voices into stereo blocks and keeps the playback clock. Both render() calls
 * and advance() end in mix(), which moves each voice on, drops those that ended and then adds the
 * frames to the clock. Streamed voices go through mixStream, the others are resampled from their
 * samples in mixVoice. A null output means that time passes unheard. The public calls that touch
 * voices or the clock take the lock, and the private helpers rely on it being held already.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

AudioMixer::~AudioMixer() {
  const std::scoped_lock held(lock);
  for (AudioSource* source : sources) {
    // A source may outlive the mixer, so its pointer back is cleared rather than left dangling.
    source->mixer = nullptr;
  }
}

void AudioMixer::setMuted(bool on) {
  const std::scoped_lock held(lock);
  mutedOutput = on;
}

bool AudioMixer::muted() const {
  const std::scoped_lock held(lock);
  return mutedOutput;
}

void AudioMixer::setMaster(const MasterSettings& settings) {
  const std::scoped_lock held(lock);
  // A second call replaces the stage whole, so nothing the old one had built up carries over.
  master.emplace(settings, kSampleRate);
}

double AudioMixer::time() const {
  const std::scoped_lock held(lock);
  // The lock is not recursive, so code that already holds it must use timeHeld() and not this
  // method.
  return timeHeld();
}

std::size_t AudioMixer::voiceCount() const {
  const std::scoped_lock held(lock);
  return voices.size();
}

int AudioMixer::attach(AudioSource& source) {
  sources.push_back(&source);
  // Ids are not reused after a detach, so an id in the record stands for one source.
  return nextSourceId++;
}

void AudioMixer::detach(AudioSource& source) {
  // Voices point at their source without owning it, so every one of them, one-shots included, must
  // go before the source does.
  stopVoices(source, /*oneShotsToo=*/true);
  std::erase(sources, &source);
}

void AudioMixer::request(AudioRequestKind kind, const AudioSource& source, const AudioClipRef& clip,
                         float volume) {
  // The names are copied, so an entry stays readable after its clip or source is gone.
  record.push_back({kind, clip ? clip->name : std::string{}, source.id(), source.name(), volume,
                    source.volume(), timeHeld()});
  if (record.size() > kRequestsKept) {
    record.pop_front();
  }
}

void AudioMixer::startVoice(const AudioSource& source, AudioClipRef clip, float scale,
                            bool oneShot) {
  // Only one-shots are merged; a source's own clip always gets a new voice.
  if (oneShot) {
    for (Voice& voice : voices) {
      // Not yet moved on: the voice started in this same instant.
      if (voice.oneShot && voice.source == &source && voice.clip == clip &&
          voice.startFrame == framesDone) {
        voice.stackPower += scale * scale;
        voice.stackLoudest = std::max(voice.stackLoudest, scale);
        // Two starts at scale 1 give a power of 2 and a scale of about 1.41. Four would give 2,
        // which the limit holds at 1.9. Scales of 1 and 0.5 give about 1.12.
        voice.scale = std::min(std::sqrt(voice.stackPower), kStackLimit * voice.stackLoudest);
        return;
      }
    }
  }
  // The stream is made first, because the next statement moves the clip away.
  std::unique_ptr<AudioStream> stream = clip && clip->stream ? clip->stream() : nullptr;
  voices.push_back({&source, std::move(clip), 0.0, scale, oneShot, framesDone, scale * scale, scale,
                    std::move(stream)});
}

void AudioMixer::stopVoices(const AudioSource& source, bool oneShotsToo) {
  std::erase_if(voices, [&](const Voice& voice) {
    return voice.source == &source && (oneShotsToo || !voice.oneShot);
  });
}

bool AudioMixer::isPlaying(const AudioSource& source) const {
  // One-shots do not count, so a source with only one-shots sounding is not playing.
  return std::any_of(voices.begin(), voices.end(),
                     [&](const Voice& voice) { return voice.source == &source && !voice.oneShot; });
}

// A stream plays at the mixer's rate; a looping one starts a new stream at the clip's start.
bool AudioMixer::mixStream(Voice& voice, float* out, std::int64_t frames) {
  const AudioClip& clip = *voice.clip;
  const auto clipFrames = static_cast<std::int64_t>(clip.frames());
  const auto channelCount = static_cast<std::size_t>(std::clamp(clip.channels, 1, 2));
  const bool loops = !voice.oneShot && voice.source->loop();
  const float gain = voice.source->volume() * voice.scale;
  std::int64_t done = 0;
  // Each pass stops at the end of the block or of the clip, whichever is nearer. With 256 frames
  // wanted at frame 900 of a looping 1000-frame clip, the first pass takes 100 and a new stream
  // gives the other 156.
  while (done < frames) {
    auto position = static_cast<std::int64_t>(voice.position);
    if (position >= clipFrames) {
      // A looping clip of no length must end here, or the loop would never get any further.
      if (!loops || clipFrames == 0) return false;
      voice.stream = clip.stream();
      voice.position = 0.0;
      position = 0;
    }
    const std::int64_t n = std::min(frames - done, clipFrames - position);
    if (out == nullptr) {
      // The stream is moved on as well, so it still matches the voice's position when sound
      // returns.
      voice.stream->skip(static_cast<std::size_t>(n));
    } else {
      streamScratch.resize(static_cast<std::size_t>(n) * channelCount);
      voice.stream->read(streamScratch);
      // The output has two values a frame whatever the clip has, so its offset does not use
      // channelCount.
      float* to = out + 2 * done;
      for (std::int64_t f = 0; f < n; ++f) {
        const float left = streamScratch[static_cast<std::size_t>(f) * channelCount];
        const float right = streamScratch[static_cast<std::size_t>(f) * channelCount +
                                          channelCount - 1];  // mono plays on both sides
        to[2 * f] += left * gain;
        to[2 * f + 1] += right * gain;
      }
    }
    voice.position += static_cast<double>(n);
    done += n;
  }
  // A looping voice that stops exactly at the end stays alive, and the next call starts its new
  // stream.
  return static_cast<std::int64_t>(voice.position) < clipFrames || loops;
}

bool AudioMixer::mixVoice(Voice& voice, float* out, std::int64_t frames) {
  if (voice.stream) return mixStream(voice, out, frames);
  const AudioClip& clip = *voice.clip;
  const std::size_t clipFrames = clip.frames();
  if (clipFrames == 0 || clip.sampleRate <= 0) {
    return false;
  }
  // Positions are fractional frames of the clip, not of the output: a 22050 Hz clip moves on by
  // 0.5 for each frame mixed.
  const double end = static_cast<double>(clipFrames);
  // Other sample rates are resampled by stepping through the clip at the
  // ratio of the rates and interpolating linearly between its frames.
  const double step = static_cast<double>(clip.sampleRate) / kSampleRate;
  const bool loops = !voice.oneShot && voice.source->loop();

  if (out == nullptr || clip.samples.empty()) {
    // Nothing to hear, or a clip that is silence with a length: playback only moves on.
    voice.position += step * static_cast<double>(frames);
  } else {
    const float gain = voice.source->volume() * voice.scale / kSampleFullScale;
    const auto channelCount = static_cast<std::size_t>(clip.channels);
    const auto sample = [&](std::size_t frame, std::size_t channel) {
      return static_cast<float>(clip.samples[frame * channelCount + channel]);
    };
    for (std::int64_t f = 0; f < frames; ++f) {
      if (voice.position >= end) {
        if (!loops) {
          return false;
        }
        // Keeps the part beyond the end, so a loop does not drift: 100.5 in a 100-frame clip
        // becomes 0.5.
        voice.position = std::fmod(voice.position, end);
      }
      const auto i0 = static_cast<std::size_t>(voice.position);
      // The last frame blends into the first when looping, which avoids a jump at the seam;
      // otherwise it blends with itself, as no frame follows.
      const std::size_t i1 = i0 + 1 < clipFrames ? i0 + 1 : (loops ? 0 : i0);
      // At position 10.25 the result is three quarters of frame 10 and one quarter of frame 11.
      const auto frac = static_cast<float>(voice.position - static_cast<double>(i0));
      const float left = sample(i0, 0) + (sample(i1, 0) - sample(i0, 0)) * frac;
      float right = left;  // mono plays on both sides
      if (channelCount >= 2) {
        right = sample(i0, 1) + (sample(i1, 1) - sample(i0, 1)) * frac;
      }
      out[2 * f] += left * gain;
      out[2 * f + 1] += right * gain;
      voice.position += step;
    }
  }
  if (voice.position >= end) {
    if (!loops) {
      return false;
    }
    // An unheard step can pass several loops at once: position 250 of a 100-frame clip becomes 50.
    voice.position = std::fmod(voice.position, end);
  }
  return true;
}

void AudioMixer::mix(float* out, std::int64_t frames) {
  std::vector<bool> ended(voices.size());
  for (std::size_t i = 0; i < voices.size(); ++i) {
    ended[i] = !mixVoice(voices[i], out, frames);
  }
  std::size_t i = 0;
  // The counter walks the flags in step with the voices. It is captured by reference, so it keeps
  // its count if the predicate is copied.
  std::erase_if(voices, [&](const Voice&) { return ended[i++]; });
  // Moves on after the voices, and only here, so starts between two mixes share one startFrame and
  // can be merged.
  framesDone += frames;
}

void AudioMixer::render(std::span<float> interleaved) {
  const std::scoped_lock held(lock);
  // Voices add to what the buffer holds, so it must start at zero; when muted, these zeros are the
  // output.
  std::fill(interleaved.begin(), interleaved.end(), 0.0f);
  const auto frames = static_cast<std::int64_t>(interleaved.size() / kChannels);
  mix(mutedOutput ? nullptr : interleaved.data(), frames);
  if (master && !mutedOutput) master->process(interleaved);
  for (float& sample : interleaved) {
    // NaN is tested first because clamp would let it through.
    sample = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
  }
}

void AudioMixer::render(std::span<std::int16_t> interleaved) {
  const std::scoped_lock held(lock);
  // Kept from call to call: a sound device's thread asks for the same size again and again.
  mixScratch.assign(interleaved.size(), 0.0f);
  const auto frames = static_cast<std::int64_t>(interleaved.size() / kChannels);
  mix(mutedOutput ? nullptr : mixScratch.data(), frames);
  if (master && !mutedOutput) master->process(mixScratch);
  // sampleFromFloat does the clamping here, after the master stage.
  std::transform(mixScratch.begin(), mixScratch.end(), interleaved.begin(), sampleFromFloat);
}

void AudioMixer::advance(double seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0)) {
    return;
  }
  const std::scoped_lock held(lock);
  // A call of 0.001 s is 44.1 frames: 44 are played and 0.1 waits, so many short calls lose no
  // time.
  pendingFrames += seconds * kSampleRate;
  const double whole = std::floor(pendingFrames);
  pendingFrames -= whole;
  // No voice lasts anywhere near this long; the cap keeps the frame count in range.
  constexpr double maxFrames = 1e15;
  mix(nullptr, static_cast<std::int64_t>(std::min(whole, maxFrames)));
}

}  // namespace platform
