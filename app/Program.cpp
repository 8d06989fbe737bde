#include "app/Program.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <fcntl.h>
#include <unistd.h>

#include "app/Autoplay.h"
#include "app/AutoplayRun.h"
#include "app/CheckedRun.h"
#include "app/GameSession.h"
#include "app/ProgramWindow.h"
#include "app/Resume.h"
#include "app/Screenshot.h"
#include "app/ScriptedInput.h"
#include "app/StateFile.h"
#include "app/TimeLimit.h"
#include "content/scene/GalleryScene.h"
#include "content/scene/GameScene.h"
#include "content/settings/Settings.h"
#include "game/scoring/StoredRanges.h"
#include "platform/log/Log.h"
#include "platform/prefs/KeptText.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/text/PrintableText.h"

namespace app {

namespace {

constexpr double kDefaultHeadlessSeconds = 3.0;
// A headless --autoplay run without --seconds stops here, per hand, if its hands have not all
// been played.
constexpr double kAutoplayHeadlessSecondsPerHand = 600.0;

// The preference file, if the run has one: --prefs, else in a window the per-user data folder's.
// Headless runs never touch the player's own file unless --prefs says so.
std::optional<std::filesystem::path> preferenceFile(const Options& options) {
  if (options.prefsPath) {
    return std::filesystem::path(*options.prefsPath);
  }
  if (!options.headless) {
    const std::string folder = dataFolder();
    if (!folder.empty()) {
      return std::filesystem::path(folder) / "preferences.json";
    }
    std::cerr << "gin-rummy: no per-user data folder; scores are kept for this run only\n";
  }
  return std::nullopt;
}

// "" when a file written at the end of the run can be written, else why not. Nothing is left
// changed: an existing file is opened for writing without being emptied, a missing one is made
// and removed.
std::string whyUnwritable(const std::string& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::is_directory(status)) {
    return std::strerror(EISDIR);
  }
  int file = -1;
  if (std::filesystem::exists(status)) {
    // A device or a pipe is written as it comes, as before.
    if (!std::filesystem::is_regular_file(status)) {
      return {};
    }
    file = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  } else if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
    return {};  // a link to a file still to be made: made through it at the end
  } else {
    file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file >= 0) {
      ::unlink(path.c_str());
    }
  }
  if (file < 0) {
    return std::strerror(errno);
  }
  ::close(file);
  return {};
}

// The files the run writes at its end, checked before it starts: a run of many hands must not
// end in a failure to write its result.
bool outputsWritable(const Options& options) {
  const struct {
    const std::optional<std::string>& path;
    const char* what;
  } outputs[] = {{options.screenshotPath, "cannot write PNG "},
                 {options.dumpStatePath, "cannot write the state to "}};
  for (const auto& output : outputs) {
    if (!output.path) {
      continue;
    }
    if (const std::string why = whyUnwritable(*output.path); !why.empty()) {
      std::cerr << "gin-rummy: " << output.what << platform::quoted(*output.path, 200) << ": "
                << why << '\n';
      return false;
    }
  }
  return true;
}

// What the options ask of the run before it starts: the settings file (whose window size applies
// unless --size was given), the input script, the files written at the end and the preference
// store.
struct RunInput {
  SessionSetup setup;
  bool settingsGiveSize = false;
  std::unique_ptr<PressSource> presses;
};

