// The sound switches read from the preference store, and the sound effects of the deal: the
// dealing sound as each card leaves the stock, the main player's card sound as the sorted hand
// flies, all at volume 0.1 on the game manager's own source; nothing with the sound switched off.

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/audio/CoreStaticData.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SettingMenu.h"
#include "game/audio/SoundClipNumbering.h"
#include "game/table/StateDump.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

// True stands for a key stored before the scene loads, so each flag is the opposite of the switch
// the test expects.
struct SwitchCase {
  bool noSound;
  bool noMusic;
};

// A short, stable label in the test's listing.
void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << (c.noSound ? "no sound" : "sound") << ", " << (c.noMusic ? "no music" : "music");
}

class SoundSwitches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SoundSwitches, FollowThePresenceOfTheirKeys) {
  const SwitchCase c = GetParam();
  TableScene scene;
  // The keys must be stored before load(), since the switches are checked straight after it. A
  // switch that should be on is left without a key at all, not given a stored 0.
  if (c.noSound) scene.preferences.setInt("noSound", 1);
  if (c.noMusic) scene.preferences.setInt("noMusic", 1);
  scene.load();
  // The switches are static and outlive a scene, so each case checks both of them, including the
  // one it leaves on.
  EXPECT_EQ(CoreStaticData::hasSound, !c.noSound);
  EXPECT_EQ(CoreStaticData::hasMusic, !c.noMusic);
}

INSTANTIATE_TEST_SUITE_P(Keys, SoundSwitches,
                         ::testing::Values(SwitchCase{false, false}, SwitchCase{true, false},
                                           SwitchCase{false, true}, SwitchCase{true, true}));

// Clip names of the one-shots played on the manager's source, in order.
std::vector<std::string> effectsPlayed(const TableScene& scene) {
  std::vector<std::string> clips;
  for (const platform::AudioRequest& request : scene.mixer.requests()) {
    // Requests of any other kind are passed over, so music never mixes into the list of effects.
    if (request.kind != platform::AudioRequestKind::OneShot) continue;
    // EXPECT rather than ASSERT: a function that returns a value cannot use ASSERT, and a request
    // with a wrong source or volume still gets listed.
    EXPECT_EQ(request.source, "audioForSound");
    EXPECT_FLOAT_EQ(request.volume, SoundClipNumbering::kVolume);
    clips.push_back(request.clip);
  }
  return clips;
}

TEST(DealSounds, OneDealingSoundPerCardThenTheHandsCardSounds) {
  TableScene scene;
  scene.load();
  scene.finishDeal();
  const std::string deal = sharedAssets().soundClips[SoundClipNumbering::kDealing]->name;
  const std::string card = sharedAssets().soundClips[SoundClipNumbering::kMainPlayerCard]->name;
  // Two hands of ten and the face-up card make 2 * 10 + 1 = 21 dealing sounds. The ten cards of
  // the main player's hand follow, and as vectors are compared in order, a card sound among the
  // dealing sounds fails.
  std::vector<std::string> expected(21, deal);
  expected.insert(expected.end(), 10, card);
  EXPECT_EQ(effectsPlayed(scene), expected);
}

TEST(DealSounds, NothingPlaysWithTheSoundSwitchedOff) {
  TableScene scene;
  scene.preferences.setInt("noSound", 1);
  scene.load();
  scene.finishDeal();
  EXPECT_TRUE(effectsPlayed(scene).empty());
}

// Names of the sounds in the run's record, in order.
std::vector<std::string> soundsPlayed() {
  std::vector<std::string> names;
  // Without a manager the list is empty, the same as for a silent run, so a test that needs sounds
  // has to check for them first.
  if (MusicManager::instance == nullptr) return names;
  for (const SoundPlayed& sound : MusicManager::instance->soundsPlayed()) {
    names.push_back(sound.name);
  }
  return names;
}

// Searching backwards from position 0 can match only at the start: "song:a" gives 0, while "a
// song:" gives npos.
bool isSong(const std::string& name) { return name.rfind("song:", 0) == 0; }

// Counts starts in the record, not songs still playing, so a song that was restarted counts twice.
long songsStarted() {
  const std::vector<std::string> sounds = soundsPlayed();
  return std::count_if(sounds.begin(), sounds.end(), isSong);
}

