#include "content/scene/MusicPlayer.h"

#include <cstdint>
#include <memory>

#include "content/Assets.h"
#include "game/audio/AudioSourceComponent.h"
#include "game/audio/MusicManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/random/Random.h"

namespace content {

namespace {

// The music's stream is seeded apart from the game's and never takes its draws: derived from the
// game's seed when there is one, so a seeded run is repeated whole, and fixed when the game's
// draws are replayed.
platform::Random musicRandom(const platform::Services& services) {
  constexpr std::uint32_t kMusicStream = 0x9e3779b9u;
  if (services.random != nullptr) {
    if (const auto seed = services.random->seed()) return platform::Random(*seed ^ kMusicStream);
  }
  return platform::Random(kMusicStream);
}

}  // namespace

platform::SceneObject& buildMusicPlayer(platform::Engine& engine, const Assets& assets,
                                        const platform::Services& services) {
  platform::SceneObject& player = engine.createObject("MusicManager");
  player.addComponent<game::AudioSourceComponent>(*services.mixer, "musicAudio");
  // Each song is synthesised as it plays, a block ahead of the sound device. A mixer without a
  // device is heard by nobody: each song is then silence of its length, so the music keeps its
  // times without a note being synthesised. The mixer is asked at every song.
  const std::shared_ptr<SongBook> songs = assets.songs;
  const platform::AudioMixer* mixer = services.mixer;
  game::MusicClips clips{songs != nullptr ? songs->count() : 0, [songs, mixer](std::size_t i) {
                           return mixer->deviceOpen() ? songs->song(i) : songs->silence(i);
                         }};
  player.addComponent<game::MusicManager>(std::move(clips), musicRandom(services));
  return player;
}

}  // namespace content
