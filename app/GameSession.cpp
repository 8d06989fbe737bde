/*
 * Runs one game: open builds a session and wires it together, start loads a scene, step plays one
 * frame and run repeats step until something ends it. Within a frame the pointer's beforeRender
 * lets the hand log, the journal and the parts look on in that order, and buildFrame fills a draw
 * list if one is wanted. The flag sceneBuilt carries news of a scene load from the pointer's
 * callback to step, which passes it to the journal. start must come before step or run.
 */
#include "app/GameSession.h"

#include <chrono>
#include <iostream>

#include "app/Resume.h"
#include "content/Assets.h"
#include "content/audio/Master.h"
#include "content/scene/GalleryScene.h"
#include "content/scene/GameScene.h"
#include "game/audio/MusicManager.h"
#include "game/gameManagerScript.h"
#include "game/table/StateDump.h"
#include "platform/audio/AudioMixer.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/services/AdvertService.h"
#include "platform/services/Services.h"
#include "platform/services/UrlOpener.h"
#include "platform/text/TextRenderer.h"

namespace app {

namespace {

// Virtual frames of 1/60 s, nothing shown or heard; the mixer's playback follows the frames.
class HeadlessScreen : public SessionScreen {
 public:
  HeadlessScreen(platform::ScreenSize size, platform::AudioMixer& mixer)
      : headless(size, platform::HeadlessBackend::kDefaultFrameStep, &mixer) {}

  platform::Backend& backend() override { return headless; }
  platform::UrlOpener& browser() override { return urls; }
  void setFrameBuilder(std::function<void(platform::Engine&, platform::DrawList&)> build) override {
    headless.onRender = [this, build = std::move(build)](platform::Engine& e) { build(e, list); };
  }
  bool showsFrames() const override { return false; }

