#include "app/Program.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/HandLog.h"
#include "app/ProgramWindow.h"
#include "app/ScriptedInput.h"
#include "app/ScriptedPointer.h"
#include "app/TableChecks.h"
#include "content/Assets.h"
#include "content/scene/GalleryScene.h"
#include "content/scene/GameScene.h"
#include "content/settings/Settings.h"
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
#include "platform/software/Png.h"
#include "platform/software/SoftwareRenderer.h"
#include "platform/text/TextRenderer.h"

namespace app {

namespace {

constexpr double kDefaultHeadlessSeconds = 3.0;
// A headless --autoplay run without --seconds stops here, per hand, if its hands have not all
// been played.
constexpr double kAutoplayHeadlessSecondsPerHand = 600.0;
// Headless, a hand's points must be stored this long after it ended: its menu opens after at
// most a dozen seconds and autoplay presses as soon as the menu is at rest.
constexpr double kPointsStoredWithin = 60.0;
// Random presses may leave a menu open or start a new game, but this long without a new table or
// a hand reaching its menu, they are stuck.
constexpr double kRandomTableWithin = 600.0;

// A file name as every message of the program shows it.
std::string quoted(const std::string& file) {
  std::string text(1, '"');
  text += file;
  text += '"';
  return text;
}

std::unique_ptr<platform::Preferences> openPreferences(const Options& options) {
  if (options.prefsPath) {
    return std::make_unique<platform::Preferences>(*options.prefsPath);
  }
  if (!options.headless) {
    const std::string folder = dataFolder();
    if (!folder.empty()) {
      return std::make_unique<platform::Preferences>(std::filesystem::path(folder) /
                                                     "preferences.json");
    }
    std::cerr << "gin-rummy: no per-user data folder; scores are kept for this run only\n";
  }
  // Headless runs never touch the player's own file unless --prefs says so.
  return std::make_unique<platform::Preferences>();
}

// Writes the PNG of the first frame whose game time has reached --after.
class Screenshot {
 public:
  explicit Screenshot(const Options& options) : options(options) {}

  bool pending() const { return options.screenshotPath.has_value() && !done; }
  bool failed() const { return failure; }

  void offer(const platform::Engine& engine, const platform::DrawList& list) {
    if (!pending() || engine.time() + 1e-9 < options.screenshotAfter) {
      return;
    }
    done = true;
    const platform::Picture& frame = renderer.render(list);
    const platform::PngResult result = platform::writePng(*options.screenshotPath, frame);
    if (!result.ok) {
      std::cerr << "gin-rummy: " << result.message << '\n';
      failure = true;
    }
  }

