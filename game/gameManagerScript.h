#pragma once
// The game manager: the one component that owns a hand. It lives on the scene object "GameManager"
// and holds every record, list, flag and tunable of the hand, and the references to the scene's
// templates, labels, images, buttons, pictures, sounds and curves that the scene gives it.
//
// A hand lasts as long as the scene: the next hand loads the scene again and everything here is
// built anew at its scene start. Only the preference store outlives it.
//
// Fields and operations are listed by subject, in the order of the game's subsystems; the
// operations of each subject live in their own source file (named in each section). The hand
// evaluation's fields and operations come from HandEvaluation, so they are the manager's own too.
//
// The table's numbers (faces, spots and spot types, the deal's split, the turn states, the sound
// clips) are named once in the numbering headers; the fields below start from those names. The
// tunables (counts, layout terms and timings) are set by the scene start alone, whatever the scene
// holds (table/StartUp.cpp); they are zero before it.

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/audio/SoundClipNumbering.h"
#include "game/evaluation/CardCounts.h"
#include "game/evaluation/HandEvaluation.h"
#include "game/opponent/ExpertThinking.h"
#include "game/resume/HandStart.h"
#include "game/scoring/HandResult.h"
#include "game/scoring/LayOff.h"
#include "game/table/CardNumbering.h"
#include "game/table/CardsDetails.h"
#include "game/table/MoveLog.h"
#include "game/table/OpponentDetails.h"
#include "game/table/SpotNumbering.h"
#include "game/table/SpotsDetails.h"
#include "game/table/TemplateObject.h"
#include "game/turn/GameStatus.h"
#include "game/turn/HandDrag.h"
#include "platform/audio/AudioSource.h"
#include "platform/curves/Curve.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/render/Picture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "platform/services/Services.h"

namespace platform {
class Image;
class SceneObject;
class TextLabel;
}  // namespace platform

namespace game {

class cardManagerScript;
class SettingMenu;

class gameManagerScript : public platform::Component, public HandEvaluation {
 public:
  explicit gameManagerScript(const platform::Services& services);

  // The preference store, the random draws, the sound mixer and the advertising service.
  platform::Services services;

  // Creation: finds the settings component. Scene start: the start-up sequence. Every frame: the
  // touch check.
  void onCreate() override;
  void onSceneStart() override;
  void onUpdate() override;

  // ======================================================================== Table and cards

  // ---- Records (table/Records.cpp) ----------------------------------------------------------
  // The 52 card records, index = card reference. Their rank, suit and points are copied into the
  // evaluation's cardValues when the cards are created.
  std::vector<CardsDetails> listOfAllShuffledCards;
  // Per-card components, index = card reference.
  std::array<game::cardManagerScript*, kNumberOfCards> cardManagerScript{};
  // The 26 spots, index = spot reference.
  std::vector<SpotsDetails> listOfAllSpots;
  // The ten opponents, index = roster index.
  std::vector<OpponentDetails> listOfAllOpponents;
  // The ten portraits, in roster order (scene).
  std::vector<const platform::Picture*> opponentSprite;

  void CreateOpponentDetailsList();

  // ---- Start-up and the deck (table/StartUp.cpp) --------------------------------------------
  int totalNumberOfCards = 0;
  // Who is offered the first face-up card; it alternates from hand to hand dealt.
  bool mainPlayerPlaysFirst = false;
  // How this hand begins (scene set-up; none: afresh): a resumed hand keeps its first player.
  const HandStart* handStart = nullptr;
  // Entry `cardRef` is that card's face number.
  std::vector<int> cardDealingOrder;
  // The last element of a pile is its top card.
  std::vector<int> listOfCardsInStockPile;
  std::vector<int> listOfCardsInTheDiscardPileRef;

  // Scene set-up: the card template (back picture, rectangle of the card's size, collider, tag
  // "cardTag", cardManagerScript), its folder, the 52 faces in face-number order and the back.
  TemplateObject cardTemplate;
  platform::SceneObject* cardFolder = nullptr;
  std::vector<const platform::Picture*> cardSprite;
  const platform::Picture* cardBackSprite = nullptr;

