// The hand result and its score, the hand-score menu, and the match totals, one per player, kept in
// the preference store so that they survive the scene load of every hand and the app's end. A key
// that is not present reads as 0. A hand's points reach the totals when the player leaves its
// hand-score menu; a total that reaches the threshold then opens the winning menu instead of the
// next hand.

#include <string>

#include "game/GameSceneName.h"
#include "game/gameManagerScript.h"
#include "game/scoring/HandResult.h"
#include "game/ui/AdvertComponent.h"
#include "game/ui/PlayOptions.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

constexpr platform::Color kYellow{1.0f, 0.9f, 0.0f, 1.0f};
constexpr platform::Color kGrey{0.57f, 0.57f, 0.57f, 1.0f};

const char* bonusCaption(BonusType bonusType) {
  switch (bonusType) {
    case BonusType::Gin:
      return "Gin";
    case BonusType::BigGin:
      return "Big Gin";
    case BonusType::Undercut:
      return "Undercut";
    default:
      return "No bonus";
  }
}

// "+ 25", "- 7".
std::string withSign(const char* sign, int points) {
  std::string text = sign;
  text += ' ';
  text += std::to_string(points);
  return text;
}

std::string bonusText(BonusType bonusType) {
  const int points = bonusPoints(bonusType);
  return points == 0 ? "0" : withSign("+", points);
}

}  // namespace

// Read after the lay off, whose cards have left the loser's deadwood.
void gameManagerScript::UpdateHandResultAndBonusType(bool MPknocked) {
  const int deadwoodMP = GetDeadwoodPointsForMP();
  const int deadwoodMO = GetDeadwoodPointsForMO();
  handResult = handResultOfAKnock(MPknocked, deadwoodMP, deadwoodMO);
  const int knockersHandSize = MPknocked ? listOfCardsInTheMainPlayerHandRef.size()
                                         : listOfCardsInTheMainOpponentHandRef.size();
  bonusType = bonusTypeOfAKnock(MPknocked, handResult, MPknocked ? deadwoodMP : deadwoodMO,
                                knockersHandSize);
}

int gameManagerScript::calculateTotalHandScoreInt() const {
  return handScore(handResult, bonusType, GetDeadwoodPointsForMP(), GetDeadwoodPointsForMO());
}

// The rows take one card speed per card to fly in; a draw has no rows.
platform::Routine gameManagerScript::OpenHandScoreMenuAfterXSeconds(bool itIsADraw) {
  const int cardsInTheRows = itIsADraw ? 0 : GetNumberOfCardsInAllFinalSelectCombiList();
  co_await platform::WaitForSeconds{static_cast<float>(cardsInTheRows) * cardSpeed +
                                    handScoreMenuOpenningSpeed};
  OpenHandScoreMenu();
}

void gameManagerScript::OpenHandScoreMenu() {
  UpdateHandScoreText();
  UpdateMatchTotalsText();
  PlayHandEndSting();
  StartCoroutine(ShowPopUp(handScoreMenu, true));
}

// A won or lost hand, or the player's gin, has its sting; a draw has none, and neither has the
// hand whose points end the match: the winning menu's sound follows it.
void gameManagerScript::PlayHandEndSting() {
  if (handResult != HandResult::MainPlayerWins && handResult != HandResult::MainOpponentWins) {
    return;
  }
  const platform::Preferences& preferences = *services.preferences;
  const int points = calculateTotalHandScoreInt();
  const bool mainPlayerWon = handResult == HandResult::MainPlayerWins;
  const int scoreMP = preferences.getInt("scoreMP", 0) + (mainPlayerWon ? points : 0);
  const int scoreMO = preferences.getInt("scoreMO", 0) + (mainPlayerWon ? 0 : points);
  if (scoreMO >= kMatchPoints || scoreMP > kMatchPoints) {
    return;
  }
  const bool gin = bonusType == BonusType::Gin || bonusType == BonusType::BigGin;
  const int sting = !mainPlayerWon ? SoundClipNumbering::kHandLost
                    : gin          ? SoundClipNumbering::kGin
                                   : SoundClipNumbering::kHandWon;
  PlaySound(soundClips[sting], SoundClipNumbering::kVolume);
}

