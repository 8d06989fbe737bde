// Scene objects and components: hooks, updates, find, templates, removal.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/testing/TestHarness.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;

// Hooks run in two passes over the built scene, onCreate for each component and then onSceneStart,
// both in creation order. C carries two recorders, so its entries come twice in each pass: hooks
// belong to components, not to objects.
TEST(SceneHooks, SceneStartRunsAfterEveryCreationHookOfABuiltScene) {
  TestHarness h;
  Journal j;
  h.buildScene([&](Engine& e) {
    e.createObject("A").addComponent<Recorder>(j);
    e.createObject("B").addComponent<Recorder>(j);
    SceneObject& c = e.createObject("C");
    c.addComponent<Recorder>(j);
    c.addComponent<Recorder>(j);
  });
  EXPECT_THAT(j, ElementsAre("create A", "create B", "create C", "create C", "start A", "start B",
                             "start C", "start C"));
}

// The game manager finds "MainCanvas" at creation, whatever the builder's order, and sees the
// fields the builder set after adding it (the editor's references).
class Finder : public Component {
 public:
  void onCreate() override {
    foundAtCreation = engine().find("Later") != nullptr;
    valueAtCreation = value;
  }
  int value = 0;
  bool foundAtCreation = false;
  // Starts at -1 to keep three outcomes apart: -1 means the hook never ran, 0 that it ran before
  // the builder set the field, 7 that it ran afterwards.
  int valueAtCreation = -1;
};

// The builder adds Finder before it creates "Later" and sets value only after addComponent has
// returned, so both checks can pass only if onCreate is held back until the builder is done.
TEST(SceneHooks, CreationHooksOfASceneSeeEveryObjectAndTheBuildersFields) {
  TestHarness h;
  Finder* finder = nullptr;
  h.buildScene([&](Engine& e) {
    finder = &e.createObject("First").addComponent<Finder>();
    finder->value = 7;
    e.createObject("Later");
  });
  ASSERT_NE(finder, nullptr);
  EXPECT_TRUE(finder->foundAtCreation);
  EXPECT_EQ(finder->valueAtCreation, 7);
}

TEST(SceneHooks, ObjectsCreatedLaterGetBothHooksAtOnce) {
  TestHarness h;
  Journal j;
  h.buildScene([&](Engine& e) { e.createObject("A").addComponent<Recorder>(j); });
  h.step();
  j.clear();
  // The template fills the object, child included, before its hooks run. They then go in the same
  // two passes as for a scene, card before face, but inside the instantiate call, with no step
  // needed.
  Template card = [&](SceneObject& o) {
    o.name = "card";
    o.addComponent<Recorder>(j, false);
    h.engine().createObject("face", &o).addComponent<Recorder>(j, false);
  };
  h.engine().instantiate(card);
  EXPECT_THAT(j, ElementsAre("create card", "create face", "start card", "start face"));
  j.clear();
  // A bare live object: each component's hooks run inside addComponent.
  SceneObject& bare = h.engine().createObject("bare");
  // There is no builder or template to wait for here, so a field set on the returned component
  // would come too late for both hooks.
  bare.addComponent<Recorder>(j, false);
  EXPECT_THAT(j, ElementsAre("create bare", "start bare"));
}

// Creates objects from its scene start (like the game manager creating the cards).
class Spawner : public Recorder {
 public:
  using Recorder::Recorder;
  void onCreate() override {
    Recorder::onCreate();
    if (spawnAtCreation) {
      engine().instantiate([this](SceneObject& o) {
        o.name = "spawnedAtCreation";
        o.addComponent<Recorder>(*entries, false);
      });
    }
  }
  // Writes its own pair of entries in place of the base class's; whatever lands between "begins"
  // and "ends" ran inside the instantiate call.
  void onSceneStart() override {
    entries->push_back("start " + object().name + " begins");
    engine().instantiate([this](SceneObject& o) {
      o.name = "spawnedAtStart";
      o.addComponent<Recorder>(*entries, false);
    });
    entries->push_back("start " + object().name + " ends");
  }
  bool spawnAtCreation = false;
};

// The scene's creation pass is over when GameManager starts, so the spawned object gets both hooks
// nested in the call, ahead of Other's scene start although Other is older.
TEST(SceneHooks, ObjectsCreatedDuringSceneStartStartAtOnce) {
  TestHarness h;
  Journal j;
  h.buildScene([&](Engine& e) {
    e.createObject("GameManager").addComponent<Spawner>(j, false);
    e.createObject("Other").addComponent<Recorder>(j, false);
  });
  EXPECT_THAT(j, ElementsAre("create GameManager", "create Other", "start GameManager begins",
                             "create spawnedAtStart", "start spawnedAtStart",
                             "start GameManager ends", "start Other"));
}

