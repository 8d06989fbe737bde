// The music player and the settings component on a small scene of their own: the songs' order from
// the random start, music off and on, the fade, the player staying across scene loads with the
// settings component reaching it, and the switches and their pictures after a restart.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "game/audio/AudioSourceComponent.h"
#include "game/audio/CoreStaticData.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SettingMenu.h"
#include "platform/audio/AudioMixer.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Picture.h"
#include "platform/testing/TestHarness.h"
#include "platform/ui/Image.h"

namespace game::test {
namespace {

// One-second songs, quiet and short to make.
platform::AudioClipRef song(int i) {
  auto clip = std::make_shared<platform::AudioClip>();
  clip->name = "song" + std::to_string(i);
  clip->sampleRate = 1000;
  // 1000 samples at 1000 a second give one second. The times in the tests below are worked out
  // from that length.
  clip->samples.assign(1000, 100);
  return clip;
}

class MusicScene {
 public:
  explicit MusicScene(platform::Preferences& store, int randomStart = 2) : preferences(store) {
    harness.log().quiet = true;
    harness.backend().setMixer(&mixer);
    for (int i = 0; i < 3; ++i) songs.push_back(song(i));
    start = randomStart;
  }

  void load() {
    harness.buildScene([this](platform::Engine& engine) {
      platform::SceneObject& player = engine.createObject("MusicManager");
      player.addComponent<AudioSourceComponent>(mixer, "musicAudio");
      MusicClips clips{songs.size(), [this](std::size_t i) { return songs[i]; }};
      player.addComponent<MusicManager>(
          clips,
          platform::Random(std::make_unique<platform::ReplaySource>(std::vector<int>{start})));
      platform::SceneObject& canvas = engine.createObject("MainCanvas");
      auto& settings = canvas.addComponent<SettingMenu>(&preferences);
      settings.switchSprite = {&off, &on};
      settings.soundSwitchImage =
          &engine.createObject("sound", &canvas).addComponent<platform::Image>(nullptr);
      settings.musicSwitchImage =
          &engine.createObject("music", &canvas).addComponent<platform::Image>(nullptr);
    });
  }

  // Looked up at each call because load() creates a new canvas with a new settings component. It
  // needs a load() first, as the result of find is used unchecked.
  SettingMenu& settings() {
    return *harness.engine().find("MainCanvas")->getComponent<SettingMenu>();
  }

  // Reads the player's own record, where a song is named "song:2"; the mixer's requests carry the
  // clip's name, "song2".
  std::vector<std::string> songsPlayed() const {
    std::vector<std::string> names;
    if (MusicManager::instance == nullptr) return names;
    for (const SoundPlayed& sound : MusicManager::instance->soundsPlayed())
      names.push_back(sound.name);
    return names;
  }

