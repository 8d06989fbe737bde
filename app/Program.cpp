#include "app/Program.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "content/Assets.h"
#include "content/scene/GalleryScene.h"
#include "content/scene/GameScene.h"
#include "content/settings/Settings.h"
#include "game/gameManagerScript.h"
#include "game/table/StateDump.h"
#include "platform/audio/AudioMixer.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/AdvertService.h"
#include "platform/services/Services.h"
#include "platform/software/Png.h"
#include "platform/software/SoftwareRenderer.h"
#include "platform/text/TextRenderer.h"

namespace app {

namespace {

constexpr double kDefaultHeadlessSeconds = 3.0;

std::unique_ptr<platform::Preferences> openPreferences(const Options& options) {
  if (options.prefsPath) {
    return std::make_unique<platform::Preferences>(*options.prefsPath);
  }
  if (!options.headless) {
    const std::string folder = platform::SdlBackend::dataFolder();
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

bool writeState(const std::string& path, const nlohmann::json& state) {
  std::ofstream file(path, std::ios::trunc);
  file << state.dump(2) << '\n';
  file.close();
  if (!file) {
    std::cerr << "gin-rummy: cannot write the state to \"" << path << "\"\n";
    return false;
  }
  return true;
}

}  // namespace

int runProgram(const Options& givenOptions) {
  Options options = givenOptions;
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
  const auto started = std::chrono::steady_clock::now();
  const content::Assets assets = content::buildAssets();
  const auto built = std::chrono::steady_clock::now();

  std::unique_ptr<platform::Preferences> preferences = openPreferences(options);
  platform::Random random = options.seed ? platform::Random(*options.seed) : platform::Random();
  platform::AudioMixer mixer;
  std::unique_ptr<platform::AdvertService> adverts =
      platform::makeAdvertService(settings.advertProvider);
  platform::RecordingUrlOpener recordedUrls;
  platform::SdlUrlOpener browser;
  const platform::Services services{preferences.get(), &random, &mixer, adverts.get(),
                                    options.headless
                                        ? static_cast<platform::UrlOpener*>(&recordedUrls)
                                        : static_cast<platform::UrlOpener*>(&browser)};

  std::unique_ptr<platform::HeadlessBackend> headless;
  std::unique_ptr<platform::SdlBackend> window;
  if (options.headless) {
    headless = std::make_unique<platform::HeadlessBackend>(
        platform::ScreenSize{options.width, options.height});
  } else {
    platform::SdlBackend::Options windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fullscreen = options.fullscreen;
    std::string error;
    window = platform::SdlBackend::open(windowOptions, &mixer, error);
    if (!window) {
      std::cerr << "gin-rummy: " << error << "; run with --headless to play without a window\n";
      return 1;
    }
  }
  platform::Backend& backend = headless ? static_cast<platform::Backend&>(*headless)
                                        : static_cast<platform::Backend&>(*window);

  platform::Engine engine(backend);
  platform::TextRenderer text;
  Screenshot screenshot(options);
  platform::DrawList frame;
  if (headless) {
    headless->onRender = [&](platform::Engine& e) {
      mixer.advance(e.deltaTime());
      if (screenshot.pending()) {
        platform::buildDrawList(e, text, frame);
        screenshot.offer(e, frame);
      }
    };
  } else {
    window->buildFrame = [&](platform::Engine& e, platform::DrawList& list) {
      platform::buildDrawList(e, text, list);
    };
    window->afterDraw = [&](platform::Engine& e, const platform::DrawList& list) {
      screenshot.offer(e, list);
    };
  }

  content::registerGalleryScene(engine, assets);
  content::registerGameScene(engine, assets, services, settings);
  const bool gameSceneBuilt = engine.hasScene("_game");
  if (!options.gallery && !gameSceneBuilt) {
    std::cerr << "gin-rummy: the game table is not built yet; showing the gallery\n";
  }
  engine.loadScene(options.gallery || !gameSceneBuilt ? content::kGallerySceneName : "_game");
  std::cerr << "gin-rummy: pictures and sounds built in "
            << std::chrono::duration<double, std::milli>(built - started).count() << " ms\n";

  const double limit = options.seconds.value_or(
      headless ? (options.screenshotPath ? options.screenshotAfter : kDefaultHeadlessSeconds)
               : -1.0);
  const auto realStart = std::chrono::steady_clock::now();
  for (;;) {
    if (headless) {
      // The frame at `limit` still runs, so a screenshot asked for at that time is taken.
      if (engine.time() + 1e-9 >= limit && engine.frameCount() > 0 && !screenshot.pending()) {
        break;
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
  }

  int code = screenshot.failed() ? 1 : 0;
  if (options.dumpStatePath &&
      !writeState(*options.dumpStatePath, observableState(engine, *preferences))) {
    code = 1;
  }
  return code;
}

}  // namespace app
