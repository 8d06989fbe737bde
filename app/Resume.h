#pragma once
// A hand kept through a quit, a kill or a closed page: the session journals the hand in play
// (game/resume/HandJournal.h) in a text kept beside the preference store, and its next start
// deals that hand again from the same point of the random stream, makes the same presses and plays
// on at full speed until the table waits for the player or the hand-score menu is open again.
//
// Journaling: the start is written when the hand's scene is built, and the whole journal again in
// every frame in which the main player's press moved the hand on (a card's touch, the main button,
// SORT): at most one write a press. CONTINUE (once it has stored the points), NEW GAME and NEW
// MATCH end it; so does the switch "Resume interrupted hands" (`optionResume`) set off, which also
// keeps any start from resuming.
//
// Replaying: each press is made, in order, through the operation a pointer's press reaches, in the
// first frame in which the log holds as many moves as then and the table takes it; the table just
// after the last one must give the journal's checksum. A journal that cannot be read, or does not
// replay to its checksum, is set aside with one message and a fresh hand is dealt as a start
// without it would deal it: the random stream goes back to where it stood. A journal whose totals
// or hand count the store has left behind (its points were stored) is over: removed without a
// word.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/resume/HandJournal.h"
#include "game/resume/HandStart.h"
#include "platform/prefs/KeptText.h"

namespace game {
class gameManagerScript;
}

namespace platform {
class Engine;
class Preferences;
class Random;
}  // namespace platform

namespace app {

// The journal's file beside a preference file: `preferences.json` keeps `preferences.hand.json`.
std::filesystem::path journalBeside(const std::filesystem::path& preferenceFile);

class Resume {
 public:
  // Game seconds a press of the journal may wait for the table to take it, and the table to come to
  // rest after the last one.
  static constexpr double kPressWaitSeconds = 60.0;
  static constexpr double kSettleSeconds = 60.0;

  Resume(std::unique_ptr<platform::KeptText> store, platform::Random& random,
         platform::Preferences& preferences, game::HandStart& handStart);

  // Before the first scene: whether its hand is the journal's, replayed (then the random stream and
  // `handStart` are set for it). `asked`: false for a start that deals afresh (--no-resume).
  bool beginReplay(bool asked);
  bool replaying() const { return replay.has_value(); }

  enum class Step { GoOn, Done, Failed };
  // Before each frame of a replay: the next press, when it can be made. Done: the table stands
  // where the journal left it; Failed: the journal is set aside and the stream back where it stood,
  // and the caller deals afresh.
  Step beforeFrame(platform::Engine& engine);

  // The engine's hooks: a scene is about to be built; one has been built; a frame is about to be
  // drawn (its presses and routines done, before a scene load it asked for).
  void sceneLoading();
  void sceneBuilt(platform::Engine& engine);
  void beforeRender(const platform::Engine& engine);

  // The hand in play's journal as last written (or replayed).
  const game::HandJournal& journal() const { return kept; }
  // Between frames: the table waits for the main player, or shows the hand-score menu, and nothing
  // moves (no routine waits for the next frame: a card's flight does in every frame until it
  // lands, whereas the first landing clears the table's flags of every flight in the air). Where
  // a replay stops.
  static bool atRest(platform::Engine& engine);

  // Bytes of journal written, and writes, in this run.
  std::size_t bytesWritten() const { return bytes; }
  int writes() const { return writeCount; }

 private:
  void write();
  void end();
  void fail(const std::string& why);
  bool storeHolds(const game::JournalStart& start) const;

  std::unique_ptr<platform::KeptText> store;
  platform::Random& random;
  platform::Preferences& preferences;
  game::HandStart& handStart;

  // Where the stream stood as the latest scene began to be built, and the first player's stored
  // value then (-1: none).
  std::optional<platform::RandomState> dealtFrom;
  int firstPlayerStored = -1;
  // The table journaled (its manager's object id), the journal and the log's moves seen so far.
  std::uint64_t table = 0;
  bool journaling = false;
  bool ended = false;
  bool written = false;
  game::HandJournal kept;
  std::size_t movesSeen = 0;
  // SORT presses of this frame, taken in with the moves.
  std::vector<game::JournalPress> sortsPressed;

  // The journal replayed, its next press, and the stream as it stood before.
  std::optional<game::HandJournal> replay;
  std::optional<platform::RandomState> streamBefore;
  std::size_t nextPress = 0;
  double waitingSince = 0.0;
  bool checked = false;
  std::string failure;

  std::size_t bytes = 0;
  int writeCount = 0;
};

}  // namespace app