// The loser's deadwood carries a "+ ", the winner's own a "- ": the hand score is their difference.
// handScoreText[1], the opponent's name, is written at scene start.
void gameManagerScript::UpdateHandScoreText() {
  const int deadwoodMP = GetDeadwoodPointsForMP();
  const int deadwoodMO = GetDeadwoodPointsForMO();
  if (handResult == HandResult::MainPlayerWins) {
    handScoreText[0]->text = "YOU WIN";
    handScoreText[3]->text = "YOU WIN";
    handScorePoints[0]->text = withSign("-", deadwoodMP);
    handScorePoints[1]->text = withSign("+", deadwoodMO);
    StartCoroutine(DisplayScoreNicely(calculateTotalHandScoreInt(), handScorePoints[3]));
  } else if (handResult == HandResult::MainOpponentWins) {
    handScoreText[0]->text = "YOU LOSE";
    handScoreText[3]->text = listOfAllOpponents[opponentChosen].name + " WINS";
    handScorePoints[0]->text = withSign("+", deadwoodMP);
    handScorePoints[1]->text = withSign("-", deadwoodMO);
    StartCoroutine(DisplayScoreNicely(calculateTotalHandScoreInt(), handScorePoints[3]));
  } else if (handResult == HandResult::Draw) {
    handScoreText[0]->text = "IT'S A DRAW";
    handScoreText[3]->text = "IT'S A DRAW";
    // Copied from strings, not literals: GCC 12 misreads a short literal's assignment here.
    const std::string dash = "-";
    handScorePoints[0]->text = dash;
    handScorePoints[1]->text = dash;
    handScorePoints[3]->text = std::to_string(0);
  }
  handScoreText[2]->text = bonusCaption(bonusType);
  handScorePoints[2]->text = bonusText(bonusType);
}

// The totals as CONTINUE will leave them: the stored ones with this hand's points added to its
// winner's (a draw adds nothing).
void gameManagerScript::UpdateMatchTotalsText() {
  if (handScoreMatchText == nullptr) {
    return;
  }
  const platform::Preferences& preferences = *services.preferences;
  const int points = calculateTotalHandScoreInt();
  const int scoreMP =
      preferences.getInt("scoreMP", 0) + (handResult == HandResult::MainPlayerWins ? points : 0);
  const int scoreMO =
      preferences.getInt("scoreMO", 0) + (handResult == HandResult::MainOpponentWins ? points : 0);
  handScoreMatchText->text = "Match: You " + std::to_string(scoreMP) + " - " +
                             listOfAllOpponents[opponentChosen].name + " " +
                             std::to_string(scoreMO) + " (to " + std::to_string(kMatchPoints) + ")";
}

// The player looks at the table: the words on it go, with those still due, and a plain background
// stays behind the reopen button. Nothing is stored meanwhile.
void gameManagerScript::HandScoreMenuClose() {
  CancelCongratulationTextsStillDue();
  congratsMPText->text.clear();
  congratsMOText->text.clear();
  backgroundHandScoreMenu->setActive(true);
  StartCoroutine(HidePopUp(handScoreMenu, true, false));
  ReopenHandScoreMenuButton->setActive(true);
}

// The labels keep what they were given; the count-up is not repeated.
void gameManagerScript::ReopenHandScoreMenu() {
  backgroundHandScoreMenu->setActive(false);
  ReopenHandScoreMenuButton->setActive(false);
  StartCoroutine(ShowPopUp(handScoreMenu, true));
}

// The scene load waits for the end of the frame and the winning menu slides in over 0.7 s; the
// button can be pressed again meanwhile, and only the first press counts.
void gameManagerScript::ButtonNewGameInHandScoreMenu() {
  if (handScoreIsStored) {
    return;
  }
  handScoreIsStored = true;
  {
    // The points and the statistics reach the store in one write, so a hand counts in both or in
    // neither.
    platform::Preferences::Batch batch(*services.preferences);
    UpdateScoreMPMOPreferences();
    UpdateStatisticsPreferences();
  }
  if (CheckIfOnePlayerHaveReached100Points()) {
    OpenWinningMenu();
  } else {
    engine().loadScene(kGameSceneName);
  }
}

