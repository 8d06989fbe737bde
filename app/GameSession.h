#pragma once
// One game as it runs: the pictures and sounds, the preference store, the random source, the
// mixer, the adverts and the links, the screen its frames go to, the engine with the game's
// scenes, and the record of the hands played. The program, the browser page, `simulate` and the
// benchmarks each make one and none of them sets a game up on its own. What a run adds (presses
// made by the program, the checks, a screenshot, the autoplay watchdogs, the state file) plugs in
// as a SessionPart.
//
// A frame of a session is one engine frame. Its presses come from the session's press source,
// if it has one; the hand record is kept up to date before every frame is drawn, after the
// frame's presses and routines and before a scene load the frame asked for.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/HandLog.h"
#include "app/ScriptedPointer.h"
#include "content/settings/Settings.h"
#include "game/resume/HandStart.h"
#include "platform/prefs/KeptText.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Backend.h"

namespace content {
struct Assets;
}

namespace platform {
class AdvertService;
class AudioMixer;
class Engine;
class Random;
class TextRenderer;
class UrlOpener;
}  // namespace platform

namespace app {

class GameSession;
class Resume;

// Where a session's frames go: the headless backend, the program's window or the browser page.
class SessionScreen {
 public:
  virtual ~SessionScreen() = default;

  virtual platform::Backend& backend() = 0;
  // Opens the links the game opens (headless: records them).
  virtual platform::UrlOpener& browser() = 0;
  // Called in every frame drawn, with the frame's draw list to fill. Headless, nothing is shown:
  // called once a frame, and the list is filled only when a part asks for it.
  virtual void setFrameBuilder(std::function<void(platform::Engine&, platform::DrawList&)>) = 0;
  // A person sees the frames (a window, a page).
  virtual bool showsFrames() const = 0;
  // The person closed the window.
  virtual bool quitRequested() const { return false; }
};

// What a part says before or after a frame.
struct Verdict {
  enum class Kind {
    GoOn,    // nothing to say
    MayEnd,  // the run may end here, unless a part holds it open
    Fail,    // the run ends now with `code`; `message` tells why
  };
  Kind kind = Kind::GoOn;
  int code = 0;
  std::string message;

  static Verdict goOn() { return {}; }
  static Verdict mayEnd() { return {Kind::MayEnd, 0, {}}; }
  static Verdict fail(int code, std::string message) {
    return {Kind::Fail, code, std::move(message)};
  }
};

// A part of a run, told of each of its frames. Parts are asked in the order they were added.
class SessionPart {
 public:
  virtual ~SessionPart() = default;

  // Before each frame: whether the run goes on.
  virtual Verdict beforeFrame(const GameSession& /*session*/) { return Verdict::goOn(); }
  // In each frame before it is drawn (see GameSession).
  virtual void beforeRender(GameSession& /*session*/) {}
  // Headless: this frame's draw list is wanted (frameBuilt follows).
  virtual bool wantsFrame(const GameSession& /*session*/) const { return false; }
  // The frame's draw list, once built.
  virtual void frameBuilt(const GameSession& /*session*/, const platform::DrawList& /*list*/) {}
  // A scene is about to be built.
  virtual void sceneLoading(const GameSession& /*session*/) {}
  // After each frame: whether the run goes on.
  virtual Verdict afterFrame(GameSession& /*session*/) { return Verdict::goOn(); }
  // The run may not end yet, whatever the other parts say (a screenshot still to take).
  virtual bool holdsRun() const { return false; }
  // At the end of the run, given its exit code so far; returns the exit code.
  virtual int finish(GameSession& /*session*/, int code) { return code; }
};

struct SessionSetup {
  // Shared between sessions (simulate's games); none: the session builds its own.
  std::shared_ptr<const content::Assets> assets;
  content::Settings settings;
  // None: a store in memory only.
  std::unique_ptr<platform::Preferences> preferences;
  // None: a seed of the random source's own choosing.
  std::optional<std::uint32_t> seed;
  // Keep the whole run's hand records and sounds played, for a state file written at the end.
  // Otherwise the session keeps the last hand's record and the sounds of the hand in play only,
  // so a run holds as much after a thousand hands as after ten.
  bool keepWholeRun = false;
  // Where the hand in play is journaled (Resume.h); none: it is not.
  std::unique_ptr<platform::KeptText> journal;
  // The first hand is the journal's, when it has one that can be resumed (--no-resume: never).
  bool resume = true;
  // Every hand's opponent is the expert (--expert).
  bool expertOpponent = false;
  // No frame of the run is ever drawn (headless, no picture taken: simulate, a headless run
  // without --screenshot): what only changes how a frame looks is skipped (Engine::framesDrawn).
  bool drawsNothing = false;
};

class GameSession {
 public:
  using ScreenMaker =
      std::function<std::unique_ptr<SessionScreen>(platform::AudioMixer&, std::string& error)>;