 private:
  const Options& options;
  platform::SoftwareRenderer renderer;
  bool done = false;
  bool failure = false;
};

bool writeState(const std::string& path, const nlohmann::json& state) {
  const std::string text = state.dump(2) + '\n';
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool ok = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  int reason = errno;
  if (file != nullptr && std::fclose(file) != 0 && ok) {
    ok = false;
    reason = errno;
  }
  if (!ok) {
    std::cerr << "gin-rummy: cannot write the state to " << quoted(path) << ": "
              << std::strerror(reason) << '\n';
  }
  return ok;
}

}  // namespace

nlohmann::json observableState(const platform::Engine& engine,
                               const platform::Preferences& preferences) {
  nlohmann::json state;
  state["scene"] = engine.sceneName();
  state["time"] = engine.time();
  state["frames"] = engine.frameCount();
  if (const auto* manager = engine.findComponent<game::gameManagerScript>()) {
    state.update(game::dumpState(*manager));
  }
  state["preferences"] = nlohmann::json::object();
  for (const auto& [key, value] : preferences.contents()) {
    state["preferences"][key] = value;
  }
  return state;
}

int runProgram(const Options& givenOptions) {
  Options options = givenOptions;
  platform::setVerboseLog(options.verbose);
  if (!options.headless && !hasWindowSupport()) {
    std::cerr << "gin-rummy: this build has no window support; run with --headless\n";
    return 2;
  }
  content::Settings settings;
  if (options.settingsPath) {
    content::SettingsLoad load = content::loadSettings(*options.settingsPath);
    for (const std::string& problem : load.problems) {
      std::cerr << "gin-rummy: " << problem << '\n';
    }
    settings = std::move(load.settings);
    if (!options.sizeGiven) {
      options.width = settings.windowWidth;
      options.height = settings.windowHeight;
    }
  }
  // A script that cannot be read is refused before anything starts.
  std::unique_ptr<PressSource> presses;
  if (options.inputPath) {
    ScriptRead script = readScript(*options.inputPath);
    if (!script.error.empty()) {
      std::cerr << "gin-rummy: " << script.error << '\n';
      return 2;
    }
    presses = std::make_unique<ScriptPlayer>(std::move(script.presses), *options.inputPath);
  }
  const auto started = std::chrono::steady_clock::now();
  const content::Assets assets = content::buildAssets();
  const auto built = std::chrono::steady_clock::now();

  std::unique_ptr<platform::Preferences> preferences = openPreferences(options);
  platform::Random random = options.seed ? platform::Random(*options.seed) : platform::Random();
  const int handsToPlay = options.hands.value_or(1);
  HandLog handLog;
  auto handsPlayed = [&] {
    return options.autoplay ? handsCounted(*options.autoplay, handLog) : handLog.size();
  };
  const bool randomPresses = options.autoplay == AutoplayPolicy::Random;
  // Game time of the last new table or counted hand, for a random run that stops moving on.
  double movedOnAt = 0.0;
  int movedOnHands = 0;
  if (options.autoplay) {
    presses = std::make_unique<Autoplay>(*options.autoplay, autoplaySeed(random.seed().value_or(0)),
                                         handsToPlay, handLog);
  }
  platform::AudioMixer mixer;
  std::unique_ptr<platform::AdvertService> adverts =
      platform::makeAdvertService(settings.advertProvider);
  platform::RecordingUrlOpener recordedUrls;

  std::unique_ptr<platform::HeadlessBackend> headless;
  std::unique_ptr<ProgramWindow> window;
  if (options.headless) {
    headless = std::make_unique<platform::HeadlessBackend>(
        platform::ScreenSize{options.width, options.height},
        platform::HeadlessBackend::kDefaultFrameStep, &mixer);
  } else {
    std::string error;
    window = ProgramWindow::open(options, settings.windowSizeGiven, mixer, error);
    if (!window) {
      std::cerr << "gin-rummy: " << error << "; run with --headless to play without a window\n";
      return 1;
    }
  }
  // The program's own presses reach the engine as the backend's pointer events.
  ScriptedPointer backend(headless ? *headless : window->backend());
  const platform::Services services{preferences.get(), &random, &mixer, adverts.get(),
                                    headless ? &recordedUrls : &window->browser()};

  platform::Engine engine(backend);
  if (presses) {
    backend.attach(engine, *presses);
  }
  // Headless, the state dumped is the one of the frame that stored the last hand's points: the
  // next hand's table is not dealt yet.
  std::optional<nlohmann::json> finalState;
  backend.beforeRender = [&](platform::Engine& e) {
    handLog.observe(e, *preferences);
    if (headless && options.autoplay && !finalState && handsPlayed() >= handsToPlay) {
      finalState = observableState(e, *preferences);
    }
  };
  backend.onSceneLoading = [&] {
    handLog.sceneLoading();
    movedOnAt = engine.time();
  };
  platform::TextRenderer text;
  Screenshot screenshot(options);
  platform::DrawList frame;
  // The checks look at the texts on screen too, every 0.1 s of play (a text shows far longer):
  // each character must be in the embedded faces.
  constexpr std::int64_t kTextCheckFrames = 6;
  const bool checkTexts = options.check;
  if (headless) {
    headless->onRender = [&](platform::Engine& e) {
      if (screenshot.pending() || (checkTexts && e.frameCount() % kTextCheckFrames == 0)) {
        platform::buildDrawList(e, text, frame);
        if (screenshot.pending()) screenshot.offer(e, frame);
      }
    };
  } else {
    // The screenshot is taken from the list, so a frame that is not presented again still counts.
    window->setFrameBuilder([&](platform::Engine& e, platform::DrawList& list) {
      platform::buildDrawList(e, text, list);
      screenshot.offer(e, list);
    });
  }

  std::optional<TableChecks> checks;
  if (options.check) {
    checks.emplace(random.seed().value_or(0), *preferences);
  }
  content::registerGalleryScene(engine, assets);
  content::registerGameScene(engine, assets, services, settings);
  engine.loadScene(options.gallery ? content::kGallerySceneName : "_game");
  platform::debugLog(
      "gin-rummy: pictures and sounds built in " +
      std::to_string(std::chrono::duration<double, std::milli>(built - started).count()) + " ms");

  const double headlessDefault =
      options.autoplay
          ? kAutoplayHeadlessSecondsPerHand * handsToPlay
          : (options.screenshotPath ? options.screenshotAfter : kDefaultHeadlessSeconds);
  const double limit = options.seconds.value_or(headless ? headlessDefault : -1.0);
  const auto realStart = std::chrono::steady_clock::now();
  int code = 0;
  for (;;) {
    if (presses && !presses->failure().empty()) {
      std::cerr << "gin-rummy: " << presses->failure() << '\n';
      code = 2;
      break;
    }
    if (headless) {
      // The frame at `limit` still runs, so a screenshot asked for at that time is taken.
      if (engine.time() + 1e-9 >= limit && engine.frameCount() > 0 && !screenshot.pending()) {
        break;
      }
      if (options.autoplay && !screenshot.pending()) {
        if (handsPlayed() >= handsToPlay) {
          break;
        }
        if (handsPlayed() != movedOnHands) {
          movedOnHands = handsPlayed();
          movedOnAt = engine.time();
        }
        if (randomPresses) {
          const std::optional<double> ended = handLog.menuWaitingSince();
          if (ended && engine.time() >= *ended + kPointsStoredWithin) {
            std::cerr << "gin-rummy: autoplay: a hand ended at " << *ended
                      << " s and its hand-score menu did not open within " << kPointsStoredWithin
                      << " s\n";
            code = 1;
            break;
          }
          if (engine.time() >= movedOnAt + kRandomTableWithin) {
            std::cerr << "gin-rummy: autoplay: random presses have played no hand and dealt no "
                         "table since "
                      << movedOnAt << " s\n";
            code = 1;
            break;
          }
        } else if (const std::optional<double> ended = handLog.waitingSince()) {
          if (engine.time() >= *ended + kPointsStoredWithin) {
            std::cerr << "gin-rummy: autoplay: hand " << handLog.size() + 1 << " ended at "
                      << *ended << " s and its points were not stored within "
                      << kPointsStoredWithin << " s\n";
            code = 1;
            break;
          }
        }
      }
    } else {
      if (window->quitRequested()) {
        break;
      }
      const double real =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
      if (limit >= 0.0 && real >= limit && !screenshot.pending()) {
        break;
      }
    }
    engine.step();
    if (checks) {
      checks->afterFrame(engine, *preferences);
      if (!checks->failure().empty()) {
        std::cerr << "gin-rummy: " << checks->failure() << '\n';
        code = 1;
        break;
      }
      if (!text.missingGlyphs().empty()) {
        std::cerr << "gin-rummy: frame " << engine.frameCount() << ": a text shows U+" << std::hex
                  << std::setw(4) << std::setfill('0') << std::uppercase
                  << static_cast<std::uint32_t>(text.missingGlyphs().front()) << std::dec
                  << ", which the embedded fonts lack (platform/text/"
                  << "FontDataCharacters.txt lists the characters they keep)\n";
        code = 1;
        break;
      }
    }
  }
  if (checks) {
    platform::debugLog("gin-rummy: " + std::to_string(checks->framesChecked()) + " frames checked");
  }

  platform::debugLog("gin-rummy: " + std::to_string(engine.frameCount()) + " frames run");
  if (code == 0 && screenshot.failed()) {
    code = 1;
  }
  if (options.dumpStatePath) {
    nlohmann::json state =
        finalState ? std::move(*finalState) : observableState(engine, *preferences);
    state["hands"] = handLog.hands();
    if (!writeState(*options.dumpStatePath, state) && code == 0) {
      code = 1;
    }
  }
  return code;
}

}  // namespace app
