// The game in a browser page: a game session on the page's canvas, with the preference store and
// the journal of the hand in play in local storage and links in new tabs, one frame per animation
// frame of the page. The page reaches the program through a few exported functions (see
// index.html): the observable state, as --dump-state writes it, where to press a thing, and frame
// timings.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/ScriptedPointer.h"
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
  PageScreen(platform::WebBackend::Drawing drawing, platform::AudioMixer& mixer)
      : page(drawing, &mixer) {}

  platform::WebBackend& web() { return page; }
  platform::Backend& backend() override { return page; }
  platform::UrlOpener& browser() override { return urls; }
  void setFrameBuilder(std::function<void(platform::Engine&, platform::DrawList&)> build) override {
    page.buildFrame = std::move(build);
  }
  bool showsFrames() const override { return true; }

 private:
  platform::WebBackend page;
  platform::WebUrlOpener urls;
};

class WebProgram {
 public:
  WebProgram() : started(emscripten_get_now()) {
    app::SessionSetup setup;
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
          auto screen = std::make_unique<PageScreen>(drawing, mixer);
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
    session->start(game::kGameSceneName);
    // An interrupted hand is replayed at once, before the page shows a frame.
    while (session->replaying()) {
      session->step();
    }
  }

  void frame(double timestampMs) {
    const double begun = emscripten_get_now();
    page->beginFrame(timestampMs);
    const std::int64_t drawnBefore = page->framesDrawn();
    session->step();
    if (timings.size() < kTimedFrames) {
      const platform::Engine& engine = session->engine();
      const auto* manager = engine.findComponent<game::gameManagerScript>();
      const bool drew = page->framesDrawn() != drawnBefore;
      timings.push_back({engine.time(), emscripten_get_now() - begun,
                         drew ? page->lastDrawMs() : 0.0, drew,
                         manager != nullptr && manager->cardArdBeingDealedAtTheStart});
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
        {"assetsMs", session->assetsMs()},
        {"firstFrameAt", firstFrameAt ? nlohmann::json(*firstFrameAt) : nlohmann::json()},
        {"drawing", page->drawing() == platform::WebBackend::Drawing::WebGl ? "webgl" : "software"},
        {"screen", {page->screenSize().width, page->screenSize().height}},
        {"drawingDifference", difference()},
        {"framesRun", session->engine().frameCount()},
        {"framesDrawn", page->framesDrawn()},
        {"frames", frames}};
  }

 private:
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
  std::unique_ptr<app::GameSession> session;
  platform::WebBackend* page = nullptr;
  std::optional<double> firstFrameAt;
  std::vector<Timing> timings;
};

WebProgram* program = nullptr;

EM_BOOL animationFrame(double timestampMs, void* /*user*/) {
  program->frame(timestampMs);
  return EM_TRUE;
}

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
EMSCRIPTEN_KEEPALIVE void gin_compare_drawing() { program->compareDrawing(); }

}  // extern "C"

int main() {
  platform::setVerboseLog(gin_address_says("verbose", "1") != 0);
  // Made once and kept for the page's life: the frames run after main returns.
  program = new WebProgram();
  emscripten_request_animation_frame_loop(animationFrame, nullptr);
  return 0;
}
