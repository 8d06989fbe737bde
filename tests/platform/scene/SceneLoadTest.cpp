// Scene loading by name: teardown of the old scene with its routines, survivors, the new scene's
// hooks before the next frame, unknown names.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/testing/TestHarness.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;

// Like the game's music player: the first one survives scene loads; a later duplicate removes
// itself at creation. Its routine ticks every 0.5 s.
class MusicPlayer : public Component {
 public:
  static inline MusicPlayer* instance = nullptr;

  explicit MusicPlayer(Journal& journal, int& ticks) : entries(&journal), tickCount(&ticks) {}
  ~MusicPlayer() override {
    if (instance == this) {
      instance = nullptr;
    }
  }
  void onCreate() override {
    if (instance != nullptr && instance != this) {
      engine().destroy(object());
      return;
    }
    instance = this;
    engine().keepAcrossSceneLoads(object());
  }
  void onSceneStart() override {
    entries->push_back("music start");
    StartCoroutine(tick());
  }
  Routine tick() {
    for (;;) {
      co_await WaitForSeconds{0.5};
      ++*tickCount;
    }
  }

 private:
  Journal* entries;
  int* tickCount;
};

// An object of the scene with a long wait, whose frame holds a destructor counter.
class Waiter : public Recorder {
 public:
  Waiter(Journal& journal, int& freed) : Recorder(journal, false), freedCount(&freed) {}
  void onSceneStart() override {
    Recorder::onSceneStart();
    StartCoroutine(waitLong());
  }
  Routine waitLong() {
    DtorCounter counter(*freedCount);
    co_await WaitForSeconds{100.0};
    entries->push_back("waiter resumed");
  }

 private:
  int* freedCount;
};

class LoadOnUpdate : public Component {
 public:
  void onUpdate() override {
    if (!sceneToLoad.empty()) {
      engine().loadScene(sceneToLoad);
      sceneToLoad.clear();
    }
  }
  std::string sceneToLoad;
};

struct Fixture {
  TestHarness h;
  Journal j;
  int ticks = 0;
  int freed = 0;
  int builds = 0;
  Fixture() {
    MusicPlayer::instance = nullptr;
    h.registerScene("table", [this](Engine& e) {
      ++builds;
      e.createObject("GameManager").addComponent<LoadOnUpdate>();
      e.createObject("Table" + std::to_string(builds)).addComponent<Waiter>(j, freed);
      e.createObject("MusicManager").addComponent<MusicPlayer>(j, ticks);
    });
  }
};

TEST(SceneLoad, OldSceneGoesWithItsRoutinesSurvivorsKeepRunningNewHooksRunBeforeTheNextFrame) {
  Fixture f;
  ASSERT_TRUE(f.h.loadScene("table"));
  EXPECT_THAT(f.j, ElementsAre("create Table1", "start Table1", "music start"));
  EXPECT_EQ(f.h.engine().sceneName(), "table");
  SceneObject* survivor = f.h.engine().find("MusicManager");
  ASSERT_NE(survivor, nullptr);
  EXPECT_EQ(f.h.engine().scheduler().size(), 2u);

  f.h.advanceSeconds(1.0);
  EXPECT_EQ(f.ticks, 2);

  // A load requested during a frame happens at that frame's end.
  f.j.clear();
  f.h.engine().find("GameManager")->getComponent<LoadOnUpdate>()->sceneToLoad = "table";
  const std::int64_t frameOfLoad = f.h.engine().frameCount() + 1;
  f.h.step();
  EXPECT_EQ(f.builds, 2);
  EXPECT_EQ(f.freed, 1);  // the old scene's waiting routine was destroyed, its locals freed
  EXPECT_EQ(f.h.engine().findIncludingInactive("Table1"), nullptr);
  ASSERT_NE(f.h.engine().find("Table2"), nullptr);
  // The new scene's creation and scene start ran before the next frame; the duplicate music
  // player removed itself and never started.
  EXPECT_THAT(f.j, ElementsAre("create Table2", "start Table2"));
  EXPECT_EQ(f.h.engine().frameCount(), frameOfLoad);
  EXPECT_EQ(f.h.engine().find("MusicManager"), survivor);
  f.h.step();
  EXPECT_EQ(f.h.engine().find("MusicManager"), survivor);
  int musicManagers = 0;
  f.h.engine().forEachObject([&](SceneObject& o) { musicManagers += o.name == "MusicManager"; });
  EXPECT_EQ(musicManagers, 1);

  // The survivor's routine kept its rhythm across the load.
  f.h.advanceSeconds(1.0);
  EXPECT_EQ(f.ticks, 4);
  EXPECT_EQ(f.h.engine().scheduler().size(), 2u);  // the music tick and Table2's wait
}

TEST(SceneLoad, LoadingBetweenFramesHappensAtOnce) {
  Fixture f;
  f.h.engine().loadScene("table");
  EXPECT_EQ(f.builds, 1);
  EXPECT_FALSE(f.h.engine().sceneLoadPending());
  f.h.engine().loadScene("table");
  EXPECT_EQ(f.builds, 2);
  EXPECT_EQ(f.freed, 1);
}

TEST(SceneLoad, AnUnknownSceneNameOnlyWritesALogLine) {
  Fixture f;
  ASSERT_TRUE(f.h.loadScene("table"));
  const std::size_t objects = f.h.engine().objectCount();
  f.h.log().clear();
  f.h.engine().loadScene("tabel");
  EXPECT_TRUE(f.h.log().contains("no scene named \"tabel\""));
  EXPECT_EQ(f.h.log().lines().size(), 1u);
  EXPECT_EQ(f.h.engine().objectCount(), objects);
  EXPECT_EQ(f.h.engine().sceneName(), "table");
  f.h.engine().find("GameManager")->getComponent<LoadOnUpdate>()->sceneToLoad = "nowhere";
  f.h.step();
  EXPECT_FALSE(f.h.engine().sceneLoadPending());
  EXPECT_EQ(f.builds, 1);
  EXPECT_EQ(f.freed, 0);
  EXPECT_FALSE(f.h.loadScene("missing"));
}

TEST(SceneLoad, ChildrenOfASurvivorSurviveAndAMarkedChildMovesToTheRoot) {
  TestHarness h;
  SceneObject* keeper = nullptr;
  SceneObject* markedChild = nullptr;
  h.registerScene("s", [&](Engine& e) {
    if (keeper == nullptr) {
      keeper = &e.createObject("keeper");
      e.createObject("keeperChild", keeper);
      SceneObject& folder = e.createObject("folder");
      markedChild = &e.createObject("markedChild", &folder);
      e.keepAcrossSceneLoads(*keeper);
      e.keepAcrossSceneLoads(*markedChild);
    }
    e.createObject("plain");
  });
  ASSERT_TRUE(h.loadScene("s"));
  EXPECT_EQ(markedChild->parent(), nullptr);
  ASSERT_TRUE(h.loadScene("s"));
  EXPECT_EQ(h.engine().find("keeper"), keeper);
  EXPECT_NE(h.engine().find("keeperChild"), nullptr);
  EXPECT_EQ(h.engine().find("markedChild"), markedChild);
  EXPECT_EQ(h.engine().find("folder"), nullptr);
  int plain = 0;
  h.engine().forEachObject([&](SceneObject& o) { plain += o.name == "plain"; });
  EXPECT_EQ(plain, 1);
}

}  // namespace
}  // namespace platform::test
