#include "content/audio/SongBook.h"

#include <memory>
#include <utility>

#include "content/audio/Arranger.h"
#include "content/audio/Songs.h"

namespace content {
namespace {

platform::AudioClipRef renderShared(const SongPlan& plan) {
  return std::make_shared<const platform::AudioClip>(renderSong(plan));
}

}  // namespace

SongBook::SongBook() : SongBook(songPlans()) {}

SongBook::SongBook(std::vector<SongPlan> songPlans)
    : plans(std::move(songPlans)), slots(plans.size()) {}

const std::string& SongBook::name(std::size_t i) const {
  static const std::string none;
  return i < plans.size() ? plans[i].name : none;
}

void SongBook::prepare(std::size_t i) {
  if (i >= slots.size() || isPrepared(i)) return;
#if defined(GIN_SINGLE_THREAD)
  // Without threads the song waits for renderWanted() or its turn, whichever comes first.
  slots[i].wanted = true;
#else
  // The thread gets its own copy of the plan: nothing it reads is shared.
  slots[i].pending =
      std::async(std::launch::async, [plan = plans[i]] { return renderShared(plan); });
#endif
}

void SongBook::render(std::size_t i) {
  if (i >= slots.size() || slots[i].clip) return;
  Slot& slot = slots[i];
  slot.clip = slot.pending.valid() ? slot.pending.get() : renderShared(plans[i]);
  slot.wanted = false;
}

bool SongBook::renderWanted() {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].wanted) {
      render(i);
      return true;
    }
  }
  return false;
}

platform::AudioClipRef SongBook::song(std::size_t i) {
  if (i >= slots.size()) return nullptr;
  render(i);
  const std::size_t next = (i + 1) % slots.size();
  for (std::size_t j = 0; j < slots.size(); ++j) {
    // A song still playing is kept alive by the mixer's own reference.
    if (j != i && j != next) {
      slots[j].clip.reset();
      slots[j].wanted = false;
    }
  }
  prepare(next);
  return slots[i].clip;
}

platform::AudioClipRef SongBook::silence(std::size_t i) const {
  if (i >= plans.size()) return nullptr;
  auto clip = std::make_shared<platform::AudioClip>();
  clip->name = plans[i].name;
  clip->sampleRate = kSongRate;
  clip->channels = kSongChannels;
  clip->silentFrames = plans[i].frames;
  return clip;
}

bool SongBook::isPrepared(std::size_t i) const {
  return i < slots.size() &&
         (slots[i].clip != nullptr || slots[i].pending.valid() || slots[i].wanted);
}

}  // namespace content