  void DeclareListArray();
  void UpdateMainPlayerPlaysFirstAtTheStart();
  void InstantiatateListOfAllShuffledCards();
  void CreateAShuffleArray();
  static void DefineCardDetailsAccordingToDealingOrder(int spriteNumber,
                                                       CardsDetails& cardDetailsRef,
                                                       const platform::Picture* cardSprite);
  void DeclareCardManagerScriptAndUpdateCardRefOntheScript();
  void PutCardsInAllTheLists();
  void ApplySpriteToACard(int cardRef);
  void HideCardSprite(int cardRef);

  // ---- Table layout (table/TableLayout.cpp) -------------------------------------------------
  int totalNumberOfSpots = 0;
  // Distance between neighbouring hand spots, in card widths.
  float cardInterspacePercentage = 0.0f;
  // Margin term of the table's width, in card widths.
  float bordersExpressedInMultipleOfCardSizeX = 0.0f;
  // Screen height / width, in pixels.
  float screenRatio = 0.0f;
  float cardXSize = 0.0f;
  float cardYSize = 0.0f;
  // The visible world; the camera's orthographic size is half its height.
  float screenTotalWidth = 0.0f;
  float screenTotalHeight = 0.0f;
  float cameraSize = 0.0f;
  // Spots 0..10 and 11..21: position i of a hand lies on entry i.
  std::vector<int> listOfSpotsOfTheMainPlayerRef;
  std::vector<int> listOfSpotsOfTheMainOpponentRef;
  int stockPileSpotRef = SpotNumbering::kStockPile;
  int discardPileSpotRef = SpotNumbering::kDiscardPile;
  int layOffMPSpotRef = SpotNumbering::kLayOffMP;
  int layOffMOSpotRef = SpotNumbering::kLayOffMO;
  // Normal x of each hand spot; the arrangement shifts spots from here.
  std::vector<float> startPosXMP;
  platform::SceneObject* backgroundRef = nullptr;

  // Scene set-up.
  TemplateObject spotTemplate;
  platform::SceneObject* spotFolder = nullptr;
  TemplateObject backgroundTemplate;
  // A world canvas behind the cards, one canvas unit per world unit.
  platform::SceneObject* backCanvas = nullptr;

  void UpdateCameraSize();
  void InstantiatateListOfAllSpots();
  void InstantiatateBackgroundRef();
  void SetSizeForBackgroundRef();
  void PutSpotsInAllTheLists();
  void SetPositionForAllSpots();
  void SetPositionForSpots(bool mainPlayerSpotsBeingPositionned,
                           const std::vector<int>& listOfSpotsRef);
  void SetPositionForTheDiscardPileSpot();
  void SetPositionForTheStockPileSpot();
  void SetPositionForTheLayOffSpotForMO();
  void SetPositionForTheLayOffSpotForMP();
  static int GiveSpotType(int spotRef);

  // ---- Card moves and dealing (table/CardMoves.cpp) -----------------------------------------
  // Set from the start of any card flight (or pop-up animation) to the landing of any.
  bool anAnimationIsRunning = false;
  // A queued flight holds the one-at-a-time turn.
  bool cardIsBeingMovedOneAtATime = false;
  bool cardArdBeingDealedAtTheStart = false;
  // Travel time of the main player's flights, seconds.
  float cardSpeed = 0.0f;
  const platform::Curve* moveInputCurve = nullptr;

  platform::Routine MoveInput(int cardRef, int spotRef, const platform::Curve* ac,
                              bool cardsNeedToBeMovedOneAtATime, bool cardNeedsToBeTurnedVisible,
                              bool lastCardBeingDealed, float travel_time, bool MPIsPlaying,
                              float positionShiftForLayOff);
  void MoveAllCardsAtTheStart();
  void MoveCardToDiscardPile(int cardRef, bool lastCardBeingDiscarded);
  void MoveCardToMainPlayerHand(int cardRef);
  void MoveCardToMainOpponentHand(int cardRef);
  platform::Routine MoveCardToTheCorrectMainPlayerSpot();
  platform::Routine MoveCardToTheCorrectMainOpponentSpot();
  void TurnAllOldCardsInDiscardPileUnclickable();

  // ======================================================================== Turn flow and input