TEST(SceneHooks, ObjectsCreatedDuringCreationHooksOfASceneStartWithTheScene) {
  TestHarness h;
  Journal j;
  h.buildScene([&](Engine& e) {
    e.createObject("First").addComponent<Recorder>(j, false);
    auto& spawner = e.createObject("Spawner").addComponent<Spawner>(j, false);
    spawner.spawnAtCreation = true;
    e.createObject("Last").addComponent<Recorder>(j, false);
  });
  // Creation at once, scene start held until every creation hook ran, then in creation order.
  ASSERT_GE(j.size(), 5u);
  EXPECT_THAT(std::vector<std::string>(j.begin(), j.begin() + 5),
              ElementsAre("create First", "create Spawner", "create spawnedAtCreation",
                          "create Last", "start First"));
  EXPECT_EQ(j[5], "start Spawner begins");
  // The builder had already made Last when the creation hook spawned this object, so it is the
  // youngest in the held start pass and follows "start Last". The object spawned from the scene
  // start is not held: its entries fall between "begins" and "ends".
  EXPECT_EQ(j.back(), "start spawnedAtCreation");
}

TEST(SceneUpdates, ActiveComponentsUpdateInCreationOrderAndInactiveOnesAreSkipped) {
  TestHarness h;
  Journal j;
  SceneObject* parent = nullptr;
  h.buildScene([&](Engine& e) {
    e.createObject("A").addComponent<Recorder>(j);
    parent = &e.createObject("Parent");
    e.createObject("B", parent).addComponent<Recorder>(j);
    e.createObject("C").addComponent<Recorder>(j);
  });
  j.clear();
  h.step();
  EXPECT_THAT(j, ElementsAre("update A", "update B", "update C"));
  j.clear();
  // Takes B out of the pass without touching B's own flag: activeInHierarchy turns false while
  // activeSelf stays true. B therefore comes back below as soon as its parent does, with no call
  // on B itself.
  parent->setActive(false);
  h.step();
  EXPECT_THAT(j, ElementsAre("update A", "update C"));
  EXPECT_FALSE(h.engine().findIncludingInactive("B")->activeInHierarchy());
  EXPECT_TRUE(h.engine().findIncludingInactive("B")->activeSelf());
  j.clear();
  parent->setActive(true);
  h.engine().find("C")->setActive(false);
  h.step();
  EXPECT_THAT(j, ElementsAre("update A", "update B"));
}

// A component whose onUpdate comes from a class between it and Component.
class InheritsItsUpdate : public Recorder {
 public:
  using Recorder::Recorder;
};

class Still : public Component {};

// Components without an onUpdate of their own are left out of the pass; those around them keep
// their order, an inherited onUpdate counts as one, and a removed component's goes with it.
TEST(SceneUpdates, TheUpdatePassKeepsItsOrderAroundComponentsThatDoNotUpdate) {
  TestHarness h;
  Journal j;
  h.buildScene([&](Engine& e) {
    // Still sits ahead of a recorder on A, alone on B and behind a recorder on C, so leaving it
    // out is checked against neighbours on either side.
    SceneObject& a = e.createObject("A");
    a.addComponent<Still>();
    a.addComponent<Recorder>(j);
    e.createObject("B").addComponent<Still>();
    SceneObject& c = e.createObject("C");
    c.addComponent<InheritsItsUpdate>(j);
    c.addComponent<Still>();
    e.createObject("D").addComponent<Recorder>(j);
  });
  j.clear();
  h.step();
  EXPECT_THAT(j, ElementsAre("update A", "update C", "update D"));
  h.engine().destroy(*h.engine().find("C"));
  // destroy only marks C; the removal happens at the end of this step. The journal is cleared
  // after it because the check concerns later frames.
  h.step();
  j.clear();
  h.engine().createObject("E").addComponent<Recorder>(j);
  j.clear();
  h.step();
  EXPECT_THAT(j, ElementsAre("update A", "update D", "update E"));
}

class AddsDuringUpdate : public Component {
 public:
  explicit AddsDuringUpdate(Journal& journal) : entries(&journal) {}
  void onUpdate() override {
    if (!added) {
      added = true;
      engine().createObject("added").addComponent<Recorder>(*entries);
    }
  }

 private:
  Journal* entries;
  bool added = false;
};