  platform::Preferences& preferences;
  platform::AudioMixer mixer;
  platform::TestHarness harness;
  std::vector<platform::AudioClipRef> songs;
  platform::Picture off;
  platform::Picture on;
  int start = 0;
};

TEST(Music, FollowsTheSongsInACycleFromTheRandomStart) {
  platform::Preferences store;
  MusicScene scene(store, 2);
  scene.load();
  // A second's wait, then each one-second song and a second of silence.
  scene.harness.advanceSeconds(7.5);
  EXPECT_EQ(scene.songsPlayed(),
            (std::vector<std::string>{"song:2", "song:0", "song:1", "song:2"}));
  const auto& sounds = MusicManager::instance->soundsPlayed();
  ASSERT_EQ(sounds.size(), 4u);
  EXPECT_NEAR(sounds[0].time, 1.0, 0.05);
  EXPECT_NEAR(sounds[3].time, 7.0, 0.1);
  EXPECT_FLOAT_EQ(sounds[0].volume, 0.3f);
  EXPECT_FALSE(scene.mixer.requests().empty());
  EXPECT_EQ(scene.mixer.requests().back().clip, "song2");
}

// The songs and the silence between them keep real time at any pace of the game clock: the record
// notes them at game times that many times later, and the mixer plays on in real time.
TEST(Music, KeepsRealTimeWhateverThePaceOfTheGameClock) {
  for (const double scale : {0.7, 1.6}) {
    SCOPED_TRACE(scale);
    platform::Preferences store;
    MusicScene scene(store, 2);
    scene.load();
    scene.harness.engine().setTimeScale(scale);
    scene.harness.step(450);  // 7.5 s of real time
    EXPECT_EQ(scene.songsPlayed(),
              (std::vector<std::string>{"song:2", "song:0", "song:1", "song:2"}));
    const auto& sounds = MusicManager::instance->soundsPlayed();
    ASSERT_EQ(sounds.size(), 4u);
    for (std::size_t i = 0; i < sounds.size(); ++i) {
      // A second's wait, then each one-second song and a second of silence, to a frame.
      EXPECT_NEAR(sounds[i].time / scale, 1.0 + 2.0 * static_cast<double>(i), 1.0 / 60.0) << i;
    }
    EXPECT_NEAR(scene.mixer.time(), 7.5, 1e-6);
    EXPECT_TRUE(MusicManager::instance->musicAudio->isPlaying());
  }
}

TEST(Music, OffThenOnStartsTheNextSongFromItsBeginning) {
  platform::Preferences store;
  MusicScene scene(store, 2);
  scene.load();
  scene.harness.advanceSeconds(1.5);  // song 2 is half played
  scene.settings().toggleMusic();
  // No frame has passed since the switch, so the source must stop within the call itself.
  EXPECT_FALSE(MusicManager::instance->musicAudio->isPlaying());
  EXPECT_TRUE(store.hasKey("noMusic"));
  scene.harness.advanceSeconds(0.2);
  scene.settings().toggleMusic();
  // Music on is stored as the absence of the key, not as a zero.
  EXPECT_FALSE(store.hasKey("noMusic"));
  const platform::AudioRequest& started = scene.mixer.requests().back();
  EXPECT_EQ(started.kind, platform::AudioRequestKind::Play);
  // Song 2 was cut off at 1.5, yet switching on at 1.7 moves to the next song instead of playing
  // it again.
  EXPECT_EQ(started.clip, "song0");
  EXPECT_TRUE(MusicManager::instance->musicAudio->isPlaying());
  // The stopped song's wait still runs out and starts the song after.
  scene.harness.advanceSeconds(1.5);
  // Song 2 began at 1.0, so its second of sound and second of silence end at 3.0. The clock now
  // stands at 3.2, and song 1 has followed although song 0 began only at 1.7.
  EXPECT_EQ(scene.songsPlayed(), (std::vector<std::string>{"song:2", "song:0", "song:1"}));
}

TEST(Music, WithMusicOffNothingPlaysUntilItIsSwitchedOn) {
  platform::Preferences store;
  store.setInt("noMusic", 1);
  MusicScene scene(store, 1);
  scene.load();
  // Long enough to pass the moment, one second in, when the first song would have started.
  scene.harness.advanceSeconds(3.0);
  EXPECT_TRUE(scene.songsPlayed().empty());
  scene.settings().toggleMusic();
  // The start is still song 1: the silent seconds have not moved the cycle on, and the song begins
  // without waiting for a frame.
  EXPECT_EQ(scene.songsPlayed(), (std::vector<std::string>{"song:1"}));
}

TEST(Music, PlaysOnAcrossSceneLoadsAndTheSettingsReachThePlayerThatStays) {
  platform::Preferences store;
  MusicScene scene(store, 2);
  scene.load();
  scene.harness.advanceSeconds(1.5);
  MusicManager* first = MusicManager::instance;
  platform::SceneObject* firstObject = &first->object();
  scene.load();
  EXPECT_EQ(MusicManager::instance, first);
  // The settings component is new after the second load, but it must hold the old player, or its
  // switch would act on the wrong one.
  EXPECT_EQ(scene.settings().musicManagerScript, first);
  scene.harness.step();
  int players = 0;
  scene.harness.engine().forEachComponent<MusicManager>([&players](MusicManager&) { ++players; });
  EXPECT_EQ(players, 1);
  EXPECT_EQ(scene.harness.engine().find("MusicManager"), firstObject);
  // No new random start: the song after song 2 comes when its wait ends, the music never broke.
  EXPECT_TRUE(first->musicAudio->isPlaying());
  // Song 2 began at 1.0 and its wait ends at 3.0, which this passes by a little. A player starting
  // afresh at 1.5 would have played song 2 again at 2.5.
  scene.harness.advanceSeconds(1.6);
  EXPECT_EQ(scene.songsPlayed(), (std::vector<std::string>{"song:2", "song:0"}));
  // Switching off reaches the playing source.
  scene.settings().toggleMusic();
  EXPECT_FALSE(first->musicAudio->isPlaying());
}

TEST(Music, FadesOutWithoutStoppingTheSongAndOnlyWithMusicOn) {
  platform::Preferences store;
  MusicScene scene(store, 0);
  scene.load();
  scene.harness.advanceSeconds(1.1);
  MusicManager& player = *MusicManager::instance;
  // FadeOut is a coroutine: it does its work over the following frames, so the volume is read
  // after time has advanced.
  player.StartCoroutine(player.FadeOut(0.5f));
  scene.harness.advanceSeconds(0.25);
  // Halfway through the half second the volume is half of 0.3. The tolerance leaves room for where
  // the frames fall.
  EXPECT_NEAR(player.musicAudio->volume(), 0.15f, 0.02f);
  scene.harness.advanceSeconds(0.35);
  EXPECT_FLOAT_EQ(player.musicAudio->volume(), 0.0f);
  // The time is about 1.7 and the song lasts until 2.0, so this is still the first song, silent
  // but running.
  EXPECT_TRUE(player.musicAudio->isPlaying());

  // Put back by hand, because a second fade from zero would change nothing that could be seen.
  player.musicAudio->setVolume(0.3f);
  scene.settings().toggleMusic();
  player.StartCoroutine(player.FadeOut(0.5f));
  scene.harness.advanceSeconds(0.3);
  // With music on, 0.3 of the 0.5 seconds would have brought the volume down to about 0.12.
  EXPECT_FLOAT_EQ(player.musicAudio->volume(), 0.3f);
}

TEST(SettingSwitches, ShowTheirStateAndAreRememberedAfterARestart) {
  // The process id keeps test runs that overlap from sharing a file.
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("gin-switches-" + std::to_string(::getpid()) + ".json");
  std::filesystem::remove(file);
  {
    // Each block stands for one run of the program: the store and the scene end with it, and the
    // next block opens the same file again.
    platform::Preferences store(file);
    MusicScene scene(store);
    scene.load();
    SettingMenu& settings = scene.settings();
    settings.BuildSettingMenu();
    // Here and below the picture is compared by address, so it must be the scene's own object and
    // not a copy.
    EXPECT_EQ(settings.soundSwitchImage->picture, &scene.on);
    EXPECT_EQ(settings.musicSwitchImage->picture, &scene.on);
    settings.toggleSound();
    settings.toggleMusic();
    EXPECT_EQ(settings.soundSwitchImage->picture, &scene.off);
    EXPECT_EQ(settings.musicSwitchImage->picture, &scene.off);
  }
  CoreStaticData::hasSound = CoreStaticData::hasMusic = false;
  {
    platform::Preferences store(file);
    MusicScene scene(store);
    scene.load();
    EXPECT_FALSE(CoreStaticData::hasSound);
    EXPECT_FALSE(CoreStaticData::hasMusic);
    SettingMenu& settings = scene.settings();
    EXPECT_EQ(settings.soundSwitchImage->picture, nullptr);  // not before the first opening
    settings.BuildSettingMenu();
    EXPECT_EQ(settings.soundSwitchImage->picture, &scene.off);
    EXPECT_EQ(settings.musicSwitchImage->picture, &scene.off);
    settings.toggleSound();
    EXPECT_TRUE(CoreStaticData::hasSound);
    EXPECT_EQ(settings.soundSwitchImage->picture, &scene.on);
  }
  {
    platform::Preferences store(file);
    // Sound was switched on again in the second run and music was not, so one key has gone from
    // the file and the other remains.
    EXPECT_FALSE(store.hasKey("noSound"));
    EXPECT_TRUE(store.hasKey("noMusic"));
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace game::test