// A draw writes nothing; the first won hand creates its key.
void gameManagerScript::UpdateScoreMPMOPreferences() {
  const char* key = nullptr;
  if (handResult == HandResult::MainOpponentWins) {
    key = "scoreMO";
  } else if (handResult == HandResult::MainPlayerWins) {
    key = "scoreMP";
  } else {
    return;
  }
  platform::Preferences& preferences = *services.preferences;
  preferences.setInt(key, preferences.getInt(key, 0) + calculateTotalHandScoreInt());
}

// The opponent ends the match at exactly 100; the main player needs more than 100.
bool gameManagerScript::CheckIfOnePlayerHaveReached100Points() const {
  const platform::Preferences& preferences = *services.preferences;
  return preferences.getInt("scoreMO", 0) >= kMatchPoints ||
         preferences.getInt("scoreMP", 0) > kMatchPoints;
}

// One write for both, so a crash between them cannot leave one total of a finished match to be
// carried into the next. The new match's opponent (the expert or not) is fixed in the same write.
void gameManagerScript::SetAllScoreToZero() {
  platform::Preferences::Batch batch(*services.preferences);
  services.preferences->setInt("scoreMP", 0);
  services.preferences->setInt("scoreMO", 0);
  writeMatchExpert(*services.preferences);
}

// Totals that ended a match (the app may have closed on the winning menu) start the next from 0.
void gameManagerScript::UpdateScoreOnMainScreenForMOAndMP() {
  if (CheckIfOnePlayerHaveReached100Points()) {
    SetAllScoreToZero();
  }
  mainPlayerScoreOnMainScreen->text = std::to_string(services.preferences->getInt("scoreMP", 0));
  mainOpponentScoreOnMainScreen->text = std::to_string(services.preferences->getInt("scoreMO", 0));
}

// The hand-score menu slides out and the winning menu in over the same dimmed background: the
// showing waits for the hiding to finish, and the game stays paused throughout.
void gameManagerScript::OpenWinningMenu() {
  BuildWinningMenu();
  getComponent<AdvertComponent>()->showInterstitial();
  StartCoroutine(HidePopUp(handScoreMenu, false, true));
  StartCoroutine(ShowPopUp(winningMenu, true));
}

// A tie goes to the main player.
void gameManagerScript::BuildWinningMenu() {
  const int scoreMO = services.preferences->getInt("scoreMO", 0);
  const int scoreMP = services.preferences->getInt("scoreMP", 0);
  if (scoreMO > scoreMP) {
    winningMenuText[0]->text = "SORRY";
    PlaySound(soundClips[SoundClipNumbering::kMatchLost], SoundClipNumbering::kVolume);
    ChangeColorToYellow(totalScoreContainerImgMO);
    ChangeColorToGrey(totalScoreContainerImgMP);
  } else {
    winningMenuText[0]->text = "CONGRATS";
    PlaySound(soundClips[SoundClipNumbering::kMatchWon], SoundClipNumbering::kVolume);
    ChangeColorToYellow(totalScoreContainerImgMP);
    ChangeColorToGrey(totalScoreContainerImgMO);
  }
  winningMenuText[1]->text = listOfAllOpponents[opponentChosen].name;
  StartCoroutine(DisplayScoreNicely(scoreMO, winningMenuScore[0]));
  StartCoroutine(DisplayScoreNicely(scoreMP, winningMenuScore[1]));
  mainOpponentScoreOnMainScreen->text = std::to_string(scoreMO);
  mainPlayerScoreOnMainScreen->text = std::to_string(scoreMP);
}

void gameManagerScript::ChangeColorToYellow(platform::Image* totalScoreContainerImg) {
  totalScoreContainerImg->color = kYellow;
}

void gameManagerScript::ChangeColorToGrey(platform::Image* totalScoreContainerImg) {
  totalScoreContainerImg->color = kGrey;
}

}  // namespace game