  // ---- Touch input and card picking (turn/TouchInput.cpp) -----------------------------------
  // The primary pointer is held / went down in this frame / went up in this frame.
  bool fingerIsDown = false;
  bool fingerDown = false;
  bool fingerUp = false;
  // Pixels, bottom-left origin; taken while the pointer is held, goes down or goes up.
  platform::Vec2 touchPosition;
  // The ray and hit of the last touch-down.
  platform::Ray cameraRay;
  std::optional<platform::RaycastHit> hit;
  // The card of the current press, until the pointer goes up.
  game::cardManagerScript* cardTouched = nullptr;
  // The touches the decision table answered with a hint alone, kept for the turn line and the
  // touched card's shake (drawing only): how many in this hand, and the last one's card and
  // sentence.
  struct TouchHint {
    int count = 0;
    int cardRef = -1;
    const char* text = "";
  };
  TouchHint lastTouchHint;
  // A card of the hand carried by the pointer (turn/HandDrag.h; our own).
  HandDrag handDrag;

  void TouchRaycast();
  // With "Discard on release", a card of the main player's hand acts when the press ends.
  bool handCardsActOnRelease() const;
  // The touch of a press on this card, made when the press ends: the guards of a press, then the
  // card's own touch.
  void touchCardAtTheRelease(int cardRef);

  // ---- Turn sequence and main button (turn/MainButton.cpp) ----------------------------------
  // Every move of the hand, in order (the state dump's move log).
  MoveLog moveLog;
  // The game's random stream as this hand's scene began (none for a stream that is not seeded).
  std::optional<platform::RandomState> handRandomStart;
  // The opponent of this match decides by the strategy from its own observation (the expert).
  bool opponentIsExpert = false;
  // Every match of this run is an expert match, whatever the store says (--expert).
  bool expertInEveryMatch = false;
  // One of the GameStatus values.
  int gameStatus = GameStatus::kFirstCardOffer;
  // The card just taken from the discard pile, -1 for none.
  int lastCardRefDrawn = -1;
  float waitBeforeCardBeingAutomaticallyDrawnFromStockPile = 0.0f;
  platform::SceneObject* mainButtonRef = nullptr;
  bool mainButtonIsAKnockButton = false;
  // Shows how many cards are left in the stock pile.
  platform::TextLabel* stockPileCountText = nullptr;
  // Scene set-up: a UI button with a text label in a child object, and its UI parent.
  TemplateObject buttonTemplate;
  platform::SceneObject* buttonFolder = nullptr;

  void SwitchGameStatus(bool changeOfOutlinePicNeeded);
  void InstantiatateMainButtonRef();
  void SetMainButtonActive(bool buttonActivated);
  void UpdateMainButtonText(const std::string& mainButtonTextString);
  static std::string GetCorrectMainButtonText(const CardList& selectedCombi);
  void DisplayKnockButtonIfKnockIsPossible();
  void MainButtonToDo();
  void ToDoWhenMainButtonIsAPassButton();
  void UpdateMainButtonAndHelpTextAtTheStart();
  platform::Routine drawACardFromStockPileAutomatically();
  bool CheckIfEnoughCardInTheStockPileToKeepOnPlaying() const;
  void ToDoWhenItIsADraw();
  void UpdateStockPileText();
  // A move for the log at the current game time; `who` is "MP" or "MO".
  MoveEvent move(const char* who, const char* what, int card = -1, const char* pile = "") const;

  // ---- Help text, prompts and outlines (turn/HelpText.cpp) ----------------------------------
  bool setHelpTextActiveRoutineIsRunning = false;
  // How long a "PASS" label shows, seconds.
  float congratsTextAppearingTime = 0.0f;
  platform::SceneObject* helpTextObject = nullptr;
  platform::SceneObject* helpTextContainerObject = nullptr;
  std::array<platform::SceneObject*, 5> clickAreas{};
  // [0] around the main player's portrait, [1] around the opponent's.
  std::array<platform::SceneObject*, 2> outlinesForPic{};
  platform::TextLabel* passMPText = nullptr;
  platform::TextLabel* passMOText = nullptr;
  platform::SceneObject* passMPGO = nullptr;
  platform::SceneObject* passMOGO = nullptr;

  platform::Routine SetHelpTextActive(bool textActivated, int clickAreasToActivate,
                                      bool importantMessage);
  void UpdateHelpText(const std::string& helpTextString);
  void SetAllClickAreasUnactive();
  void ActivateOutlinesForPic(bool activateOutlineForMainPlayer);
  platform::Routine DisplayPassText(platform::TextLabel* textToUpdate);

  // ======================================================================== Hand evaluation

