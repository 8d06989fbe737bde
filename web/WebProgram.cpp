// The game in a browser page: a game session on the page's canvas, with the preference store and
// the journal of the hand in play in local storage and links in new tabs, one frame per animation
// frame of the page while something moves. The page reaches the program through a few exported
// functions (see index.html): the observable state, as --dump-state writes it, where to press a
// thing, and frame timings.
//
// The first frame comes as soon as it can: the card faces and portraits are drawn after it, a few
// each frame (a frame about to show one draws it first), then the first song. A frame that shows
// nothing new lets the page sleep until the engine's next due time or new input; the sound is kept
// queued meanwhile by a timer of its own.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/ScriptedPointer.h"
#include "content/Assets.h"
#include "content/scene/GameScene.h"
#include "game/gameManagerScript.h"
#include "game/scoring/StoredRanges.h"
#include "game/table/CardCodes.h"
#include "platform/input/PressPoint.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebStorage.h"

// JavaScript below, which the C++ formatter would break.
// clang-format off
// A whole-number parameter of the page's address (?seed=5), or -1.
EM_JS(double, gin_address_number, (const char* name), {
  var value = new URLSearchParams(location.search).get(UTF8ToString(name));
  var number = Number(value);
  return value !== null && value.length <= 10 && Number.isInteger(number) && number >= 0 &&
                    String(number) === value ? number : -1;
});

EM_JS(int, gin_address_says, (const char* name, const char* value), {
  return new URLSearchParams(location.search).get(UTF8ToString(name)) === UTF8ToString(value);
});

EM_JS(void, gin_first_frame, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});

// clang-format on

namespace {

constexpr const char* kPreferenceKey = "gin-rummy.preferences";
// The journal of the hand in play, so that a reload or a page the browser discarded takes it up.
constexpr const char* kJournalKey = "gin-rummy.hand";
// Frames whose timings are kept for the page (the first minute at 60 frames a second).
constexpr std::size_t kTimedFrames = 3600;
// Milliseconds a frame spends on the pictures still to draw after the first frame.
constexpr double kLaterArtMs = 6.0;
// How often the sound is topped up while the page sleeps (the backend keeps 0.12 s queued).
constexpr double kSoundPumpMs = 40.0;

EM_BOOL animationFrame(double timestampMs, void* user);
void wakeTimer(void* user);
void soundTimer(void* user);

std::optional<std::uint32_t> seedFromAddress() {
  const double seed = gin_address_number("seed");
  if (seed >= 0.0 && seed <= 4294967295.0) {
    return static_cast<std::uint32_t>(seed);
  }
  return std::nullopt;
}

// The page's screen: the canvas, drawn by WebGL (or the software renderer when the address says
// draw=software), and links opened in new tabs.
class PageScreen : public app::SessionScreen {
 public:
  PageScreen(platform::WebBackend::Drawing drawing, platform::AudioMixer& mixer,
             content::ArtInWaiting& laterArt)
      : page(drawing, &mixer), later(laterArt) {}

  platform::WebBackend& web() { return page; }
  platform::Backend& backend() override { return page; }
  platform::UrlOpener& browser() override { return urls; }
  // A picture still to draw is drawn before the frame that shows it.
  void setFrameBuilder(std::function<void(platform::Engine&, platform::DrawList&)> build) override {
    page.buildFrame = [build = std::move(build), this](platform::Engine& e,
                                                       platform::DrawList& list) {
      build(e, list);
      if (!later.empty()) {
        for (const platform::DrawQuad& quad : list.quads) later.ensure(quad.picture);
      }
    };
  }
  bool showsFrames() const override { return true; }

