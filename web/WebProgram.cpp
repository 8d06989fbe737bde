// The game in a browser page: the assets, the services (the preference store in local storage,
// links in new tabs), the browser backend and the engine, one frame per animation frame of the
// page. The page reaches the program through a few exported functions (see index.html): the
// observable state, as --dump-state writes it, where to press a thing, and frame timings.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include "app/HandLog.h"
#include "app/Program.h"
#include "app/ScriptedPointer.h"
#include "content/Assets.h"
#include "content/scene/GameScene.h"
#include "content/settings/Settings.h"
#include "game/gameManagerScript.h"
#include "game/table/CardCodes.h"
#include "platform/audio/AudioMixer.h"
#include "platform/input/PressPoint.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/services/AdvertService.h"
#include "platform/services/Services.h"
#include "platform/text/TextRenderer.h"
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
// Frames whose timings are kept for the page (the first minute at 60 frames a second).
constexpr std::size_t kTimedFrames = 3600;

platform::Random randomFromAddress() {
  const double seed = gin_address_number("seed");
  if (seed >= 0.0 && seed <= 4294967295.0) {
    return platform::Random(static_cast<std::uint32_t>(seed));
  }
  return platform::Random();
}

class WebProgram {
 public:
  WebProgram()
      : started(emscripten_get_now()),
        assets(content::buildAssets()),
        built(emscripten_get_now()),
        preferences(platform::localStorageNamed(kPreferenceKey)),
        random(randomFromAddress()),
        adverts(platform::makeAdvertService(settings.advertProvider)),
        backend(gin_address_says("draw", "software") != 0 ? platform::WebBackend::Drawing::Software
                                                          : platform::WebBackend::Drawing::WebGl,
                &mixer),
        services{&preferences, &random, &mixer, adverts.get(), &urls},
        engine(backend) {
    backend.buildFrame = [this](platform::Engine& e, platform::DrawList& list) {
      handLog.observe(e, preferences);
      platform::buildDrawList(e, text, list);
    };
    backend.afterDraw = [this](platform::Engine& e, const platform::DrawList&) {
      if (!firstFrameAt && e.sceneName() == "_game") {
        firstFrameAt = emscripten_get_now();
        gin_first_frame();
      }
    };
    backend.onSceneLoading = [this] { handLog.sceneLoading(); };
    content::registerGameScene(engine, assets, services, settings);
    engine.loadScene("_game");
    platform::debugLog("gin-rummy: pictures and sounds built in " +
                       std::to_string(built - started) + " ms");
  }

  void frame(double timestampMs) {
    const double begun = emscripten_get_now();
    backend.beginFrame(timestampMs);
    const std::int64_t drawnBefore = backend.framesDrawn();
    engine.step();
    if (timings.size() < kTimedFrames) {
      const auto* manager = engine.findComponent<game::gameManagerScript>();
      const bool drew = backend.framesDrawn() != drawnBefore;
      timings.push_back({engine.time(), emscripten_get_now() - begun,
                         drew ? backend.lastDrawMs() : 0.0, drew,
                         manager != nullptr && manager->cardArdBeingDealedAtTheStart});
    }
  }

  nlohmann::json state() const {
    nlohmann::json dump = app::observableState(engine, preferences);
    dump["hands"] = handLog.hands();
    return dump;
  }

  // Where a press lands on the thing, in page pixels from the canvas's top-left corner.
  nlohmann::json pagePoint(const std::optional<platform::Vec2>& screen) const {
    if (!screen) {
      return nullptr;
    }
    const platform::Vec2 page = backend.toPage(*screen);
    return {{"x", page.x}, {"y", page.y}};
  }

  nlohmann::json pointOf(const std::string& name) const {
    const platform::SceneObject* object = engine.find(name);
    return pagePoint(object != nullptr ? platform::pressPointOf(engine, *object) : std::nullopt);
  }

  nlohmann::json pointOfCard(const std::string& code) const {
    const std::optional<int> face = game::parseCardCode(code);
    return pagePoint(face ? app::cardPressPoint(engine, *face) : std::nullopt);
  }

  void compareDrawing() { backend.compareNextFrame(); }

  nlohmann::json stats() const {
    nlohmann::json frames = nlohmann::json::array();
    for (const Timing& t : timings) {
      frames.push_back({t.gameTime, t.scriptMs, t.drawMs, t.drew, t.dealing});
    }
    return {{"startedAt", started},
            {"assetsMs", built - started},
            {"firstFrameAt", firstFrameAt ? nlohmann::json(*firstFrameAt) : nlohmann::json()},
            {"drawing",
             backend.drawing() == platform::WebBackend::Drawing::WebGl ? "webgl" : "software"},
            {"screen", {backend.screenSize().width, backend.screenSize().height}},
            {"drawingDifference", difference()},
            {"framesRun", engine.frameCount()},
            {"framesDrawn", backend.framesDrawn()},
            {"frames", frames}};
  }

 private:
  nlohmann::json difference() const {
    const auto& d = backend.difference();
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
  content::Settings settings;
  content::Assets assets;
  double built;
  platform::Preferences preferences;
  platform::Random random;
  platform::AudioMixer mixer;
  std::unique_ptr<platform::AdvertService> adverts;
  platform::WebUrlOpener urls;
  platform::WebBackend backend;
  platform::Services services;
  platform::Engine engine;
  platform::TextRenderer text;
  app::HandLog handLog;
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
