/*
 * Keeps a journal of the hand in play and replays it after an interruption. A journal is the
 * random state before the deal, the stored values the hand began with, its presses and a checksum
 * of the table after the last one. sceneLoading notes that state before the deal draws from it,
 * sceneBuilt starts the journal and beforeRender adds each frame's presses. In a replay,
 * beginReplay restores the state before the deal, beforeFrame makes the presses one at a time and
 * beforeRender checks the result; `replay` then becomes `kept`, and journaling carries on from
 * there.
 */
#include "app/Resume.h"

#include <algorithm>

#include "app/CommandLine.h"
#include "game/gameManagerScript.h"
#include "game/scoring/Statistics.h"
#include "game/turn/PressTargets.h"
#include "game/ui/PlayOptions.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

namespace app {

namespace {

const std::string kHandsPlayedKey = std::string(game::kStatisticsPrefix) + "handsPlayed";

bool resumeOn(const platform::Preferences& preferences) {
  return game::readPlayOptions(preferences).resume;
}

}  // namespace

std::filesystem::path journalBeside(const std::filesystem::path& preferenceFile) {
  std::filesystem::path journal = preferenceFile;
  // The extension is taken off and put back behind ".hand": preferences.json gives
  // preferences.hand.json, in the same folder.
  journal.replace_extension();
  journal += ".hand" + preferenceFile.extension().string();
  return journal;
}

Resume::Resume(std::unique_ptr<platform::KeptText> store, platform::Random& random,
               platform::Preferences& preferences, game::HandStart& handStart)
    : store(std::move(store)), random(random), preferences(preferences), handStart(handStart) {}

// The journal is valid only while the preferences still hold what they held when the hand was
// dealt. One begun at 40/25 after 6 hands no longer matches once the store says 62/25 or 7 hands.
// The default of -1 makes a store without a first player fail the match.
bool Resume::storeHolds(const game::JournalStart& start) const {
  const int first = preferences.getInt("mainPlayerPlaysFirst", -1);
  return preferences.getInt("scoreMP", 0) == start.scoreMP &&
         preferences.getInt("scoreMO", 0) == start.scoreMO &&
         preferences.getInt(kHandsPlayedKey, 0) == start.handsPlayed && first >= 0 &&
         (first != 0) == start.mainPlayerPlaysFirst &&
         game::readMatchExpert(preferences) == start.expert;
}

// What happens to the file depends on why there is no replay: it is removed when resuming is
// switched off or the hand is over, left alone when no replay was asked for, and set aside when it
// cannot be read. The setting is tested before `asked`, so switching it off clears the journal
// either way.
bool Resume::beginReplay(bool asked) {
  const std::optional<std::string> text = store->read();
  if (!text) {
    return false;
  }
  if (!resumeOn(preferences)) {
    store->remove();
    return false;
  }
  if (!asked) {
    return false;
  }
  const game::JournalRead read = game::readJournal(*text);
  if (!read.journal) {
    fail(read.problem);
    return false;
  }
  if (!storeHolds(read.journal->start)) {
    platform::debugLog("gin-rummy: the journal's hand has had its points stored; it is over");
    store->remove();
    return false;
  }
  // Taken before the journal's state replaces it, so that fail can put the run's own stream back.
  streamBefore = random.state();
  if (!streamBefore) {
    return false;
  }
  random.restore(read.journal->start.random);
  handStart.resumed = true;
  handStart.storedFirstPlayer = read.journal->start.firstPlayerStored < 0
                                    ? std::nullopt
                                    : std::optional<int>(read.journal->start.firstPlayerStored);
  replay = read.journal;
  nextPress = 0;
  waitingSince = 0.0;
  checked = false;
  failure.clear();
  return true;
}

// Gives up the replay and undoes beginReplay's changes to the random stream and handStart, so the
// next deal does not start from the journal's state. After an unreadable journal there may be no
// earlier stream to restore.
void Resume::fail(const std::string& why) {
  const std::string aside = store->setAside();
  platform::warn("gin-rummy: the interrupted hand in " + store->name() + " cannot be resumed (" +
                 why + ")" + (aside.empty() ? "" : "; it is kept aside in " + aside) +
                 "; a new hand is dealt");
  if (streamBefore) {
    random.restore(*streamBefore);
  }
  handStart = {};
  replay.reset();
  journaling = false;
  written = false;
}

void Resume::sceneLoading() {
  dealtFrom = random.state();
  firstPlayerStored = preferences.hasKey("mainPlayerPlaysFirst")
                          ? (preferences.getInt("mainPlayerPlaysFirst") != 0 ? 1 : 0)
                          : -1;
}

void Resume::sceneBuilt(platform::Engine& engine) {
  game::gameManagerScript* manager = engine.findComponent<game::gameManagerScript>();
  if (manager == nullptr) {
    // Must come before journaling is cleared, since end removes the file only while it is set.
    end();
    journaling = false;
    table = 0;
    return;
  }
  // The same table keeps its listener and counters; a second listener would journal each SORT
  // twice.
  if (manager->object().id() == table) {
    return;
  }
  table = manager->object().id();
  movesSeen = 0;
  sortsPressed.clear();
  ended = false;
  if (manager->sortButtonObject != nullptr) {
    if (auto* sort = manager->sortButtonObject->getComponent<platform::Button>()) {
      // `at` is the number of moves logged when the button was pressed, which fixes the press
      // between two moves: at 4 means after the fourth move and before the fifth. Presses made
      // during a replay are already in the journal and are not added again.
      sort->onClick.addListener([this, manager] {
        if (!replaying()) {
          sortsPressed.push_back({game::JournalPress::Kind::Sort, -1,
                                  static_cast<int>(manager->moveLog.events.size()),
                                  manager->cardArdBeingDealedAtTheStart});
        }
      });
    }
  }
  // A card moved in the player's own order is journaled as SORT is: in the frame it is made.
  manager->handArranged = [this, manager](int card, int place) {
    if (!replaying()) {
      game::JournalPress arranged{game::JournalPress::Kind::Arrange, card,
                                  static_cast<int>(manager->moveLog.events.size()), false};
      arranged.place = place;
      sortsPressed.push_back(arranged);
    }
  };
  if (replaying()) {
    // A journal of no press is checked against the deal itself.
    if (replay->presses.empty()) {
      checked = true;
      if (game::tableChecksum(*manager) != replay->table) {
        failure = "its deal is not the one it was written for";
      }
    }
    return;
  }
  // A stream that cannot be taken up again cannot be journaled.
  journaling = dealtFrom.has_value();
  written = false;
  if (!journaling) {
    return;
  }
  game::JournalStart& start = kept.start;
  start.random = *dealtFrom;
  start.firstPlayerStored = firstPlayerStored;
  start.mainPlayerPlaysFirst = manager->mainPlayerPlaysFirst;
  start.opponentChosen = manager->opponentChosen;
  start.scoreMP = preferences.getInt("scoreMP", 0);
  start.scoreMO = preferences.getInt("scoreMO", 0);
  start.handsPlayed = preferences.getInt(kHandsPlayedKey, 0);
  start.options = game::readPlayOptions(preferences);
  start.expert = manager->opponentIsExpert;
  kept.presses.clear();
  kept.table = game::tableChecksum(*manager);
  // Written before any press, so that a hand interrupted right after the deal can be resumed too.
  write();
}

void Resume::write() {
  // Resuming can be switched off during a hand. The file then goes, but `kept` still collects
  // presses, so switching it on again writes the whole hand at the next press.
  if (!resumeOn(preferences)) {
    if (written) {
      store->remove();
      written = false;
    }
    return;
  }
  const std::string text = game::journalText(kept, programVersion());
  if (store->write(text)) {
    written = true;
    bytes += text.size();
    ++writeCount;
    platform::debugLog("gin-rummy: hand journal written: the hand after " +
                       std::to_string(kept.start.handsPlayed) + " stored, " +
                       std::to_string(kept.presses.size()) + " presses");
  }
}

void Resume::end() {
  if (journaling && !ended) {
    store->remove();
    platform::debugLog("gin-rummy: hand journal ended");
  }
  ended = true;
  written = false;
}

void Resume::beforeRender(const platform::Engine& engine) {
  const game::gameManagerScript* manager = engine.findComponent<game::gameManagerScript>();
  if (manager == nullptr || manager->object().id() != table) {
    return;
  }
  const std::vector<game::MoveEvent>& moves = manager->moveLog.events;
  if (replaying()) {
    // The table just after the last press is the journal's.
    if (!checked && nextPress == replay->presses.size()) {
      checked = true;
      if (game::tableChecksum(*manager) != replay->table) {
        failure = "its presses do not replay to the table it was written with";
      }
    }
    return;
  }
  if (!journaling || ended) {
    return;
  }
  // This frame's SORT presses came before its other presses: a click is taken before the touches.
  bool pressed = false;
  for (std::size_t i = movesSeen; i < moves.size(); ++i) {
    if (const std::optional<game::JournalPress> press = game::pressBehind(manager->moveLog, i)) {
      // Sorts and arrangements go in ahead of the move they preceded. With some waiting at 4 and 6
      // and a press at 5, the one at 4 is inserted first and the one at 6 stays for a later press
      // or the end of this frame.
      const auto sortsFirst = std::stable_partition(
          sortsPressed.begin(), sortsPressed.end(),
          [&](const game::JournalPress& sort) { return sort.at <= press->at; });
      kept.presses.insert(kept.presses.end(), sortsPressed.begin(), sortsFirst);
      sortsPressed.erase(sortsPressed.begin(), sortsFirst);
      kept.presses.push_back(*press);
      pressed = true;
    }
  }
  movesSeen = moves.size();
  if (!sortsPressed.empty()) {
    kept.presses.insert(kept.presses.end(), sortsPressed.begin(), sortsPressed.end());
    sortsPressed.clear();
    pressed = true;
  }
  if (pressed) {
    kept.table = game::tableChecksum(*manager);
    write();
  }
  // Stored points or a requested scene end the hand, and its journal goes with it.
  if (manager->handScoreIsStored || engine.sceneLoadPending()) {
    end();
  }
}

// At rest means no scheduled work is due and the player could act: on a finished hand the score
// menu is open with no animation running, otherwise the deal and card moves are over and the table
// takes touches.
bool Resume::atRest(platform::Engine& engine) {
  const game::gameManagerScript* manager = engine.findComponent<game::gameManagerScript>();
  if (manager == nullptr || engine.scheduler().nextDueTime() <= engine.time()) {
    return false;
  }
  if (manager->handIsFinished) {
    return manager->handScoreMenu != nullptr && manager->handScoreMenu->activeInHierarchy() &&
           !manager->anAnimationIsRunning;
  }
  return !manager->cardArdBeingDealedAtTheStart && !manager->cardIsBeingMovedOneAtATime &&
         game::tableTakesCardTouches(*manager);
}

Resume::Step Resume::beforeFrame(platform::Engine& engine) {
  if (!replaying()) {
    return Step::Done;
  }
  game::gameManagerScript* manager = engine.findComponent<game::gameManagerScript>();
  if (manager == nullptr || manager->object().id() != table) {
    failure = "no table to play it on";
  }
  if (!failure.empty()) {
    fail(failure);
    return Step::Failed;
  }
  const double now = engine.time();
  const std::vector<game::MoveEvent>& moves = manager->moveLog.events;
  if (nextPress < replay->presses.size()) {
    const game::JournalPress& press = replay->presses[nextPress];
    // A log already longer than `at` means another move took this press's place, so the replay has
    // left the journal's course.
    if (moves.size() > static_cast<std::size_t>(press.at)) {
      fail("the hand moved on without its press " + std::to_string(nextPress + 1));
      return Step::Failed;
    }
    // The table may still be dealing or moving cards, so the press is tried again each frame until
    // kPressWaitSeconds have passed since the last one.
    if (!game::pressActsNow(*manager, press)) {
      if (now - waitingSince > kPressWaitSeconds) {
        fail("its press " + std::to_string(nextPress + 1) + " does not play");
        return Step::Failed;
      }
      return Step::GoOn;
    }
    game::makePress(*manager, press);
    // Sorts and arrangements are not looked for in the move log. Any other press must have logged
    // its move at once: for at 5, event 5 must exist and lead back to the same press.
    const bool moved = press.kind == game::JournalPress::Kind::Sort ||
                       press.kind == game::JournalPress::Kind::Arrange ||
                       (moves.size() > static_cast<std::size_t>(press.at) &&
                        game::pressBehind(manager->moveLog, press.at) == press);
    if (!moved) {
      fail("its press " + std::to_string(nextPress + 1) + " made another move");
      return Step::Failed;
    }
    ++nextPress;
    waitingSince = now;
    return Step::GoOn;
  }
  if (!checked) {
    return Step::GoOn;
  }
  // The hand-over waits for a resting table, but no longer than kSettleSeconds after the last
  // press.
  if (!atRest(engine) && now - waitingSince <= kSettleSeconds) {
    return Step::GoOn;
  }
  // The table stands where the journal left it, which is now this hand's journal.
  kept = *replay;
  // Counts the replayed moves as seen, or beforeRender would journal them a second time.
  movesSeen = moves.size();
  sortsPressed.clear();
  journaling = true;
  ended = false;
  written = true;
  replay.reset();
  handStart = {};
  return Step::Done;
}

}  // namespace app