TEST(SoundSwitch, SilencesEveryEffectWhileTheMusicGoesOn) {
  TableScene scene;
  scene.load();
  // Cards leave 0.1 seconds apart from time 0, so the sounds at 0.0, 0.1 and so on up to 0.5 make
  // six before the switch is pressed.
  scene.harness.advanceSeconds(0.5);
  // Switched off in the middle of the deal, so the rest of the cards fly in silence within the
  // same run.
  scene.manager().settingMenuScript->toggleSound();
  scene.finishDeal();
  scene.harness.advanceSeconds(1.0);
  const std::vector<std::string> sounds = soundsPlayed();
  ASSERT_FALSE(sounds.empty());
  // The six dealing sounds of the first half second, then only the song that starts a second in.
  const auto firstSong = std::find_if(sounds.begin(), sounds.end(), isSong);
  // all_of is true for an empty range, so without a song the check from firstSong on would pass
  // with nothing to look at.
  ASSERT_NE(firstSong, sounds.end());
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "deal"), 6);
  EXPECT_TRUE(std::all_of(firstSong, sounds.end(), isSong));
  // The mixer's requests must agree with the manager's record: six effects and no card sound from
  // the hand.
  EXPECT_EQ(effectsPlayed(scene).size(), 6u);
  const platform::AudioSource* music = MusicManager::instance->musicAudio;
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->name(), "musicAudio");
}

TEST(Music, ASeedDealsTheSameHandsWithMusicOnOrOff) {
  std::vector<int> deals[2];
  std::deque<platform::RandomDraw> draws[2];
  for (int noMusic = 0; noMusic < 2; ++noMusic) {
    TableScene scene;
    if (noMusic != 0) scene.preferences.setInt("noMusic", 1);
    scene.load();
    scene.finishDeal();
    // Copied out because the scene, with its manager and random source, is gone at the end of each
    // pass.
    deals[noMusic] = scene.manager().cardDealingOrder;
    draws[noMusic] = scene.random.draws();
    // One song with music on (1 - 0) and none with it off (1 - 1), which proves that the two runs
    // really differ in their music.
    EXPECT_EQ(songsStarted(), 1 - noMusic);
  }
  EXPECT_EQ(deals[0], deals[1]);
  // Comparing the draws as well catches an extra draw that leaves the dealing order as it was,
  // such as one made after the shuffle to choose a song.
  EXPECT_EQ(draws[0], draws[1]);
}

TEST(Music, PlaysOnAcrossTheNextHandsSceneWithOnePlayer) {
  TableScene scene;
  scene.load();
  // Half a second past the start of the song, so it is already playing when the next scene loads.
  scene.harness.advanceSeconds(1.5);
  MusicManager* player = MusicManager::instance;
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->musicAudio->isPlaying());
  scene.load();
  scene.harness.step();
  int players = 0;
  // Counts the components themselves, because the instance pointer could not reveal a second
  // player beside it.
  scene.harness.engine().forEachComponent<MusicManager>([&players](MusicManager&) { ++players; });
  EXPECT_EQ(players, 1);
  EXPECT_EQ(MusicManager::instance, player);
  EXPECT_EQ(scene.manager().settingMenuScript->musicManagerScript, player);
  EXPECT_TRUE(player->musicAudio->isPlaying());
  // Still one start after two loads: the song carried on and was not begun again.
  EXPECT_EQ(songsStarted(), 1);
}

TEST(StateDump, ListsTheSoundsPlayedWithTheirTimesAndVolumes) {
  TableScene scene;
  scene.load();
  scene.finishDeal();
  scene.harness.advanceSeconds(1.0);
  const nlohmann::json sounds = dumpState(scene.manager())["soundsPlayed"];
  // 21 dealing sounds, 10 card sounds and one song make 32. It is an ASSERT because the entries
  // are indexed right after it.
  ASSERT_GE(sounds.size(), 32u);
  EXPECT_EQ(sounds[0], (nlohmann::json{{"t", 0.0}, {"name", "deal"}, {"volume", 0.1}}));
  EXPECT_EQ(sounds[1]["name"], "deal");
  EXPECT_NEAR(sounds[1]["t"].get<double>(), 0.1, 1e-6);
  int songs = 0;
  for (const nlohmann::json& sound : sounds) {
    if (isSong(sound["name"])) {
      ++songs;
      EXPECT_NEAR(sound["t"].get<double>(), 1.0, 0.02);
      EXPECT_EQ(sound["volume"], 0.3);
    }
  }
  EXPECT_EQ(songs, 1);
}

}  // namespace
}  // namespace game::test