 private:
  platform::WebBackend page;
  platform::WebUrlOpener urls;
  content::ArtInWaiting& later;
};

class WebProgram {
 public:
  WebProgram() : started(emscripten_get_now()) {
    auto assets = std::make_shared<content::Assets>();
    content::buildAssetsFirst(*assets, laterArt);
    assetsMs = emscripten_get_now() - started;
    app::SessionSetup setup;
    setup.assets = std::move(assets);
    setup.preferences = std::make_unique<platform::Preferences>(
        platform::localStorageNamed(kPreferenceKey), game::storedValueRange);
    setup.journal = platform::keptInLocalStorage(kJournalKey);
    setup.seed = seedFromAddress();
    const auto drawing = gin_address_says("draw", "software") != 0
                             ? platform::WebBackend::Drawing::Software
                             : platform::WebBackend::Drawing::WebGl;
    std::string error;
    session = app::GameSession::open(
        std::move(setup),
        [&](platform::AudioMixer& mixer, std::string&) -> std::unique_ptr<app::SessionScreen> {
          auto screen = std::make_unique<PageScreen>(drawing, mixer, laterArt);
          page = &screen->web();
          return screen;
        },
        error);
    page->afterDraw = [this](platform::Engine& e, const platform::DrawList&) {
      if (!firstFrameAt && e.sceneName() == game::kGameSceneName) {
        firstFrameAt = emscripten_get_now();
        gin_first_frame();
      }
    };
    page->onWake = [this] { wake(); };
    session->start(game::kGameSceneName);
    // An interrupted hand is replayed at once, before the page shows a frame.
    while (session->replaying()) {
      session->step();
    }
  }

  void run() { askFrame(); }

  void frame(double timestampMs) {
    const double begun = emscripten_get_now();
    page->beginFrame(timestampMs);
    const std::int64_t drawnBefore = page->framesDrawn();
    // The frame that shows the table first is not made to wait for the rest.
    const bool shownBefore = firstFrameAt.has_value();
    session->step();
    if (shownBefore) {
      drawLater(begun);
    }
    if (timings.size() < kTimedFrames) {
      const platform::Engine& engine = session->engine();
      const auto* manager = engine.findComponent<game::gameManagerScript>();
      const bool drew = page->framesDrawn() != drawnBefore;
      timings.push_back({engine.time(), emscripten_get_now() - begun,
                         drew ? page->lastDrawMs() : 0.0, drew,
                         manager != nullptr && manager->cardArdBeingDealedAtTheStart});
    }
    scheduleNext();
  }

  // The page asked for no frame: the next due time came, or input did.
  void wake() {
    if (frameAsked) {
      return;
    }
    if (wakeTimerId != 0) {
      emscripten_clear_timeout(wakeTimerId);
      wakeTimerId = 0;
    }
    if (soundTimerId != 0) {
      emscripten_clear_timeout(soundTimerId);
      soundTimerId = 0;
    }
    askFrame();
  }

  void wokenByTimer() {
    wakeTimerId = 0;
    wake();
  }

  void pumpSound() {
    soundTimerId = 0;
    page->keepSoundQueued();
    if (!frameAsked) {
      soundTimerId = emscripten_set_timeout(soundTimer, kSoundPumpMs, this);
    }
  }

  nlohmann::json state() const { return session->state(); }

  // Where a press lands on the thing, in page pixels from the canvas's top-left corner.
  nlohmann::json pagePoint(const std::optional<platform::Vec2>& screen) const {
    if (!screen) {
      return nullptr;
    }
    const platform::Vec2 point = page->toPage(*screen);
    return {{"x", point.x}, {"y", point.y}};
  }

  nlohmann::json pointOf(const std::string& name) const {
    const platform::Engine& engine = session->engine();
    const platform::SceneObject* object = engine.find(name);
    return pagePoint(object != nullptr ? platform::pressPointOf(engine, *object) : std::nullopt);
  }

  nlohmann::json pointOfCard(const std::string& code) const {
    const std::optional<int> face = game::parseCardCode(code);
    return pagePoint(face ? app::cardPressPoint(session->engine(), *face) : std::nullopt);
  }

  void compareDrawing() { page->compareNextFrame(); }

