/*
 * Reads the command line, splits the requested matches into blocks and plays them on one or more
 * processes. runAll builds the assets, sets up shared memory and starts the jobs; each job runs
 * playBlocks, which takes block after block and has playBlock step a HeadlessGame until its
 * matches are over. The tallies come back through the shared memory and are added up per opponent.
 * A block's seed comes from the run's seed and the block's own place, not from the process that
 * plays it, so the number of jobs does not alter the seeds.
 */
#include "tools/simulate/Simulation.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "app/HandLog.h"
#include "app/ScriptedPointer.h"
#include "content/Assets.h"
#include "content/scene/GameScene.h"
#include "game/gameManagerScript.h"
#include "game/scoring/HandResult.h"
#include "game/ui/GameSpeedClock.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"

namespace simulate {

namespace {

const char* const kUsage =
    "usage: simulate --policy greedy|random|coach|level-N --matches M [--seed S] [--jobs J]\n"
    "                [--speed relaxed|normal|fast] [--levels L,L,...] [--opponent expert]\n"
    "                [--samples K]\n"
    "Plays M whole matches of the policy for your side against each of the ten opponents,\n"
    "headless at 1/60 s frames, and prints a table of the results and the median wait from a\n"
    "knock to its hand-score menu.\n"
    "  --policy   greedy (takes a card that lowers its deadwood, discards its highest unmatched\n"
    "             card, knocks at once), random (presses its cards, the opponent's, the piles or\n"
    "             the main button at random on its turn), coach (the strategy, from what your\n"
    "             side has seen), or level-1 .. level-10 (the opponent's rule of that level,\n"
    "             without its look at the stock pile's top card)\n"
    "  --matches  matches per opponent, 1 to 1000000\n"
    "  --seed     the run's seed, 0 to 4294967295 (default 1): the same seed gives the same table\n"
    "  --jobs     processes to play on, 1 to 1024 (default: one per core)\n"
    "  --speed    the game speed setting (default normal); the results are the same at every\n"
    "             speed, the waits are those a player would have at it\n"
    "  --levels   only the opponents of these levels, 1 to 10, e.g. 1,5,10 (default: all ten);\n"
    "             each row is the one the whole table would have\n"
    "  --opponent described (default: the ten opponents) or expert (one row: the expert decides\n"
    "             by the strategy from what it has seen and ignores the level)\n"
    "  --samples  with --policy coach: the strategy's samples a decision, 1 to 100000 (default:\n"
    "             the strategy's own)\n";

// The whole text must be a number: "", "5x", " 5" and "+5" give nothing, and so does a value too
// large for long long. "-5" is read, so callers check the range.
std::optional<long long> wholeNumber(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || last != end) {
    return std::nullopt;
  }
  return value;
}

// The names gin-rummy --autoplay takes.
std::optional<Policy> policyNamed(const std::string& name) {
  const std::optional<app::AutoplayChoice> choice = app::autoplayChoiceNamed(name);
  if (!choice) return std::nullopt;
  // A level of 0 marks a policy that is not an opponent's rule; HeadlessGame chooses the kind of
  // player by it.
  return Policy{choice->policy, choice->level.value_or(0), name};
}

std::optional<game::GameSpeed> speedNamed(const std::string& name) {
  for (const game::GameSpeed speed :
       {game::GameSpeed::Relaxed, game::GameSpeed::Normal, game::GameSpeed::Fast}) {
    std::string named(game::gameSpeedName(speed));
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    // Only the setting's name is lowered, so the text typed must already be in lower case.
    for (char& c : named) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (named == name) return speed;
  }
  return std::nullopt;
}

// "1,5,10": levels from 1 to kOpponents, each once, ascending; or a message.
std::string parseLevels(const std::string& text, std::vector<int>& levels) {
  levels.clear();
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = text.find(',', from);
    const std::string part =
        text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    const std::optional<long long> level = wholeNumber(part);
    if (!level || *level < 1 || *level > kOpponents) {
      return "--levels must be levels from 1 to " + std::to_string(kOpponents) +
             " separated by commas, e.g. 1,5,10, not \"" + text + "\"";
    }
    if (std::find(levels.begin(), levels.end(), *level) != levels.end()) {
      return "--levels names level " + std::to_string(*level) + " twice";
    }
    levels.push_back(static_cast<int>(*level));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  // The rows follow this order, so "10,1" and "1,10" print the same table.
  std::sort(levels.begin(), levels.end());
  return {};
}

ParseResult failure(const std::string& message) {
  ParseResult result;
  result.message = "simulate: " + message + "\n" + kUsage;
  result.exitCode = 2;
  return result;
}

// One step of a 32-bit mix.
std::uint32_t mix(std::uint32_t x) {
  x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
  x = (x ^ (x >> 13)) * 0xC2B2AE35u;
  return x ^ (x >> 16);
}

}  // namespace

