// The music player as the scene builds it, with the game's songs: while an audio device plays the
// mix each song is streamed as it plays; without one (headless, a window whose device failed to
// open) each song is silence of its length and none is rendered, and the music keeps the same
// times.

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "content/Assets.h"
#include "content/scene/MusicPlayer.h"
#include "game/audio/CoreStaticData.h"
#include "game/audio/MusicManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/random/Random.h"
#include "platform/services/Services.h"
#include "platform/testing/TestHarness.h"

namespace content {
namespace {

struct MusicRun {
  std::vector<game::SoundPlayed> played;
  std::deque<platform::AudioRequest> requests;
  bool everySongStreamed = true;
  bool noSongStreamed = true;
};

// Four songs of the seeded run, frame by frame.
MusicRun playMusic(bool device) {
  constexpr double kSeconds = 200.0;
  Assets assets;
  assets.songs = std::make_shared<SongBook>();
  platform::AudioMixer mixer;
  mixer.setDeviceOpen(device);
  platform::Random random(5);
  const platform::Services services{nullptr, &random, &mixer, nullptr, nullptr};
  const bool hadMusic = game::CoreStaticData::hasMusic;
  game::CoreStaticData::hasMusic = true;
  MusicRun run;
  {
    platform::TestHarness harness;
    harness.backend().setMixer(&mixer);
    harness.buildScene([&](platform::Engine& e) { buildMusicPlayer(e, assets, services); });
    const game::MusicManager& player = *game::MusicManager::instance;
    while (harness.engine().time() < kSeconds) {
      harness.step();
      if (const platform::AudioClipRef& song = player.musicAudio->clip()) {
        EXPECT_TRUE(song->samples.empty());
        (song->stream ? run.noSongStreamed : run.everySongStreamed) = false;
      }
    }
    run.played = player.soundsPlayed();
    run.requests = mixer.requests();
  }
  game::CoreStaticData::hasMusic = hadMusic;
  return run;
}

TEST(MusicPlayer, WithoutADeviceRendersNoSongAndKeepsTheTimesOfTheHeardMusic) {
  const MusicRun heard = playMusic(true);
  const MusicRun unheard = playMusic(false);

  EXPECT_TRUE(heard.everySongStreamed);
  EXPECT_TRUE(unheard.noSongStreamed);

  ASSERT_GE(heard.played.size(), 4u);
  ASSERT_EQ(unheard.played.size(), heard.played.size());
  for (std::size_t i = 0; i < heard.played.size(); ++i) {
    EXPECT_EQ(unheard.played[i].name, heard.played[i].name) << i;
    EXPECT_EQ(unheard.played[i].time, heard.played[i].time) << i;
    EXPECT_EQ(unheard.played[i].volume, heard.played[i].volume) << i;
  }
  ASSERT_EQ(unheard.requests.size(), heard.requests.size());
  for (std::size_t i = 0; i < heard.requests.size(); ++i) {
    EXPECT_EQ(unheard.requests[i].kind, heard.requests[i].kind) << i;
    EXPECT_EQ(unheard.requests[i].clip, heard.requests[i].clip) << i;
    EXPECT_EQ(unheard.requests[i].time, heard.requests[i].time) << i;
  }
}

}  // namespace
}  // namespace content
