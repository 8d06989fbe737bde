#include "content/audio/SongBook.h"

#include <memory>
#include <utility>

#include "content/audio/Arranger.h"
#include "content/audio/Songs.h"

namespace content {

SongBook::SongBook() : SongBook(songPlans()) {}

SongBook::SongBook(std::vector<SongPlan> songPlans) : plans(std::move(songPlans)) {
  for (const SongPlan& plan : plans) frames.push_back(songFrames(plan));
}

namespace {

// A song's clip of its length and nothing more: silence, until a stream is given it.
std::shared_ptr<platform::AudioClip> silentClip(const std::string& name, std::size_t length) {
  auto clip = std::make_shared<platform::AudioClip>();
  clip->name = name;
  clip->sampleRate = kSongRate;
  clip->channels = kSongChannels;
  clip->silentFrames = length;
  return clip;
}

}  // namespace

const std::string& SongBook::name(std::size_t i) const {
  static const std::string none;
  return i < plans.size() ? plans[i].name : none;
}

platform::AudioClipRef SongBook::song(std::size_t i) const {
  if (i >= plans.size()) return nullptr;
  auto clip = silentClip(plans[i].name, frames[i]);
  // Each voice gets its own stream with its own copy of the plan: nothing it reads is shared.
  clip->stream = [plan = plans[i], length = frames[i]]() -> std::unique_ptr<platform::AudioStream> {
    auto stream = std::make_unique<SongStream>(plan, length, true);
    return stream;
  };
  return clip;
}

platform::AudioClipRef SongBook::silence(std::size_t i) const {
  if (i >= plans.size()) return nullptr;
  return silentClip(plans[i].name, frames[i]);
}

}  // namespace content