  // A session on the screen `makeScreen` opens; nullptr, with `error` set, when it cannot.
  static std::unique_ptr<GameSession> open(SessionSetup setup, const ScreenMaker& makeScreen,
                                           std::string& error);
  // A headless session of the given screen size.
  static std::unique_ptr<GameSession> headless(SessionSetup setup,
                                               platform::ScreenSize size = {1280, 720});
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // The main player's presses come from `source` (it replaces any given before).
  void play(std::unique_ptr<PressSource> source);
  // Parts are kept for the session's life.
  void add(std::unique_ptr<SessionPart> part);
  template <typename Part, typename... Arguments>
  Part& emplace(Arguments&&... arguments) {
    auto part = std::make_unique<Part>(std::forward<Arguments>(arguments)...);
    Part& added = *part;
    add(std::move(part));
    return added;
  }

  // Registers the game's scenes and loads `scene` (the game's, or the gallery). The game's first
  // hand may be a journal's, replayed in the frames that follow (see replaying()).
  void start(std::string_view scene);
  // One frame. While a journal's hand is replayed, a frame of the replay: a fixed step of game
  // time, no input taken, nothing drawn or heard.
  void step();
  // A journal's hand is being replayed: the frames run at full speed until the table stands where
  // the journal left it (a page runs them all at once). The parts hold the run open meanwhile.
  bool replaying() const;
  // Frames until the window closes, a part fails or a part lets the run end and none holds it;
  // then the parts finish. Returns the exit code.
  int run();

  platform::Engine& engine() { return *engineHere; }
  const platform::Engine& engine() const { return *engineHere; }
  platform::Preferences& preferences() { return *store; }
  const platform::Preferences& preferences() const { return *store; }
  const platform::Random& random() const { return *randomSource; }
  const HandLog& hands() const { return handLog; }
  // The journal of the hand in play; none without a journal store.
  const Resume* resume() const { return resumeHere.get(); }
  const content::Assets& assets() const { return *assetsHere; }
  platform::TextRenderer& text() { return *textRenderer; }
  // The parts hold the run open (see SessionPart::holdsRun), or a replay does.
  bool held() const;
  // Milliseconds the session took to build its pictures and sounds (0 when given them).
  double assetsMs() const { return assetsBuildMs; }

  // The observable state that --dump-state writes: the scene, game time, frames, the table's
  // state, the preference store and the hand records kept (see SessionSetup::keepWholeRun).
  nlohmann::json state() const;

 private:
  GameSession(SessionSetup setup, std::unique_ptr<platform::AudioMixer> mixer);
  void buildFrame(platform::Engine& engine, platform::DrawList& list);
  // The replay's frames begin or end: the pointer's virtual steps, the sound held back and then
  // moved on by the game time the replay took.
  void replayFrames(bool on);

  std::shared_ptr<const content::Assets> assetsHere;
  double assetsBuildMs = 0.0;
  content::Settings settings;
  std::unique_ptr<platform::Preferences> store;
  std::unique_ptr<platform::Random> randomSource;
  std::unique_ptr<platform::AudioMixer> mixer;
  std::unique_ptr<platform::AdvertService> adverts;
  std::unique_ptr<SessionScreen> screenHere;
  std::unique_ptr<ScriptedPointer> pointer;
  std::unique_ptr<platform::Engine> engineHere;
  std::unique_ptr<platform::TextRenderer> textRenderer;
  bool keepWholeRun;
  bool resumeAsked;
  bool expertOpponent;
  bool drawsNothing;
  HandLog handLog;
  game::HandStart handStart;
  std::unique_ptr<Resume> resumeHere;
  bool sceneBuilt = false;
  double replayBegan = 0.0;
  bool mutedBefore = false;
  std::unique_ptr<PressSource> presses;
  std::vector<std::unique_ptr<SessionPart>> parts;
};

// The observable state of an engine and its store, without the hands (see GameSession::state).
nlohmann::json observableState(const platform::Engine& engine,
                               const platform::Preferences& preferences);

}  // namespace app