// Takes the arguments in pairs of option and value and stops at the first mistake. Help returns as
// soon as it is met, with the exit code left at its default. The caller's defaultJobs is used as
// given; the range check covers only a value typed with --jobs.
ParseResult parseArguments(const std::vector<std::string>& arguments, int defaultJobs) {
  ParseResult result;
  result.options.jobs = defaultJobs;
  bool policyGiven = false;
  bool matchesGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--help" || option == "-h") {
      ParseResult help;
      help.message = kUsage;
      return help;
    }
    if (option != "--policy" && option != "--matches" && option != "--seed" && option != "--jobs" &&
        option != "--speed" && option != "--levels" && option != "--opponent" &&
        option != "--samples") {
      return failure("unknown argument \"" + option + "\"");
    }
    if (i + 1 >= arguments.size()) {
      return failure(option + " needs a value");
    }
    // Stepping i here consumes the value, so the loop goes on with the next option.
    const std::string& value = arguments[++i];
    if (option == "--policy") {
      const std::optional<Policy> policy = policyNamed(value);
      if (!policy) {
        return failure("--policy must be greedy, random, coach or level-1 to level-10, not \"" +
                       value + "\"");
      }
      result.options.policy = *policy;
      policyGiven = true;
      continue;
    }
    if (option == "--speed") {
      const std::optional<game::GameSpeed> speed = speedNamed(value);
      if (!speed) {
        return failure("--speed must be relaxed, normal or fast, not \"" + value + "\"");
      }
      result.options.speed = *speed;
      continue;
    }
    if (option == "--levels") {
      if (std::string message = parseLevels(value, result.options.levels); !message.empty()) {
        return failure(message);
      }
      continue;
    }
    if (option == "--opponent") {
      if (value != "described" && value != "expert") {
        return failure("--opponent must be described or expert, not \"" + value + "\"");
      }
      result.options.expert = value == "expert";
      continue;
    }
    // The options that are left take numbers. A text that is no number stays empty here, and each
    // branch refuses it together with values out of range.
    const std::optional<long long> number = wholeNumber(value);
    if (option == "--matches") {
      if (!number || *number < 1 || *number > kMaxMatches) {
        return failure("--matches must be a whole number from 1 to " + std::to_string(kMaxMatches) +
                       ", not \"" + value + "\"");
      }
      result.options.matches = static_cast<int>(*number);
      matchesGiven = true;
    } else if (option == "--seed") {
      if (!number || *number < 0 || *number > 0xFFFFFFFFLL) {
        return failure("--seed must be a whole number from 0 to 4294967295, not \"" + value + "\"");
      }
      result.options.seed = static_cast<std::uint32_t>(*number);
    } else if (option == "--samples") {
      if (!number || *number < 1 || *number > kMaxSamples) {
        return failure("--samples must be a whole number from 1 to " + std::to_string(kMaxSamples) +
                       ", not \"" + value + "\"");
      }
      result.options.policy.samples = static_cast<int>(*number);
    } else {
      if (!number || *number < 1 || *number > kMaxJobs) {
        return failure("--jobs must be a whole number from 1 to " + std::to_string(kMaxJobs) +
                       ", not \"" + value + "\"");
      }
      result.options.jobs = static_cast<int>(*number);
    }
  }
  // The required options can stand anywhere on the line, so their absence is known only after the
  // loop.
  if (!policyGiven) return failure("--policy is required");
  if (!matchesGiven) return failure("--matches is required");
  if (result.options.expert && !result.options.levels.empty()) {
    return failure("--levels picks among the ten opponents; --opponent expert plays one row");
  }
  if (result.options.policy.samples > 0 &&
      result.options.policy.policy != app::AutoplayPolicy::Coach) {
    return failure("--samples is for --policy coach");
  }
  return result;
}

