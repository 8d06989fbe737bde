#include "content/scene/MusicPlayer.h"

#include <cstdint>
#include <memory>

#include "content/Assets.h"
#include "game/audio/AudioSourceComponent.h"
#include "game/audio/MusicManager.h"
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
  // The book renders each song as its turn comes and the next one ahead of it.
  const std::shared_ptr<SongBook> songs = assets.songs;
  game::MusicClips clips{songs != nullptr ? songs->count() : 0,
                         [songs](std::size_t i) { return songs->song(i); },
                         [songs](std::size_t i) { songs->prepare(i); }};
  player.addComponent<game::MusicManager>(std::move(clips), musicRandom(services));
  return player;
}

}  // namespace content
