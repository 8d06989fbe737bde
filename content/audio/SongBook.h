#pragma once
// The songs, rendered one at a time as the music player comes to them, so that only the song
// playing and the one after it are held in memory. A song is rendered on a thread of its own
// ahead of its turn; rendering is a pure function of the song's plan, so a song is the same
// sample for sample however the threads run and whether it was rendered ahead or on demand.
// The book itself is used from the main thread only.

#include <cstddef>
#include <future>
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
  // Waits for a render under way.
  ~SongBook() = default;
  SongBook(const SongBook&) = delete;
  SongBook& operator=(const SongBook&) = delete;

  std::size_t count() const { return plans.size(); }
  // Empty past the last song.
  const std::string& name(std::size_t i) const;

  // Starts rendering song i on a thread of its own, unless it is held or already under way (in a
  // build without threads, GIN_SINGLE_THREAD, marks it wanted: renderWanted() or its turn
  // renders it).
  void prepare(std::size_t i);
  // Renders a song prepare() marked wanted on this thread; false when none was.
  bool renderWanted();
  // Makes song i ready: waits for its render under way, or renders it on this thread.
  void render(std::size_t i);
  // Song i, for playing now: ready at once when it was prepared far enough ahead, otherwise
  // after its render is done. Afterwards the book holds only this song and the next one (the
  // first after the last), whose render it starts. Null past the last song.
  platform::AudioClipRef song(std::size_t i);

  // Song i as silence of its length, for a mixer without a device: nothing is rendered or held.
  // Null past the last song.
  platform::AudioClipRef silence(std::size_t i) const;

  // Whether song i is held or under way.
  bool isPrepared(std::size_t i) const;
  // Whether song i is held, rendered; a render under way does not count.
  bool isHeld(std::size_t i) const { return i < slots.size() && slots[i].clip != nullptr; }

 private:
  struct Slot {
    platform::AudioClipRef clip;
    std::future<platform::AudioClipRef> pending;
    bool wanted = false;
  };
  std::vector<SongPlan> plans;
  std::vector<Slot> slots;
};

}  // namespace content