// Turns levels, counted from 1, into places in the roster, counted from 0: levels 1, 5 and 10
// become places 0, 4 and 9. The expert has a single seat and comes before any choice of levels.
std::vector<int> Options::opponents() const {
  if (expert) return {kExpertSeat};
  if (levels.empty()) return everyOpponent();
  std::vector<int> places;
  for (const int level : levels) places.push_back(level - 1);
  return places;
}

std::vector<int> everyOpponent() {
  std::vector<int> places(kOpponents);
  for (int place = 0; place < kOpponents; ++place) places[place] = place;
  return places;
}

// Adds up blocks of the same opponent. A level of 0 means that no opponent has been noted yet, so
// a fresh Tally takes level and name from the first block that knows them and keeps them
// afterwards.
Tally& Tally::operator+=(const Tally& other) {
  matches += other.matches;
  matchesWon += other.matchesWon;
  hands += other.hands;
  signedPoints += other.signedPoints;
  gins += other.gins;
  undercuts += other.undercuts;
  frames += other.frames;
  failed = failed || other.failed;
  expert = expert || other.expert;
  if (level == 0) {
    level = other.level;
    std::memcpy(opponentName, other.opponentName, sizeof opponentName);
  }
  return *this;
}

// The number of blocks is rounded up and the last one takes the rest: were a block 10 matches, 25
// matches would make blocks of 10, 10 and 5.
std::vector<Block> blocksOf(int matches, const std::vector<int>& opponents) {
  std::vector<Block> blocks;
  const int perOpponent = (matches + kMatchesPerBlock - 1) / kMatchesPerBlock;
  // The block number is the outer loop, so every opponent's first block is handed out before any
  // second one.
  for (int number = 0; number < perOpponent; ++number) {
    const int size = std::min(kMatchesPerBlock, matches - number * kMatchesPerBlock);
    for (const int opponent : opponents) {
      blocks.push_back({opponent, number, size});
    }
  }
  return blocks;
}

// The index number * kOpponents + opponent differs for each block of the roster: with ten
// opponents, block 2 of place 3 gets 23. It uses the place in the roster and not the position in
// the chosen list, so --levels leaves a row's seeds as they are in the whole table.
std::uint32_t blockSeed(std::uint32_t seed, const Block& block) {
  return mix(mix(seed) ^ static_cast<std::uint32_t>(block.number * kOpponents + block.opponent));
}

// Starts a game that is ready to be stepped. The assets are held by a pointer that does not own
// them, so they must outlive this object. The preferences are written and the player handed over
// before the scene starts.
HeadlessGame::HeadlessGame(const content::Assets& assets, const Policy& policy, std::uint32_t seed,
                           int opponent, game::GameSpeed speed, bool expert) {
  app::SessionSetup setup;
  // The assets outlive every game of the run.
  setup.assets = std::shared_ptr<const content::Assets>(std::shared_ptr<void>(), &assets);
  setup.seed = seed;
  setup.expertOpponent = expert;
  setup.drawsNothing = true;
  session = app::GameSession::headless(std::move(setup));
  platform::Preferences& preferences = session->preferences();
  preferences.setInt("opponentChosen", opponent);
  // Nothing is heard headless; the game's draws are the same with sound and music on or off.
  preferences.setInt("noSound", 1);
  preferences.setInt("noMusic", 1);
  if (speed != game::GameSpeed::Normal) game::writeGameSpeed(preferences, speed);
  const std::uint32_t policySeed = app::autoplaySeed(seed);
  std::unique_ptr<app::Autoplay> player;
  // Both kinds of player get kMaxHands as their limit, because the number of hands a block needs
  // is not known beforehand; playBlock stops by counting matches.
  if (policy.level > 0) {
    player =
        std::make_unique<app::Autoplay>(policy.level, policySeed, app::kMaxHands, session->hands());
  } else {
    strategy::Settings coach;
    // With samples at 0 the strategy keeps its own default.
    if (policy.samples > 0) coach.samples = policy.samples;
    player = std::make_unique<app::Autoplay>(policy.policy, policySeed, app::kMaxHands,
                                             session->hands(), coach);
    player->pressOnlyOnTheTable();
  }
  session->play(std::move(player));
  session->start(game::kGameSceneName);
}