  // ---- Hand arrangement (evaluation/HandArrangement.cpp) ------------------------------------
  bool cardsAreSortedByRank = true;
  int numberOfSpotsTomoveToTheLeftForMP = 0;
  int numberOfSpotsTomoveToTheLeftForMO = 0;
  platform::TextLabel* deadwoodScoreText = nullptr;
  platform::TextLabel* deadwoodMOScoreText = nullptr;
  platform::SceneObject* sortButtonObject = nullptr;
  // The main player's own order (our own): the hand's cards as shown, left to right, once the
  // player has moved one by drag or by keys. The hand list keeps its sorted order whatever this
  // holds, so the melds, the deadwood, the knock's discard and the lay off never depend on it.
  // A card joining the hand stands at the right end; the next press of the sort button drops it.
  CardList handOrder;
  bool arrangedByHand = false;

  void ButtonSortToDo(bool buttonActionnedAutomatically);
  // The main player's cards as shown, left to right: the hand list, or the player's own order.
  const CardList& cardsAsShown() const {
    return arrangedByHand ? handOrder : listOfCardsInTheMainPlayerHandRef;
  }
  // Brings `handOrder` up to the hand: the hand list itself, or the player's order without the
  // cards gone and with the new ones at the right end.
  void updateHandOrder();
  // Moves a card of the hand to `place` of the shown order (clamped to the hand); true when the
  // order changed, which makes it the player's own. The cards fly to their places at the next
  // MoveCardToTheCorrectMainPlayerSpot.
  bool moveCardInHandOrder(int cardRef, int place);
  // Told of every change moveCardInHandOrder makes: the card and its new place (the journal).
  std::function<void(int cardRef, int place)> handArranged;
  void SortCardsAccordingToSuit();
  void PutCardsFromSelectedCombiAtTheStart(CardList& selectedCombi,
                                           CardList& listOfCardsRefYouLookInto,
                                           const std::vector<int>& listOfSpots, bool thisIsForMP);
  void MoveSpotsUpForSelectedCombi(const std::vector<int>& listOfSpotsToMove, bool thisIsForMP);
  void SortMOCards();
  void DisplayDeadwoodPoints();
  void DisplayDeadwoodMOPoints();

  // ======================================================================== Computer opponent

  // ---- Opponent turn and decisions (opponent/Opponent.cpp) ----------------------------------
  // The card the opponent chose to discard.
  int refCardTheMainOpponentIsDiscarding = -1;
  // Counter of the opponent's discards in this hand.
  int currentRound = 1;
  // The opponent's thinking wait, seconds.
  float opponentSpeed = 0.0f;

  platform::Routine ToDoMainOpponentGeneral(bool mainOpponnentHasToDrawACardFromTheStockPile,
                                            bool mainOpponnentHasToDrawACardFromTheDiscardPile,
                                            float extraTimeWait);
  bool CheckIfMainOpponentIsDrawingACardFromTheStockPile();
  bool CheckIfMainOpponentPassesForTheFirstCard();
  bool CheckIfMainOpponnentIsKnocking() const;
  void CheckWhichCardTheMainOpponentIsDiscarding();
  void DiscardHighestCard(const CardList& listOfCards);
  void DiscardARandomCard(const CardList& listOfCards);
  void ToDoWhenMainOpponentIsDrawingACardFromTheStockPile();
  void ToDoWhenMainOpponentIsDrawingACardFromTheDiscardPile();
  void ToDoWhenMainOpponentIsDiscardingACard(int cardRefTheMainOpponentIsDiscarding);
  int GetCardRefAtTheTopOfStockPile() const;
  int GetCardRefAtTheTopOfDiscardPile() const;
  void DiscardHighestCardNotSelectedIncombi(const CardList& selectedCombiList,
                                            const CardList& handYouLookInto);
  // The level of the opponent in play: every n-th discard of a hand is random.
  int opponentLevel() const;
  // A decision of the opponent for the log, with what it decided from: its hand as it is now and
  // the two pile tops.
  MoveEvent opponentDecision(const char* what) const;