// The new recorder's create and start hooks run in the middle of the pass, but that pass does not
// pick it up: the first step leaves two entries, and "update added" comes with the second.
TEST(SceneUpdates, AComponentAddedDuringTheUpdatePassUpdatesFromTheNextFrame) {
  TestHarness h;
  Journal j;
  h.buildScene([&](Engine& e) { e.createObject("adder").addComponent<AddsDuringUpdate>(j); });
  h.step();
  EXPECT_THAT(j, ElementsAre("create added", "start added"));
  h.step();
  EXPECT_THAT(j, ElementsAre("create added", "start added", "update added"));
}

TEST(SceneFind, FindReturnsTheFirstActiveObjectWithTheName) {
  TestHarness h;
  SceneObject *first = nullptr, *second = nullptr, *hiddenChild = nullptr, *folder = nullptr;
  h.buildScene([&](Engine& e) {
    first = &e.createObject("Twin");
    second = &e.createObject("Twin");
    folder = &e.createObject("Folder");
    hiddenChild = &e.createObject("Child", folder);
    e.createObject("GameManager");
  });
  EXPECT_EQ(h.engine().find("Twin"), first);
  EXPECT_EQ(h.engine().find("GameManager")->name, "GameManager");
  EXPECT_EQ(h.engine().find("Nobody"), nullptr);
  // With the first twin inactive, find moves on to the second, while findIncludingInactive still
  // gives the first.
  first->setActive(false);
  EXPECT_EQ(h.engine().find("Twin"), second);
  EXPECT_EQ(h.engine().findIncludingInactive("Twin"), first);
  folder->setActive(false);
  EXPECT_EQ(h.engine().find("Child"), nullptr);  // inactive through its parent
  EXPECT_EQ(h.engine().findIncludingInactive("Child"), hiddenChild);
  EXPECT_EQ(folder->findChild("Child"), hiddenChild);
  // No frame runs before the check, so the object has not been removed yet; the mark alone hides
  // it. The other twin is inactive, which leaves find nothing to return.
  h.engine().destroy(*second);
  EXPECT_EQ(h.engine().find("Twin"), nullptr);  // marked for removal: no longer found
}

class CardComponent : public Component {
 public:
  void onCreate() override { refAtCreation = cardRef; }
  int cardRef = -1;
  // Differs from cardRef's default of -1, so a hook that never ran can be told from one that ran
  // before the template set the field.
  int refAtCreation = -2;
};

TEST(SceneTemplates, InstantiateBuildsTheObjectUnderItsParent) {
  TestHarness h;
  SceneObject* folder = nullptr;
  h.buildScene([&](Engine& e) { folder = &e.createObject("cardFolder"); });
  // Captures nothing and reaches the engine through the object it is given, so one template serves
  // several instances. cardRef is set after addComponent returns, yet onCreate sees 5, because the
  // hooks wait for the template to finish.
  Template cardTemplate = [](SceneObject& o) {
    o.name = "cardTemplate";
    o.tag = "cardTag";
    o.position = {1.0f, 2.0f, 3.0f};
    o.addComponent<CardComponent>().cardRef = 5;
    o.engine().createObject("shadow", &o);
  };
  SceneObject& card = h.engine().instantiate(cardTemplate, folder);
  card.name = "cardRef7";
  EXPECT_EQ(card.parent(), folder);
  ASSERT_EQ(folder->children().size(), 1u);
  EXPECT_EQ(folder->children()[0], &card);
  EXPECT_EQ(card.tag, "cardTag");
  EXPECT_EQ(card.position, (Vec3{1.0f, 2.0f, 3.0f}));
  ASSERT_NE(card.getComponent<CardComponent>(), nullptr);
  EXPECT_EQ(card.getComponent<CardComponent>()->refAtCreation, 5);
  ASSERT_NE(card.findChild("shadow"), nullptr);
  EXPECT_EQ(card.findChild("shadow")->parent(), &card);
  EXPECT_EQ(h.engine().find("cardRef7"), &card);
  // Two instances are independent objects.
  SceneObject& other = h.engine().instantiate(cardTemplate, folder);
  EXPECT_NE(&other, &card);
  EXPECT_EQ(folder->children().size(), 2u);
}

class DtorFlag : public Component {
 public:
  explicit DtorFlag(int& counter) : destructions(&counter) {}
  // Writes through the pointer, so the int has to be alive when the component goes. In the removal
  // test both flagged components go during the first step, while the counter is in scope.
  ~DtorFlag() override { ++*destructions; }

 private:
  int* destructions;
};