// Defaulted here, where GameSession is a complete type, which a smart pointer needs in order to
// destroy it.
HeadlessGame::~HeadlessGame() = default;

void HeadlessGame::step() { session->step(); }
platform::Engine& HeadlessGame::engine() { return session->engine(); }
const game::gameManagerScript* HeadlessGame::table() const {
  return app::tableOf(session->engine());
}
const app::HandLog& HeadlessGame::hands() const { return session->hands(); }
const platform::Preferences& HeadlessGame::preferences() const { return session->preferences(); }

namespace {

// The frames of real time from a table's knock to the frame its hand-score menu opens.
class KnockWatch {
 public:
  // To be called after each step. It gives a value once per table, on the first call that finds
  // the menu active after a knock, and nothing otherwise. A hand that ends without a knock
  // therefore adds no wait.
  std::optional<int> observe(const platform::Engine& engine) {
    const game::gameManagerScript* manager = app::tableOf(engine);
    if (manager == nullptr) return std::nullopt;
    const auto& moves = manager->moveLog.events;
    // A new hand's table may take the place of the last one: its move log starts again.
    if (manager != table || moves.size() < movesSeen) {
      // The pointer alone does not prove that the table is the same, since a new one can be built
      // at the old address. A move log shorter than what was already read gives that case away.
      table = manager;
      movesSeen = 0;
      knockAt = -1.0;
      timed = false;
    }
    for (; movesSeen < moves.size(); ++movesSeen) {
      // Just the moves added since the last call are read, and only the first knock sets the time.
      if (knockAt < 0.0 && moves[movesSeen].what == "knock") knockAt = engine.realTime();
    }
    if (knockAt < 0.0 || timed || manager->handScoreMenu == nullptr ||
        !manager->handScoreMenu->activeInHierarchy()) {
      return std::nullopt;
    }
    timed = true;
    // The quotient may fall a hair short of a whole number, and a plain cast would then lose a
    // frame: 89.9999 must become 90.
    return static_cast<int>(
        std::lround((engine.realTime() - knockAt) / platform::HeadlessBackend::kDefaultFrameStep));
  }

 private:
  // Serves only for comparison and is never followed, as the table it points to may be gone.
  const game::gameManagerScript* table = nullptr;
  std::size_t movesSeen = 0;
  double knockAt = -1.0;  // real time of the knock; negative: none yet
  bool timed = false;
};

}  // namespace