  // ---- The expert opponent (opponent/Expert.cpp) --------------------------------------------
  // "Expert" beside the opponent's name on the table, shown in an expert match.
  platform::SceneObject* expertMark = nullptr;
  // The samples of the expert's offer and pile choice, thought over ahead of their moment.
  strategy::Settings expertSettings;
  // Its knock or discard comes in the frame of its draw, which cannot be foreseen: half the
  // samples, so that no frame of the browser's is held long.
  strategy::Settings expertSettingsAfterTheDraw{.samples = strategy::Settings{}.samples / 2};
  const strategy::Settings& expertSettingsFor(strategy::Phase phase) const {
    return phase == strategy::Phase::Discard ? expertSettingsAfterTheDraw : expertSettings;
  }
  // The decision the expert thinks over ahead of its moment.
  ExpertThinking expertThinking;
  bool expertThinkingRoutineIsRunning = false;
  // Told of every decision of the expert: what it saw, its seed and what it decided (the tests).
  std::function<void(const strategy::Observation&, std::uint64_t, const strategy::Decision&)>
      expertDecided;

  // Scene start: whether this match is the expert's (its stored flag) and its mark; in an expert
  // match, the offer's decision is begun while the cards are dealt.
  void UpdateExpertOpponentAccordingToPreferences();
  // Begins thinking over the decision the opponent will make after `movesAhead` more moves, as it
  // would see it: what it sees now, with the main player's pass of the offer when `afterAPass`.
  void BeginExpertThinking(int movesAhead, bool afterAPass);
  platform::Routine ExpertThinksAhead();
  // The expert's decision now, from its own observation.
  strategy::Decision ExpertDecision();
  // The expert's pile choice, or at the offer its pass: the same answer as the described choice.
  bool CheckIfExpertIsDrawingACardFromTheStockPile();
  // The expert's knock or discard after its draw: true for a knock; otherwise the discard is
  // left in refCardTheMainOpponentIsDiscarding.
  bool CheckIfExpertIsKnocking();

  // ======================================================================== Hand end and scoring

  // ---- Knock and lay off (scoring/Knock.cpp)
  bool mainPlayerHasKnocked = false;
  bool handIsFinished = false;
  std::vector<float> listOfShiftToLayOffForAddedCards;
  std::vector<int> listOfAddedCardsFromOnePLayerToTheOther;
  // Holds deadwoodMOScoreText; hidden until the hand ends.
  platform::SceneObject* deadwoodMOContainer = nullptr;

  // Every card the loser laid off, on a sequence or a group, in the order laid off.
  std::vector<int> laidOffCards;

  void ToDoWhenMainButtonIsAKnockButton();
  void ToDoWhenMainOpponentIsKnocking();
  platform::Routine ToDoLayOff(LayOffType layOffType);
  void UpdateListOfFinalSelectedCombiToLayOff();
  void CheckedIfAFinalSelectedCombiCanBeCompleted(
      FinalSelectedCombiList& finalSelectedCombiOfSupposedWinner,
      const CardList& handOfSupposedLoser, const CardList& selectedCombiListOfSupposedLoser);
  bool CheckIfFinalSelectedCombiIsARun(const FinalSelectedCombiList& finalSelectedCombi,
                                       int finalSelectedCombiChecked) const;
  void MoveAllCardsToTheMiddleFortheFinalSelectedCombiList(
      const FinalSelectedCombiList& finalSelectedCombi, int spotToMoveTheCardTo);
  void MoveCardAdded(int spotToMoveTheCardTo);
  int GetNumberOfCardsInAllFinalSelectCombiList() const;
  void ShowAllCards();
  void ActivateDeadwoodMO();

  // ---- Score and congratulation animations (scoring/Announcements.cpp)
  // The end-of-hand words on the main player's and the opponent's side.
  platform::TextLabel* congratsMPText = nullptr;
  platform::TextLabel* congratsMOText = nullptr;

  // Writes the word on one side after rankToAppear steps of congratsTextAppearingTime (step 0: in
  // the next frame); hides both "PASS" notes at once.
  platform::Routine DisplayCongratulationText(std::string congratsSpecificText, int rankToAppear,
                                              bool MPText);
  // The word's wait and write, started by DisplayCongratulationText and kept among the words due.
  platform::Routine WriteCongratulationText(std::string congratsSpecificText, int rankToAppear,
                                            bool MPText);
  // Stops every word still due (closing the hand-score menu).
  void CancelCongratulationTextsStillDue();
  std::vector<platform::RoutineHandle> congratulationWordsDue;
  // Runs the label up from 0 to the score in about a second, never showing more than the score.
  platform::Routine DisplayScoreNicely(int scoreToDisplay, platform::TextLabel* textToUpdate);