 private:
  platform::HeadlessBackend headless;
  platform::RecordingUrlOpener urls;
  platform::DrawList list;
};

}  // namespace

nlohmann::json observableState(const platform::Engine& engine,
                               const platform::Preferences& preferences) {
  nlohmann::json state;
  state["scene"] = engine.sceneName();
  state["time"] = engine.time();
  state["frames"] = engine.frameCount();
  // No manager is found in a scene without one, and the table's keys are then absent. Otherwise
  // they join the top level, replacing scene, time or frames if they share a name.
  if (const auto* manager = engine.findComponent<game::gameManagerScript>()) {
    state.update(game::dumpState(*manager));
  }
  state["preferences"] = nlohmann::json::object();
  for (const auto& [key, value] : preferences.contents()) {
    state["preferences"][key] = value;
  }
  return state;
}

// Members are built in the order the header declares them, so settings is ready before adverts,
// which reads the member because setup.settings has been moved from by then.
GameSession::GameSession(SessionSetup setup, std::unique_ptr<platform::AudioMixer> givenMixer)
    : assetsHere(std::move(setup.assets)),
      settings(std::move(setup.settings)),
      store(setup.preferences ? std::move(setup.preferences)
                              : std::make_unique<platform::Preferences>()),
      randomSource(setup.seed ? std::make_unique<platform::Random>(*setup.seed)
                              : std::make_unique<platform::Random>()),
      mixer(std::move(givenMixer)),
      adverts(platform::makeAdvertService(settings.advertProvider)),
      textRenderer(std::make_unique<platform::TextRenderer>()),
      keepWholeRun(setup.keepWholeRun),
      resumeAsked(setup.resume),
      expertOpponent(setup.expertOpponent),
      drawsNothing(setup.drawsNothing),
      handLog(keepWholeRun ? HandLog::Keep::WholeRun : HandLog::Keep::LastHand) {
  if (setup.journal) {
    resumeHere =
        std::make_unique<Resume>(std::move(setup.journal), *randomSource, *store, handStart);
  }
  if (!assetsHere) {
    const auto started = std::chrono::steady_clock::now();
    assetsHere = std::make_shared<const content::Assets>(content::buildAssets());
    assetsBuildMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
  }
}

std::unique_ptr<GameSession> GameSession::open(SessionSetup setup, const ScreenMaker& makeScreen,
                                               std::string& error) {
  auto mixer = std::make_unique<platform::AudioMixer>();
  mixer->setMaster(content::kGameMaster);
  // Taken before the mixer moves into the session; the object itself stays where it is, so the
  // screen can use it through this reference.
  platform::AudioMixer& sound = *mixer;
  std::unique_ptr<GameSession> session(new GameSession(std::move(setup), std::move(mixer)));
  session->screenHere = makeScreen(sound, error);
  if (!session->screenHere) {
    return nullptr;
  }
  GameSession& s = *session;
  // Each stage is built on the one before: the pointer on the screen's backend, the engine on the
  // pointer. The callbacks below hold the session by reference, which works because it stays at
  // one place on the heap and cannot be copied.
  s.pointer = std::make_unique<ScriptedPointer>(s.screenHere->backend());
  s.engineHere = std::make_unique<platform::Engine>(*s.pointer);
  s.engineHere->setFramesDrawn(s.screenHere->showsFrames() || !s.drawsNothing);
  s.pointer->beforeRender = [&s](platform::Engine& e) {
    // First, so that the parts called below find this frame already in the hand log.
    s.handLog.observe(e, *s.store);
    if (s.resumeHere) {
      s.resumeHere->beforeRender(e);
    }
    for (const auto& part : s.parts) {
      part->beforeRender(s);
    }
  };
  s.pointer->onSceneLoading = [&s] {
    s.handLog.sceneLoading();
    // Only noted here, since the scene is still to be built; start and step tell the journal once
    // it stands.
    s.sceneBuilt = true;
    if (s.resumeHere) {
      s.resumeHere->sceneLoading();
    }
    // The music player outlives the scenes: the next hand's sounds are the ones it keeps.
    if (!s.keepWholeRun && game::MusicManager::instance != nullptr) {
      game::MusicManager::instance->forgetSoundsPlayed();
    }
    for (const auto& part : s.parts) {
      part->sceneLoading(s);
    }
  };
  s.screenHere->setFrameBuilder(
      [&s](platform::Engine& e, platform::DrawList& list) { s.buildFrame(e, list); });
  return session;
}

std::unique_ptr<GameSession> GameSession::headless(SessionSetup setup, platform::ScreenSize size) {
  std::string error;
  return open(
      std::move(setup),
      [size](platform::AudioMixer& mixer, std::string&) {
        return std::make_unique<HeadlessScreen>(size, mixer);
      },
      error);
}

GameSession::~GameSession() {
  // The engine goes first: its scene's components point into everything else.
  engineHere.reset();
}

void GameSession::play(std::unique_ptr<PressSource> source) {
  // The pointer lets go of the source it had before that source goes.
  pointer->detach();
  presses = std::move(source);
  if (presses) {
    pointer->attach(*engineHere, *presses);
  }
}

void GameSession::add(std::unique_ptr<SessionPart> part) { parts.push_back(std::move(part)); }

void GameSession::start(std::string_view scene) {
  const platform::Services services{store.get(), randomSource.get(), mixer.get(), adverts.get(),
                                    &screenHere->browser()};
  content::registerGalleryScene(*engineHere, *assetsHere);
  content::registerGameScene(*engineHere, *assetsHere, services, settings, &handStart,
                             expertOpponent);
  // beginReplay is asked only for the game scene. The replay's frame step and muting are switched
  // on before loadScene, so sounds the scene starts while loading are held back too.
  if (resumeHere && scene == game::kGameSceneName && resumeHere->beginReplay(resumeAsked)) {
    replayFrames(true);
  }
  engineHere->loadScene(scene);
  if (resumeHere) {
    resumeHere->sceneBuilt(*engineHere);
  }
  // The journal has just been told of the scene loaded above, so the first step must not tell it
  // again.
  sceneBuilt = false;
  if (assetsBuildMs > 0.0) {
    platform::debugLog("gin-rummy: pictures and sounds built in " + std::to_string(assetsBuildMs) +
                       " ms");
  }
}

void GameSession::step() {
  // A scene loaded between frames (a press a test or a tool made there) is taken in first.
  if (sceneBuilt && resumeHere) {
    resumeHere->sceneBuilt(*engineHere);
  }
  sceneBuilt = false;
  if (replaying()) {
    // The journal is asked before the engine moves, so on Done or Failed the replay's settings are
    // already off for the frame stepped below: that frame is an ordinary one.
    switch (resumeHere->beforeFrame(*engineHere)) {
      case Resume::Step::GoOn:
        break;
      case Resume::Step::Done:
        replayFrames(false);
        break;
      case Resume::Step::Failed:
        // A fresh hand, dealt as a start without the journal deals it.
        replayFrames(false);
        engineHere->loadScene(game::kGameSceneName);
        resumeHere->sceneBuilt(*engineHere);
        sceneBuilt = false;
        break;
    }
  }
  engineHere->step();
  // Catches a scene loaded during the frame just stepped, so the journal hears of it before the
  // next one.
  if (sceneBuilt && resumeHere) {
    resumeHere->sceneBuilt(*engineHere);
  }
  sceneBuilt = false;
}

bool GameSession::replaying() const { return resumeHere && resumeHere->replaying(); }

void GameSession::replayFrames(bool on) {
  pointer->replayFrames(on ? std::optional<double>(platform::HeadlessBackend::kDefaultFrameStep)
                           : std::nullopt);
  if (on) {
    // replayBegan is game time: a replay of 600 frames at 1/60 s leaves the engine 10 s further
    // on, and the mixer is then advanced by those 10 s. mutedBefore keeps sound that was already
    // off from coming back on.
    replayBegan = engineHere->time();
    mutedBefore = mixer->muted();
    mixer->setMuted(true);
    return;
  }
  // Whatever the replay started has played meanwhile, unheard, as in a minimised window.
  mixer->advance(engineHere->time() - replayBegan);
  mixer->setMuted(mutedBefore);
}

bool GameSession::held() const {
  if (replaying()) {
    return true;
  }
  for (const auto& part : parts) {
    if (part->holdsRun()) {
      return true;
    }
  }
  return false;
}

void GameSession::buildFrame(platform::Engine& e, platform::DrawList& list) {
  bool wanted = screenHere->showsFrames();
  // On a screen that shows frames the parts are not asked at all. Headless, asking stops at the
  // first that wants the frame, so a part cannot count on wantsFrame being called each frame;
  // frameBuilt below goes to every part, including those that did not ask.
  for (const auto& part : parts) {
    wanted = wanted || part->wantsFrame(*this);
  }
  if (!wanted) {
    return;
  }
  platform::buildDrawList(e, *textRenderer, list);
  for (const auto& part : parts) {
    part->frameBuilt(*this, list);
  }
}

int GameSession::run() {
  int code = 0;
  // The first verdict that ends the run; a part that lets it end is heard only while none holds
  // it open.
  auto ends = [&](const Verdict& verdict) {
    // A failure ends the run even while a part holds it or a replay is going on; MayEnd is dropped
    // in both cases and has to be given again before a later frame.
    if (verdict.kind == Verdict::Kind::Fail) {
      if (!verdict.message.empty()) {
        std::cerr << "gin-rummy: " << verdict.message << '\n';
      }
      code = verdict.code;
      return true;
    }
    return verdict.kind == Verdict::Kind::MayEnd && !held();
  };
  for (bool running = true; running;) {
    if (presses && !presses->failure().empty()) {
      std::cerr << "gin-rummy: " << presses->failure() << '\n';
      code = 2;
      break;
    }
    if (screenHere->quitRequested()) {
      break;
    }
    for (const auto& part : parts) {
      if (ends(part->beforeFrame(*this))) {
        running = false;
        break;
      }
    }
    if (!running) {
      break;
    }
    step();
    for (const auto& part : parts) {
      // Only a failure counts here; a MayEnd given after a frame is ignored, so a part that wants
      // to let the run end says so in beforeFrame.
      if (const Verdict verdict = part->afterFrame(*this);
          verdict.kind == Verdict::Kind::Fail && ends(verdict)) {
        running = false;
        break;
      }
    }
  }
  // Reached however the loop ended. The code passes from part to part in the order they were
  // added, so a later part can replace an earlier one's.
  for (const auto& part : parts) {
    code = part->finish(*this, code);
  }
  platform::debugLog("gin-rummy: " + std::to_string(engineHere->frameCount()) + " frames run");
  return code;
}

nlohmann::json GameSession::state() const {
  nlohmann::json dump = observableState(*engineHere, *store);
  dump["hands"] = handLog.hands();
  return dump;
}

}  // namespace app