// Plays one block in a single game that runs on from match to match. The error string must be
// empty on entry, since any text in it ends the loop as a failure. On failure the tally keeps what
// was counted so far and has failed set.
Tally playBlock(const content::Assets& assets, const Policy& policy, std::uint32_t seed,
                const Block& block, std::string& error, game::GameSpeed speed,
                const std::function<void(int frames)>& knockToMenu, bool expert) {
  HeadlessGame game(assets, policy, seed, block.opponent, speed, expert);
  const app::HandLog& log = game.hands();
  platform::Engine& engine = game.engine();
  const platform::Preferences& preferences = game.preferences();
  Tally tally;
  tally.expert = expert;
  // Index of the first hand in the log that is not yet in the tally.
  int counted = 0;
  double lastHandAt = 0.0;
  // The opponent is checked again whenever the store has changed.
  std::uint64_t checkedRevision = 0;
  KnockWatch watch;
  while (tally.matches < block.matches) {
    game.step();
    ++tally.frames;
    if (knockToMenu) {
      if (const std::optional<int> frames = watch.observe(engine)) knockToMenu(*frames);
    }
    // The opponent can be read only once a table exists, which may take some frames. After that a
    // level other than 0 keeps this from running again.
    if (tally.level == 0) {
      if (const game::gameManagerScript* manager = app::tableOf(engine)) {
        const game::OpponentDetails& opponent =
            manager->listOfAllOpponents[manager->opponentChosen];
        tally.level = opponent.opponentLevel;
        std::strncpy(tally.opponentName, opponent.name.c_str(), sizeof tally.opponentName - 1);
      }
    }
    for (; counted < log.size(); ++counted) {
      const nlohmann::json& hand = log.hand(counted);
      const auto result = static_cast<game::HandResult>(hand["handResult"].get<int>());
      const int score = hand["handScore"].get<int>();
      const auto bonus = static_cast<game::BonusType>(hand["bonusType"].get<int>());
      ++tally.hands;
      // A draw matches neither branch and still counts as a hand: a win of 25, a loss of 10 and a
      // draw leave 15 points over 3 hands, an average of 5. Gins and undercuts count only in hands
      // the main player won.
      if (result == game::HandResult::MainPlayerWins) {
        tally.signedPoints += score;
        tally.gins += bonus == game::BonusType::Gin || bonus == game::BonusType::BigGin;
        tally.undercuts += bonus == game::BonusType::Undercut;
      } else if (result == game::HandResult::MainOpponentWins) {
        tally.signedPoints -= score;
      }
      if (hand["matchOver"].get<bool>()) {
        ++tally.matches;
        // The winner of the hand that ends the match is taken as the winner of the match.
        tally.matchesWon += result == game::HandResult::MainPlayerWins;
      }
      // Restarts the wait for the next hand. It is measured in engine.time(), whereas KnockWatch
      // measures in real time.
      lastHandAt = engine.time();
    }
    // The revision is compared first, so the lookup is left out on frames where nothing was
    // stored. A missing key reads as -1 and counts as a change.
    const bool opponentChanged = preferences.revision() != checkedRevision &&
                                 preferences.getInt("opponentChosen", -1) != block.opponent;
    checkedRevision = preferences.revision();
    if (opponentChanged) {
      error = "the opponent was changed during a match";
    } else if (engine.time() - lastHandAt > kSecondsWithoutAHand) {
      error = "no hand had its points stored for " + std::to_string(kSecondsWithoutAHand) + " s";
    }
    if (!error.empty()) {
      // The opponent is shown counted from 1, the block from 0. The seed is the block's own, not
      // the run's.
      error += " (opponent " + std::to_string(block.opponent + 1) + ", block " +
               std::to_string(block.number) + ", game seed " + std::to_string(seed) + ", frame " +
               std::to_string(engine.frameCount()) + ")";
      tally.failed = true;
      break;
    }
  }
  return tally;
}

namespace {

// What the jobs share: the next block to take, and (after it in the same memory) one tally per
// block.
struct Shared {
  // Works as a ticket counter: fetch_add gives each index to one job only, so no two jobs write
  // the same tally.
  std::atomic<int> next{0};
  // Set by a job that failed; the others stop taking blocks.
  std::atomic<bool> stop{false};
  // A plain array, because the characters of a std::string could lie in memory private to the job
  // that wrote them.
  char error[512] = {};
  // Entry i counts the waits of i frames; the last entry also takes the longer ones.
  std::atomic<long long> knockToMenu[kKnockToMenuFrames + 1] = {};
  // Still valid in the children, since fork keeps the mapping at the same address.
  Tally* tallies = nullptr;
};

// The work of one job: it takes blocks until none are left or some job has failed. Quick jobs
// simply take more blocks, so none are assigned beforehand.
void playBlocks(const content::Assets& assets, const Options& options,
                const std::vector<Block>& blocks, Shared& shared) {
  for (;;) {
    // Looked at only between blocks, so a job in the middle of a block finishes it first.
    if (shared.stop.load()) return;
    const int i = shared.next.fetch_add(1);
    if (i >= static_cast<int>(blocks.size())) return;
    std::string error;
    shared.tallies[i] = playBlock(
        assets, options.policy, blockSeed(options.seed, blocks[i]), blocks[i], error, options.speed,
        [&shared](int frames) {
          shared.knockToMenu[std::clamp(frames, 0, kKnockToMenuFrames)].fetch_add(1);
        },
        options.expert);
    if (shared.tallies[i].failed) {
      // exchange returns the old value, so only the job that raises the flag writes the message.
      // The array starts zeroed and its last byte is not copied to, which keeps the text
      // terminated.
      if (!shared.stop.exchange(true)) {
        std::strncpy(shared.error, error.c_str(), sizeof shared.error - 1);
      }
      return;
    }
  }
}

}  // namespace