class Destroyer : public Component {
 public:
  void onUpdate() override {
    if (target != nullptr) {
      engine().destroy(*target);
      // Reading the object after destroy is valid only because removal waits for the end of the
      // frame; by the next update the pointer would dangle, hence the reset that follows.
      stillThereAfterDestroy = target->name == "victim";
      target = nullptr;
    }
  }
  SceneObject* target = nullptr;
  bool stillThereAfterDestroy = false;
};

TEST(SceneRemoval, DestroyRemovesTheObjectAndItsChildrenAtTheEndOfTheFrame) {
  TestHarness h;
  Journal j;
  int destroyed = 0;
  SceneObject* victim = nullptr;
  Destroyer* destroyer = nullptr;
  h.buildScene([&](Engine& e) {
    // Created first, so it updates before the victim. The victim's own entry in that frame then
    // shows that a marked object still gets its update.
    destroyer = &e.createObject("destroyer").addComponent<Destroyer>();
    victim = &e.createObject("victim");
    victim->addComponent<DtorFlag>(destroyed);
    victim->addComponent<Recorder>(j);
    e.createObject("child", victim).addComponent<DtorFlag>(destroyed);
  });
  const std::size_t before = h.engine().objectCount();
  destroyer->target = victim;
  j.clear();
  h.step();
  EXPECT_TRUE(destroyer->stillThereAfterDestroy);
  EXPECT_THAT(j, ElementsAre("update victim"));  // it still ran in the frame it was destroyed
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(h.engine().objectCount(), before - 2);
  EXPECT_EQ(h.engine().findIncludingInactive("child"), nullptr);
  j.clear();
  h.step();
  EXPECT_TRUE(j.empty());
}

TEST(SceneObjects, SetParentRefusesCycles) {
  TestHarness h;
  LogCapture log;
  log.quiet = true;
  SceneObject& a = h.engine().createObject("a");
  SceneObject& b = h.engine().createObject("b", &a);
  // b is already a child of a, so this would close a loop. The call leaves a at the root and
  // writes a log line.
  a.setParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_TRUE(log.contains("cannot become a child"));
  b.setParent(nullptr);
  EXPECT_TRUE(a.children().empty());
  // The same call is accepted once b has moved to the root: the refusal depends on the tree as it
  // stands, not on former parents.
  a.setParent(&b);
  EXPECT_EQ(a.parent(), &b);
}

// Lookups by type: the component's own class or any base of it, never a sibling class; asked
// twice, so the remembered answers are the ones checked the second time.
class Scored {
 public:
  virtual ~Scored() = default;
  virtual int score() const = 0;
};
class Player : public Component {};
// Reaches Component through Player and has Scored as a separate second base. A lookup by Scored
// must yield a pointer to that part of the object, which the score() call below puts to use.
class Dealer : public Player, public Scored {
 public:
  int score() const override { return 7; }
};
class Watcher final : public Component {};

TEST(SceneObjects, ComponentsAreFoundByTheirClassOrABaseOfIt) {
  TestHarness h;
  SceneObject& table = h.engine().createObject("table");
  Watcher& watcher = table.addComponent<Watcher>();
  Dealer& dealer = table.addComponent<Dealer>();
  SceneObject& seat = h.engine().createObject("seat");
  Player& player = seat.addComponent<Player>();
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(table.getComponent<Watcher>(), &watcher);
    EXPECT_EQ(table.getComponent<Dealer>(), &dealer);
    EXPECT_EQ(table.getComponent<const Watcher>(), &watcher);
    EXPECT_EQ(table.getComponent<Player>(), &dealer);
    // Both components on the table match, so the answer is the one added first.
    EXPECT_EQ(table.getComponent<Component>(), &watcher);
    ASSERT_NE(table.getComponent<Scored>(), nullptr);
    EXPECT_EQ(table.getComponent<Scored>()->score(), 7);
    EXPECT_EQ(seat.getComponent<Player>(), &player);
    EXPECT_EQ(seat.getComponent<Dealer>(), nullptr);
    EXPECT_EQ(seat.getComponent<Watcher>(), nullptr);
    EXPECT_EQ(seat.getComponent<Scored>(), nullptr);
    EXPECT_EQ(watcher.getComponent<Dealer>(), &dealer);
    std::vector<Player*> players;
    // Matches by base class as well, so the Dealer counts as a Player; the table's component comes
    // before the seat's.
    h.engine().forEachComponent<Player>([&](Player& p) { players.push_back(&p); });
    EXPECT_THAT(players, ElementsAre(&dealer, &player));
    EXPECT_EQ(h.engine().findComponent<Dealer>(), &dealer);
  }
}

}  // namespace
}  // namespace platform::test