  // ---- Hand result and match score (scoring/MatchScore.cpp) ---------------------------------
  HandResult handResult = HandResult::NotDecided;
  BonusType bonusType = BonusType::None;
  float handScoreMenuOpenningSpeed = 0.0f;
  platform::TextLabel* mainPlayerScoreOnMainScreen = nullptr;
  platform::TextLabel* mainOpponentScoreOnMainScreen = nullptr;
  // Scene set-up: the two pop-ups, inactive until opened.
  platform::SceneObject* handScoreMenu = nullptr;
  platform::SceneObject* winningMenu = nullptr;
  // Shown with the reopen button while the hand is over and its menu closed.
  platform::SceneObject* backgroundHandScoreMenu = nullptr;
  platform::SceneObject* ReopenHandScoreMenuButton = nullptr;
  // Captions [0] headline, [1] the opponent's name, [2] the bonus, [3] the winner line, and the
  // numbers beside them: [0] and [1] the two deadwood counts, [2] the bonus, [3] the hand score.
  std::array<platform::TextLabel*, 4> handScoreText{};
  std::array<platform::TextLabel*, 4> handScorePoints{};
  // [0] the headline, [1] the opponent's name; [0] the opponent's total, [1] the main player's.
  std::array<platform::TextLabel*, 2> winningMenuText{};
  std::array<platform::TextLabel*, 2> winningMenuScore{};
  // Behind the two totals, coloured for the match's winner and loser.
  platform::Image* totalScoreContainerImgMP = nullptr;
  platform::Image* totalScoreContainerImgMO = nullptr;

  // Under the winner line: both match totals once this hand's points are added (our own line).
  platform::TextLabel* handScoreMatchText = nullptr;

  // The hand review's panel, opened from the hand-score menu (game/coach/HandReview.h).
  platform::SceneObject* handReviewMenu = nullptr;

  // Set by the continue press that stored this hand's points; later presses add nothing.
  bool handScoreIsStored = false;

  void UpdateHandResultAndBonusType(bool MPknocked);
  int calculateTotalHandScoreInt() const;
  platform::Routine OpenHandScoreMenuAfterXSeconds(bool itIsADraw);
  void OpenHandScoreMenu();
  // The sting of the hand's end (a won or lost hand, a gin), unless the hand ends the match.
  void PlayHandEndSting();
  void UpdateHandScoreText();
  void UpdateMatchTotalsText();
  void HandScoreMenuClose();
  void ReopenHandScoreMenu();
  void ButtonNewGameInHandScoreMenu();
  void UpdateScoreMPMOPreferences();
  bool CheckIfOnePlayerHaveReached100Points() const;
  void SetAllScoreToZero();
  void UpdateScoreOnMainScreenForMOAndMP();
  void OpenWinningMenu();
  void BuildWinningMenu();
  static void ChangeColorToYellow(platform::Image* totalScoreContainerImg);
  static void ChangeColorToGrey(platform::Image* totalScoreContainerImg);

  // ---- Statistics (scoring/Statistics.cpp) ---------------------------------------------------
  // The hand's line in the player's statistics, and the match's when the hand ends it.
  void UpdateStatisticsPreferences();

  // ======================================================================== Menus, settings, audio

  // ---- Pop-up menus (ui/PopUps.cpp)
  bool gameIsPaused = false;
  // Full-screen dimming image behind every pop-up, inactive until one opens.
  platform::SceneObject* menuBackground = nullptr;
  SettingMenu* settingMenuScript = nullptr;
  const platform::Curve* moveWithBounce = nullptr;
  // The pop-up panels, inactive until opened (scene).
  platform::SceneObject* settingMenu = nullptr;
  platform::SceneObject* statisticsMenu = nullptr;
  platform::SceneObject* newGameMenu = nullptr;
  platform::SceneObject* storeMenu = nullptr;
  platform::SceneObject* rulesMenu = nullptr;
  // The two store links (settings): the maker's page and this game's own page.
  std::string developerPageUrl;
  std::string appPageUrl;

