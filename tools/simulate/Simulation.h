#pragma once
// simulate: whole matches of one policy for the main player's side against each of the ten
// opponents (or those of the levels asked for, or the expert), on the real game (its scene, its
// routines, its presses), headless at the normal 1/60 s frame step without drawing anything, at the
// game speed chosen (Normal by default).
//
// The work is cut into blocks of kMatchesPerBlock matches against one opponent. Each block plays
// in an engine of its own, from a seed made of the run's seed, the opponent and the block's
// number, with NEW MATCH pressed between its matches as a person would; so a block's outcome
// depends on nothing but those, and the same seed gives the same totals whatever the job count.
//
// The jobs are processes, not threads: the game keeps a little state per process (the sound
// switches, the one music player, the engine's component-type cache), which threads would share.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "game/ui/PlayOptions.h"

namespace app {
class GameSession;
class HandLog;
}  // namespace app
namespace content {
struct Assets;
}
namespace game {
class gameManagerScript;
}
namespace platform {
class Engine;
class Preferences;
}  // namespace platform

namespace simulate {

inline constexpr int kOpponents = 10;
inline constexpr int kMatchesPerBlock = 10;
inline constexpr int kMaxMatches = 1000000;
inline constexpr int kMaxJobs = 1024;
inline constexpr int kMaxSamples = 100000;
// The roster place the expert plays from (its name and portrait; it ignores the level): the last.
inline constexpr int kExpertSeat = kOpponents - 1;
// A block stops with an error when no hand has had its points stored for this long (game time).
inline constexpr double kSecondsWithoutAHand = 600.0;
// The waits from a knock to its hand-score menu are counted in whole frames of real time (a frame
// is 1/60 s headless, whatever the game speed) up to this many; the last count takes every longer
// wait.
inline constexpr int kKnockToMenuFrames = 60 * 60;

// Who plays the main player's side.
struct Policy {
  app::AutoplayPolicy policy = app::AutoplayPolicy::Greedy;
  // 1..10: the opponent rule of that level in place of `policy`.
  int level = 0;
  std::string name;
  // The coach's samples a decision (strategy::Settings); 0: the strategy's default.
  int samples = 0;
};

struct Options {
  Policy policy;
  int matches = 0;
  std::uint32_t seed = 1;
  int jobs = 1;
  game::GameSpeed speed = game::GameSpeed::Normal;
  // The opponent is the expert (one row, from kExpertSeat) instead of the described opponents.
  bool expert = false;
  // The levels to play, ascending (--levels); empty: all ten.
  std::vector<int> levels;

  // The roster places played, one row each, in roster order.
  std::vector<int> opponents() const;
};

struct ParseResult {
  // Empty: run with `options`; otherwise the help text (exitCode 0) or the error (2).
  std::string message;
  int exitCode = 0;
  Options options;
};

ParseResult parseArguments(const std::vector<std::string>& arguments, int defaultJobs);

// What one block (or a sum of blocks) played: plain numbers, so that a job in another process can
// hand them over through shared memory.
struct Tally {
  int matches = 0;
  int matchesWon = 0;
  int hands = 0;
  // Sum over hands of the main player's points: the hand score when it won the hand, minus the
  // hand score when the opponent won it, 0 for a draw.
  long long signedPoints = 0;
  // Bonuses of hands won by the main player: gin and big gin, and undercuts.
  int gins = 0;
  int undercuts = 0;
  long long frames = 0;
  bool failed = false;
  // The opponent as the game's roster gives it, and whether it played as the expert.
  bool expert = false;
  int level = 0;
  char opponentName[32] = {};

  Tally& operator+=(const Tally& other);
};

struct Block {
  int opponent = 0;  // roster index 0..9, whose level is opponent + 1
  int number = 0;    // the block's place among that opponent's blocks
  int matches = 0;
};

// Every roster place, 0 to kOpponents - 1.
std::vector<int> everyOpponent();

// Blocks in the order they are handed out: each opponent's first block, then each one's second...
// A block's seed depends on its opponent and number only, so an opponent's row is the same
// whichever others are played.
std::vector<Block> blocksOf(int matches, const std::vector<int>& opponents = everyOpponent());

// The seed of a block's game.
std::uint32_t blockSeed(std::uint32_t seed, const Block& block);

// One game in an engine of its own, headless with nothing drawn or heard, its main player's side
// played by `policy` through the pointer for as many hands as it is stepped; `expert`: against the
// expert, from the roster place `opponent`.
class HeadlessGame {
 public:
  HeadlessGame(const content::Assets& assets, const Policy& policy, std::uint32_t seed,
               int opponent, game::GameSpeed speed = game::GameSpeed::Normal, bool expert = false);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  void step();
  platform::Engine& engine();
  // The table in play (nullptr between a scene's end and the next one's start).
  const game::gameManagerScript* table() const;
  // Every hand whose points were stored, oldest first (app::HandLog's records).
  const app::HandLog& hands() const;
  const platform::Preferences& preferences() const;

 private:
  std::unique_ptr<app::GameSession> session;
};

// Plays one block in an engine of its own, at `speed`, telling `knockToMenu` (when given) the
// frames from each knock to its hand-score menu's opening. On a failure the tally says so and
// `error` tells why.
Tally playBlock(const content::Assets& assets, const Policy& policy, std::uint32_t seed,
                const Block& block, std::string& error,
                game::GameSpeed speed = game::GameSpeed::Normal,
                const std::function<void(int frames)>& knockToMenu = {}, bool expert = false);

struct RunResult {
  // Per opponent played (Options::opponents), in roster order.
  std::vector<Tally> perOpponent;
  // How many knocks waited each number of frames (0 to kKnockToMenuFrames, the last one or more)
  // for their hand-score menu, over every block.
  std::vector<long long> knockToMenuFrames;
  std::string error;
};

// Plays every block on `jobs` processes (1: in this one).
RunResult runAll(const Options& options);

}  // namespace simulate
