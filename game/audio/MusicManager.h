#pragma once
// The music player: one per run. The first scene's player stays across every scene load; the
// player each later scene brings finds it there and removes itself, so the music goes on from hand
// to hand without a break or a new random start. The songs play one after another in their order,
// a second of silence between two, starting with a random one. The player keeps real time (the
// engine's real clock), so a faster or slower game clock leaves the songs and the silence between
// them as they are.
//
// It also keeps the record of every sound effect and song started, with its game time, for the
// state dump: the record lives as long as the player, the whole run, unless it is told to forget
// it (the session does at each new hand when no dump is to be written).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/random/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scheduler.h"

namespace game {

// The songs in playing order. Each is asked for when its turn comes, so the songs can be made one
// at a time; the clip returned must stay valid while it plays (the source holds a reference).
struct MusicClips {
  std::size_t count = 0;
  std::function<platform::AudioClipRef(std::size_t)> clip;
};

struct SoundPlayed {
  double time = 0;   // game time, seconds
  std::string name;  // an effect's role ("knock", "card", ...) or "song:N"
  float volume = 0;
  friend bool operator==(const SoundPlayed&, const SoundPlayed&) = default;
};

class MusicManager : public platform::Component {
 public:
  // `musicRandom` is the player's own stream: the random start never takes a draw from the game's,
  // so a seed deals the same hands with music on or off.
  MusicManager(MusicClips musicClips, platform::Random musicRandom);
  ~MusicManager() override;

  void onCreate() override;
  void onSceneStart() override;

  void PlayMusic();
  void StopMusic();
  platform::Routine PlayNextSong(double delay);
  // Not started by any flow of the game.
  platform::Routine FadeOut(float s);

  // Adds a line to the run's record of sounds at the present game time.
  void RecordSoundPlayed(std::string name, float volume);
  const std::vector<SoundPlayed>& soundsPlayed() const { return played; }
  // Empties the record: what was played so far is no longer kept.
  void forgetSoundsPlayed() { played.clear(); }

  // The one player of the run; empty until the first is created and again once it is gone.
  static inline MusicManager* instance = nullptr;

  MusicClips musicClips;
  platform::AudioSource* musicAudio = nullptr;
  float volume = 0.3f;
  std::size_t currentBoardClip = 0;
  platform::RoutineHandle co{};

 private:
  platform::Random random;
  std::vector<SoundPlayed> played;
  bool isDuplicate = false;
};

}  // namespace game