  nlohmann::json stats() const {
    nlohmann::json frames = nlohmann::json::array();
    for (const Timing& t : timings) {
      frames.push_back({t.gameTime, t.scriptMs, t.drawMs, t.drew, t.dealing});
    }
    return {
        {"startedAt", started},
        {"assetsMs", assetsMs},
        {"laterArtDoneAt", laterArtDoneAt ? nlohmann::json(*laterArtDoneAt) : nlohmann::json()},
        {"sleeping", !frameAsked},
        {"dueIn", std::isfinite(page->dueIn()) ? nlohmann::json(page->dueIn()) : nlohmann::json()},
        {"firstFrameAt", firstFrameAt ? nlohmann::json(*firstFrameAt) : nlohmann::json()},
        {"drawing", page->drawing() == platform::WebBackend::Drawing::WebGl ? "webgl" : "software"},
        {"screen", {page->screenSize().width, page->screenSize().height}},
        {"drawingDifference", difference()},
        {"framesRun", session->engine().frameCount()},
        {"framesDrawn", page->framesDrawn()},
        {"frames", frames}};
  }

 private:
  void askFrame() {
    frameAsked = true;
    emscripten_request_animation_frame(animationFrame, this);
  }

  // The pictures still to draw, for a few milliseconds of this frame (the songs are made a block at
  // a time as they play, so nothing else waits).
  void drawLater(double begun) {
    if (!laterArt.empty()) {
      while (laterArt.drawNext() && emscripten_get_now() - begun < kLaterArtMs) {
      }
      if (laterArt.empty()) {
        laterArtDoneAt = emscripten_get_now();
      }
    }
  }

  bool workLeft() const { return !laterArt.empty(); }

  // Another frame at once while something moves or work is left; otherwise the page sleeps until
  // the next due time (the next frame's step spans the sleep) or input.
  void scheduleNext() {
    frameAsked = false;
    const double due = page->dueIn();
    if (page->wantsNextFrame() || workLeft() || !(due > 0.0)) {
      askFrame();
      return;
    }
    page->sleepAfterFrame(due);
    if (std::isfinite(due)) {
      wakeTimerId = emscripten_set_timeout(wakeTimer, due * 1000.0, this);
    }
    if (page->soundRuns()) {
      soundTimerId = emscripten_set_timeout(soundTimer, kSoundPumpMs, this);
    }
  }

  nlohmann::json difference() const {
    const auto& d = page->difference();
    if (!d) {
      return nullptr;
    }
    return {{"mean", d->meanDifference},
            {"largest", d->largestDifference},
            {"pixelsOff", d->pixelsOff}};
  }

  struct Timing {
    double gameTime;
    double scriptMs;
    double drawMs;
    bool drew;
    bool dealing;
  };

  double started;
  double assetsMs = 0.0;
  content::ArtInWaiting laterArt;
  // Until its first song is rendered.
  std::optional<double> laterArtDoneAt;
  bool frameAsked = false;
  long wakeTimerId = 0;
  long soundTimerId = 0;
  std::unique_ptr<app::GameSession> session;
  platform::WebBackend* page = nullptr;
  std::optional<double> firstFrameAt;
  std::vector<Timing> timings;
};

WebProgram* program = nullptr;

EM_BOOL animationFrame(double timestampMs, void* user) {
  static_cast<WebProgram*>(user)->frame(timestampMs);
  return EM_FALSE;
}

void wakeTimer(void* user) { static_cast<WebProgram*>(user)->wokenByTimer(); }

void soundTimer(void* user) { static_cast<WebProgram*>(user)->pumpSound(); }

// The exported functions return text that stays valid until the next call.
const char* answer(const nlohmann::json& value) {
  static std::string text;
  text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return text.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* gin_state() { return answer(program->state()); }
EMSCRIPTEN_KEEPALIVE const char* gin_point_of(const char* name) {
  return answer(program->pointOf(name));
}
EMSCRIPTEN_KEEPALIVE const char* gin_point_of_card(const char* code) {
  return answer(program->pointOfCard(code));
}
EMSCRIPTEN_KEEPALIVE const char* gin_stats() { return answer(program->stats()); }
// Compares the next frame's WebGL drawing with the software renderer's (see stats()).
EMSCRIPTEN_KEEPALIVE void gin_compare_drawing() {
  program->compareDrawing();
  program->wake();
}

}  // extern "C"

int main() {
  platform::setVerboseLog(gin_address_says("verbose", "1") != 0);
  // Made once and kept for the page's life: the frames run after main returns.
  program = new WebProgram();
  program->run();
  return 0;
}
