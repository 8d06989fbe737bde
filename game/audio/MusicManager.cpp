/*
 * Plays songs as a chain: a routine waits in real time, then calls PlayMusic, which starts a song
 * and launches the wait for the next. The chain begins at scene start from a random index and ends
 * when a wait finds music switched off; calling PlayMusic again restarts it.
 */
#include "game/audio/MusicManager.h"

#include <utility>

#include "game/audio/AudioSourceComponent.h"
#include "game/audio/CoreStaticData.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace game {

MusicManager::MusicManager(MusicClips musicClips, platform::Random musicRandom)
    : musicClips(std::move(musicClips)), random(std::move(musicRandom)) {}

MusicManager::~MusicManager() {
  // A duplicate going away must not clear the pointer to the player that stays.
  if (instance == this) instance = nullptr;
}

void MusicManager::onCreate() {
  if (instance != nullptr && instance != this) {
    isDuplicate = true;
    engine().destroy(object());
    return;
  }
  instance = this;
  if (auto* source = getComponent<AudioSourceComponent>()) musicAudio = &source->source;
  engine().keepAcrossSceneLoads(object());
}

// Runs once: the surviving player's object is not started again by later scenes.
void MusicManager::onSceneStart() {
  // The zero check also guards the random range and the modulo in PlayMusic.
  if (isDuplicate || musicClips.count == 0) return;
  currentBoardClip = static_cast<std::size_t>(random.range(0, static_cast<int>(musicClips.count)));
  if (musicAudio != nullptr) {
    musicAudio->setVolume(volume);
    musicAudio->setLoop(false);
  }
  StartCoroutine(PlayNextSong(1.0));
}

platform::Routine MusicManager::PlayNextSong(double delay) {
  co_await platform::WaitForRealSeconds{delay};
  PlayMusic();
}

void MusicManager::PlayMusic() {
  if (!CoreStaticData::hasMusic || musicAudio == nullptr || musicClips.count == 0) return;
  // Kept before the index advances, so the record names the song now starting. With 3 songs,
  // playing 2 makes the next (2 + 1) % 3 = 0.
  const std::size_t playing = currentBoardClip;
  platform::AudioClipRef song = musicClips.clip ? musicClips.clip(playing) : nullptr;
  currentBoardClip = (currentBoardClip + 1) % musicClips.count;
  // Without a clip the length is 0, so the next song is tried after one second; a 90-second song
  // gives a wait of 91.
  const double length = song != nullptr ? song->length() : 0.0;
  musicAudio->setClip(std::move(song));
  musicAudio->play();
  RecordSoundPlayed("song:" + std::to_string(playing), musicAudio->volume());
  co = StartCoroutine(PlayNextSong(length + 1.0));
}

// The pending wait for the next song goes on: switching music on again before it ends starts the
// next song at once, and the wait then starts the one after it.
void MusicManager::StopMusic() {
  if (musicAudio != nullptr) musicAudio->stop();
}

// Lowers the volume linearly from its current level: from 0.3 over 2 seconds, it is 0.225 after
// half a second. The source is not stopped.
platform::Routine MusicManager::FadeOut(float s) {
  if (!CoreStaticData::hasMusic || musicAudio == nullptr) co_return;
  const float v = musicAudio->volume();
  float t = 0.0f;
  while (t < s) {
    t += static_cast<float>(engine().realDeltaTime());
    musicAudio->setVolume(v * (s - t) / s);
    co_await platform::WaitForNextFrame{};
  }
}

void MusicManager::RecordSoundPlayed(std::string name, float soundVolume) {
  played.push_back({engine().time(), std::move(name), soundVolume});
}

}  // namespace game