// The run's input, or the exit code of an input that cannot be read.
std::variant<RunInput, int> readInput(Options& options) {
  RunInput input;
  if (options.settingsPath) {
    content::SettingsLoad load = content::loadSettings(*options.settingsPath);
    for (const std::string& problem : load.problems) {
      std::cerr << "gin-rummy: " << problem << '\n';
    }
    input.setup.settings = std::move(load.settings);
    input.settingsGiveSize = input.setup.settings.windowSizeGiven;
    if (!options.sizeGiven) {
      options.width = input.setup.settings.windowWidth;
      options.height = input.setup.settings.windowHeight;
    }
  }
  // A script that cannot be read is refused before anything starts.
  if (options.inputPath) {
    ScriptRead script = readScript(*options.inputPath);
    if (!script.error.empty()) {
      std::cerr << "gin-rummy: " << script.error << '\n';
      return 2;
    }
    input.presses = std::make_unique<ScriptPlayer>(std::move(script.presses), *options.inputPath);
  }
  if (!outputsWritable(options)) {
    return 2;
  }
  // The hand in play is journaled beside the preference file, and only where there is one.
  if (const std::optional<std::filesystem::path> file = preferenceFile(options)) {
    input.setup.preferences =
        std::make_unique<platform::Preferences>(*file, game::storedValueRange);
    input.setup.journal = std::make_unique<platform::KeptFile>(journalBeside(*file));
  } else {
    input.setup.preferences = std::make_unique<platform::Preferences>();
  }
  input.setup.resume = !options.noResume;
  input.setup.seed = options.seed;
  input.setup.expertOpponent = options.expert;
  input.setup.drawsNothing = options.headless && !options.screenshotPath;
  // The state file holds every hand and sound of the run.
  input.setup.keepWholeRun = options.dumpStatePath.has_value();
  return input;
}

std::unique_ptr<GameSession> openSession(const Options& options, RunInput& input) {
  if (options.headless) {
    return GameSession::headless(std::move(input.setup), {options.width, options.height});
  }
  std::string error;
  std::unique_ptr<GameSession> session = GameSession::open(
      std::move(input.setup),
      [&](platform::AudioMixer& mixer, std::string& why) -> std::unique_ptr<SessionScreen> {
        return ProgramWindow::open(options, input.settingsGiveSize, mixer, why);
      },
      error);
  if (!session) {
    std::cerr << "gin-rummy: " << error << "; run with --headless to play without a window\n";
  }
  return session;
}

// The presses and the parts the options ask for. Autoplay presses in place of a script.
void plugParts(GameSession& session, const Options& options, std::unique_ptr<PressSource> presses) {
  const int handsToPlay = options.hands.value_or(1);
  // Headless, a run without --seconds lasts until its screenshot, its hands or 3 s.
  if (options.headless) {
    const double seconds = options.autoplay ? kAutoplayHeadlessSecondsPerHand * handsToPlay
                                            : (options.screenshotPath ? options.screenshotAfter
                                                                      : kDefaultHeadlessSeconds);
    session.emplace<TimeLimit>(options.seconds.value_or(seconds), TimeLimit::Clock::Game);
  } else if (options.seconds) {
    session.emplace<TimeLimit>(*options.seconds, TimeLimit::Clock::Real);
  }
  AutoplayRun* autoplay = nullptr;
  if (options.autoplay) {
    presses = makeAutoplay(options, autoplaySeed(session.random().seed().value_or(0)), handsToPlay,
                           session.hands());
    if (options.headless) {
      autoplay = &session.emplace<AutoplayRun>(*options.autoplay, handsToPlay);
    }
  }
  session.play(std::move(presses));
  if (options.screenshotPath) {
    session.emplace<Screenshot>(*options.screenshotPath, options.screenshotAfter);
  }
  if (options.check) {
    session.emplace<CheckedRun>(session);
  }
  if (options.dumpStatePath) {
    std::function<bool(const GameSession&)> frozenWhen;
    if (autoplay != nullptr) {
      frozenWhen = [autoplay](const GameSession& s) { return autoplay->allPlayed(s); };
    }
    session.emplace<StateFile>(*options.dumpStatePath, std::move(frozenWhen));
  }
}

}  // namespace

int runProgram(const Options& givenOptions) {
  Options options = givenOptions;
  platform::setVerboseLog(options.verbose);
  if (!options.headless && !hasWindowSupport()) {
    std::cerr << "gin-rummy: this build has no window support; run with --headless\n";
    return 2;
  }
  std::variant<RunInput, int> read = readInput(options);
  if (const int* code = std::get_if<int>(&read)) {
    return *code;
  }
  RunInput& input = std::get<RunInput>(read);
  const std::unique_ptr<GameSession> session = openSession(options, input);
  if (!session) {
    return 1;
  }
  plugParts(*session, options, std::move(input.presses));
  session->start(options.gallery ? content::kGallerySceneName : game::kGameSceneName);
  return session->run();
}

}  // namespace app
