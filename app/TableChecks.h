#pragma once
// --check: the table's invariants, tested after every frame of a run. The first fault stops the
// run with a message naming the frame and the seed, so the same command line replays it.
//
// After every frame:
// - each of the 52 cards is in exactly one of the two hands and the two piles, and every card of
//   a meld row is in one of the hands;
// - each hand holds 10 or 11 cards, and not both 11;
// - the turn state holds one of its values and moves only along the turn's own steps, never after
//   the hand has ended (a new table starts at the first-card offer);
// - a touch that begins while a card flies, a menu pauses the game or the hand is over leaves the
//   main player's hand as it was;
// - the stored totals change only by the hand score shown, to the winner's total, at a continue
//   press of the hand-score menu (once a table), or drop both to 0 through the new-game menu, the
//   winning menu or the scene start after a match end.
// On every new table: no object of the old scene is left but the music player, and no routine is
// left whose component is gone.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Engine;
class Preferences;
}  // namespace platform

namespace app {

class TableChecks {
 public:
  // `preferences` as the run starts, before its first scene.
  TableChecks(std::uint32_t seed, const platform::Preferences& preferences);

  // Once after every frame (the frame's scene load included).
  void afterFrame(platform::Engine& engine, const platform::Preferences& preferences);

  // The first fault, with its frame and seed; empty while none.
  const std::string& failure() const { return fault; }
  std::int64_t framesChecked() const { return frames; }

 private:
  struct Totals {
    int scoreMP = 0;
    int scoreMO = 0;
    friend bool operator==(const Totals&, const Totals&) = default;
  };
  // What one frame left, for the next frame's checks.
  struct Seen {
    std::uint64_t table = 0;  // the id of the game manager's object
    int gameStatus = 0;
    bool handIsFinished = false;
    bool touchesBlocked = false;
    std::vector<int> mainPlayerHand;  // sorted
    // A continue press in the next frame may add this to "scoreMP" (true) or "scoreMO".
    std::optional<std::pair<bool, int>> continueAdds;
    // A press in the next frame may set both totals to 0 (a menu that does so is open).
    bool zeroAllowed = false;
  };

  static Totals totalsOf(const platform::Preferences& preferences);
  void fail(const platform::Engine& engine, const std::string& what);
  void checkCards(const platform::Engine& engine);
  void checkTotals(const platform::Engine& engine, const Totals& now, bool newTable);
  void checkLeftovers(platform::Engine& engine);

  std::uint32_t seed;
  std::string fault;
  std::int64_t frames = 0;
  Totals totals;
  std::optional<Seen> seen;
  // The continue press of this table has stored its points.
  bool stored = false;
  // The highest object id of the last frame: on a new table, older objects are the old scene's.
  std::uint64_t lastObjectId = 0;
};

}  // namespace app
