#pragma once
// The songs, each made as it plays: a song the music player takes is a clip without samples
// whose stream synthesises it a block at a time just ahead of playback (see SongStream), so no
// song is ever held whole. The samples are the same whatever the size of the blocks the mixer
// asks for and whichever thread asks.

#include <cstddef>
#include <string>
#include <vector>

#include "content/audio/SongPlan.h"
#include "platform/audio/AudioSource.h"

namespace content {

class SongBook {
 public:
  // The game's songs.
  SongBook();
  explicit SongBook(std::vector<SongPlan> plans);

  std::size_t count() const { return plans.size(); }
  // Empty past the last song.
  const std::string& name(std::size_t i) const;

  // Song i, streamed as it plays. Null past the last song.
  platform::AudioClipRef song(std::size_t i) const;

  // Song i as silence of its length, for a mixer without a device: nothing is synthesised.
  // Null past the last song.
  platform::AudioClipRef silence(std::size_t i) const;

 private:
  std::vector<SongPlan> plans;
  std::vector<std::size_t> frames;
};

}  // namespace content