// Builds the assets once, before any fork, so the children inherit them instead of building their
// own. Problems are reported in the result's error; only the early return for failed mapping
// leaves the rows empty.
RunResult runAll(const Options& options) {
  // Headless, no song is synthesised: the music player plays silence of each song's length.
  const content::Assets assets = content::buildAssets();

  const std::vector<int> opponents = options.opponents();
  const std::vector<Block> blocks = blocksOf(options.matches, opponents);
  // Rounds the size of Shared up to the alignment of Tally, so the array behind it starts at a
  // valid address: a size of 4660 with an alignment of 8 gives 4664.
  constexpr std::size_t kTalliesAt =
      (sizeof(Shared) + alignof(Tally) - 1) / alignof(Tally) * alignof(Tally);
  const std::size_t bytes = kTalliesAt + sizeof(Tally) * blocks.size();
  // MAP_SHARED is what lets the parent see the children's writes; with a private mapping each
  // child would change its own copy.
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  RunResult run;
  if (memory == MAP_FAILED) {
    run.error = std::string("cannot share memory between the jobs: ") + std::strerror(errno);
    return run;
  }
  Shared& shared = *new (memory) Shared;
  shared.tallies = reinterpret_cast<Tally*>(static_cast<char*>(memory) + kTalliesAt);
  // Done before the fork, so that a block nobody takes reads as an empty tally and not as raw
  // memory.
  std::uninitialized_value_construct_n(shared.tallies, blocks.size());

  // More jobs than blocks would have nothing to do. A single job is played in this process,
  // without a fork.
  const int jobs = std::min<int>(options.jobs, static_cast<int>(blocks.size()));
  if (jobs <= 1) {
    playBlocks(assets, options, blocks, shared);
  } else {
    std::vector<pid_t> children;
    for (int j = 0; j < jobs; ++j) {
      const pid_t pid = fork();
      if (pid == 0) {
        playBlocks(assets, options, blocks, shared);
        // _exit leaves out the exit handlers and the flushing of output buffers copied from the
        // parent, which could otherwise print the same text twice.
        _exit(0);
      }
      if (pid < 0) {
        run.error = std::string("cannot start a job: ") + std::strerror(errno);
        // Tells the children already running to take no more blocks; they are still waited for
        // below.
        shared.stop = true;
        break;
      }
      children.push_back(pid);
    }
    for (const pid_t pid : children) {
      int status = 0;
      // A signal can interrupt the wait, which is then simply repeated.
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      // Catches jobs that were killed or crashed. A job whose block failed still exits with 0 and
      // reports through shared.error.
      if (run.error.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        run.error = "a job ended abnormally (" +
                    std::string(WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "exit code") +
                    ")";
      }
    }
  }

  if (run.error.empty() && shared.error[0] != '\0') {
    run.error = shared.error;
  }
  // By now every child started has been waited for, so the counts no longer change.
  for (const std::atomic<long long>& count : shared.knockToMenu) {
    run.knockToMenuFrames.push_back(count.load());
  }
  run.perOpponent.assign(opponents.size(), Tally{});
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // Always finds a row, since the blocks were made from this same list; the rows keep its order.
    const auto row = std::find(opponents.begin(), opponents.end(), blocks[i].opponent);
    run.perOpponent[row - opponents.begin()] += shared.tallies[i];
  }
  for (const Tally& tally : run.perOpponent) {
    // Also notices blocks that were never taken, as their matches are missing from the sum.
    if (run.error.empty() && (tally.failed || tally.matches != options.matches)) {
      run.error = "not every match was played";
    }
  }
  // The result holds copies of the tallies and counts, so nothing in it points into the mapping
  // released here.
  munmap(memory, bytes);
  return run;
}

}  // namespace simulate