  // Each asks for a slide and returns at once; the slide waits its turn in the pop-up queue and
  // holds anAnimationIsRunning for the 0.7 s of its animation. The show pauses at once when asked;
  // the hide unpauses when done (unless a pausing show waits behind it), and fades the background
  // unless kept.
  platform::Routine ShowPopUp(platform::SceneObject* popUpToDisplay, bool gameMustBePaused);
  platform::Routine HidePopUp(platform::SceneObject* popUpToHide, bool gameMustBeUnPaused,
                              bool backgroundMustBeKept);
  // The pop-up queue: the slides asked for and not started yet, in the order asked for. The head
  // starts when anAnimationIsRunning is clear: at once when asked for, else when the queue's
  // routine finds the flag clear, testing it once a frame while anything waits. The queue lives
  // and dies with the scene, like every routine of the manager.
  struct PopUpSlideWaiting {
    platform::Routine slide;
    bool pausesTheGame = false;
  };
  std::deque<PopUpSlideWaiting> popUpSlidesWaiting;
  platform::RoutineHandle popUpQueueRoutine;
  void QueuePopUpSlide(platform::Routine slide, bool pausesTheGame);
  void StartThePopUpSlideWhoseTurnItIs();
  platform::Routine StartPopUpSlidesInTheirTurn();
  platform::Routine SlidePopUpIn(platform::SceneObject* popUpToDisplay);
  platform::Routine SlidePopUpOut(platform::SceneObject* popUpToHide, bool gameMustBeUnPaused,
                                  bool backgroundMustBeKept);
  // The end of a hand: the piles' cards, the main button and the stock count go; the hands stay.
  void DesactivateAllSceneObjects();

  // The winning menu's NEW MATCH button (ui/NewMatch.cpp): both totals to 0 and the next hand,
  // against the same opponent; the menu's opening has shown the match's advert already.
  void ButtonNewMatchInWinningMenu();

  // The menu buttons (ui/Navigation.cpp). Every opening pauses; every closing unpauses but the
  // rules', which is opened from the settings panel and leaves it open over the kept background.
  void ButtonSettingToDo();
  void SettingMenuClose();
  void ButtonStatisticsToDo();
  void StatisticsMenuClose();
  void ButtonNewGameToDo();
  void NewGameMenuClose();
  void ButtonStoreToDo();
  void StoreMenuClose();
  void ButtonRulesToDo();
  void RulesMenuClose();
  // The rules' slide out, deciding when its turn comes whether the settings panel stays under
  // them.
  platform::Routine HideRulesMenuInItsTurn();
  // Both totals to 0, the selected opponent stored, an advert asked for (never waited for), and
  // the next hand.
  void ButtonNewGameInNewGameMenu();
  // The two store links, in the system's browser.
  void MoreGames();
  void RateGames();

  // ---- Opponent choice (ui/OpponentChoice.cpp) ----------------------------------------------
  int opponentChosen = 5;
  int opponentChosenIfNewGameInNewGameMenuCicked = 5;
  platform::TextLabel* opponentNameTextMainScreen = nullptr;
  platform::Image* opponentImageMainScreen = nullptr;
  // The new-game menu's selection: its name, its level and its stars (scene), and its portrait
  // (our own).
  platform::Image* opponentImageNewGameMenu = nullptr;
  platform::TextLabel* opponentNameText = nullptr;
  platform::TextLabel* opponentLevelText = nullptr;
  std::array<platform::SceneObject*, 3> starNewGameMenu{};

  void UpdateUIAndOpponentChosenAccordingToPreferences();
  void GetOpponentChosenFromPreferences();
  void UpdateNameOfOpponentAndStarsInUITopCornerAndMenuNewGame();
  // Also shows the selected opponent's stars and portrait.
  void UpdateNameAndLevelOfOpponentInMenu();
  // GoUp: the previous opponent; otherwise the next. Both wrap round the roster.
  void ButtonChooseOpponentInNewGameMenu(bool GoUp);
  void UpdateOpponentChosenIfOpponentButtonInNewGameMenuClickDown();
  void UpdateOpponentChosenIfOpponentButtonInNewGameMenuClickUp();
  void UpdatePreferencesWithOpponentChosenWhenPlayerClickedOnOpponentButtonInNewGameMenu();
  // Shows the first n of the three stars.
  void DisplayStarsInNewGameMenu(int numberOfStarsToDisplay);

  // ---- Sound (audio/Sound.cpp) --------------------------------------------------------------
  // The manager's own audio source, taken at scene start.
  platform::AudioSource* audioForSound = nullptr;
  // The effects, in SoundClipNumbering's order.
  std::vector<platform::AudioClipRef> soundClips;

  void PlaySound(const platform::AudioClipRef& sound, float soundVolume);
};

}  // namespace game
