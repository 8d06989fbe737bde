/*
 * Fills a picture set by running a list of small jobs, each of which writes its own members of the
 * set. One path runs every job at once; the other draws the bulk now and queues the faces and
 * portraits, to be drawn one by one in order or on demand. The card back and the faces share one
 * blank card in either path. Queued jobs keep pointers to elements of the set's vectors, so those
 * vectors must not be resized while the queue holds anything.
 */
#include "content/art/ArtSet.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "content/art/CardBack.h"
#include "content/art/CardFaces.h"
#include "content/art/Jobs.h"
#include "content/art/Portraits.h"
#include "content/art/UiPictures.h"

namespace content {

namespace {

// The blank the faces and the back are printed on, drawn by whichever job needs it first and
// freed with the build, so the run does not keep a float card.
class SharedBlank {
 public:
  const Canvas& get() {
    // Several jobs may ask at the same moment: one draws while the others wait here, and from then
    // on they all read the same const canvas.
    std::call_once(once, [this] { blank.emplace(drawBlankCard()); });
    return *blank;
  }

 private:
  std::once_flag once;
  std::optional<Canvas> blank;
};

}  // namespace

// The pointers lead to members of this set, so they hold only while the set lives and stays where
// it is.
std::vector<const platform::Picture*> ArtSet::others() const {
  std::vector<const platform::Picture*> pictures = {&switchOn,
                                                    &switchOff,
                                                    &panel,
                                                    &button,
                                                    &felt,
                                                    &portraitRing,
                                                    &star,
                                                    &starPlace,
                                                    &cardGlow,
                                                    &turnPhone,
                                                    &noticeStrip,
                                                    &touchGlows.turnRing,
                                                    &depth.cardShadow,
                                                    &depth.cardEdge};
  for (const platform::Picture& figure : rulesFigures) pictures.push_back(&figure);
  return pictures;
}

namespace {

// Every picture but the faces and the portraits, whose jobs are counted apart.
std::vector<std::function<void()>> jobsOfTheRest(ArtSet& art, SharedBlank& blank) {
  // The felt is the largest single picture, so it starts first.
  return {
      [&art] { art.felt = buildFelt(kFeltWidth, kFeltHeight); },
      [&art, &blank] { art.cardBack = buildCardBack(blank.get()); },
      [&art] {
        art.switchOn = buildSwitch(true);
        art.switchOff = buildSwitch(false);
        art.star = buildStar();
        art.starPlace = buildStarPlace();
      },
      [&art] {
        art.panel = buildPanel(kPanelWidth, kPanelHeight);
        art.button = buildButton(kButtonWidth, kButtonHeight);
      },
      [&art] {
        art.portraitRing = buildPortraitRing();
        art.playerBadge = buildPlayerBadge();
      },
      [&art] {
        art.cardGlow = buildCardGlow();
        art.turnPhone = buildTurnPhoneIcon();
        art.noticeStrip = buildPanel(kNoticeWidth, kNoticeHeight);
        // Set after the assignment above, which replaces the whole picture, name included.
        art.noticeStrip.name = "noticeStrip";
      },
      [&art] { art.rulesFigures = buildRulesFigures(); },
      [&art] { art.touchGlows = buildTouchGlows(); },
      [&art] { art.depth = buildDepthPictures(); },
  };
}

}  // namespace

// Wraps the blank so that the header needs only a forward declaration, as SharedBlank is local to
// this source.
struct ArtInWaiting::Blank {
  SharedBlank shared;
};

ArtInWaiting::ArtInWaiting() : blank(std::make_unique<Blank>()) {}

// Defined here because unique_ptr needs the complete Blank to delete it.
ArtInWaiting::~ArtInWaiting() = default;

bool ArtInWaiting::drawNext() {
  if (waiting.empty()) {
    return false;
  }
  // Moved to a local first, as erasing the entry would destroy the job before it runs.
  const Waiting next = std::move(waiting.front());
  waiting.erase(waiting.begin());
  next.draw();
  // Queued face jobs refer to the blank, so it may go only once none is left.
  if (waiting.empty()) {
    blank.reset();
  }
  return true;
}

// Finds the job by the picture's address. A picture that is already drawn, or was never queued,
// matches nothing and the call does nothing; the other jobs keep their order.
void ArtInWaiting::ensure(const platform::Picture* picture) {
  const auto found = std::find_if(waiting.begin(), waiting.end(),
                                  [picture](const Waiting& w) { return w.picture == picture; });
  if (found == waiting.end()) {
    return;
  }
  const Waiting chosen = std::move(*found);
  waiting.erase(found);
  chosen.draw();
  if (waiting.empty()) {
    blank.reset();
  }
}

void buildArtFirst(ArtSet& art, ArtInWaiting& later) {
  art.cardFaces.clear();
  art.portraits.clear();
  // Both vectors get all their elements before any address is taken below: a later emplace_back
  // could reallocate and leave the queued pointers dangling.
  for (int face = 0; face < game::kNumberOfCards; ++face) {
    art.cardFaces.emplace_back("face" + std::to_string(face), kCardPictureWidth,
                               kCardPictureHeight);
  }
  for (int i = 0; i < kPortraitCount; ++i) {
    art.portraits.emplace_back("portrait" + std::to_string(i), kPortraitSize, kPortraitSize);
  }
  // Borrowed from `later` instead of made here, because the queued jobs use it after this function
  // returns. It exists from construction until the queue runs empty, so `later` must not have been
  // drained before.
  SharedBlank& blank = later.blank->shared;
  runJobs(jobsOfTheRest(art, blank));
  later.waiting.clear();
  for (int face = 0; face < game::kNumberOfCards; ++face) {
    platform::Picture* picture = &art.cardFaces[static_cast<std::size_t>(face)];
    later.waiting.push_back(
        {picture, [picture, &blank, face] { *picture = buildCardFace(face, blank.get()); }});
  }
  for (int i = 0; i < kPortraitCount; ++i) {
    platform::Picture* picture = &art.portraits[static_cast<std::size_t>(i)];
    later.waiting.push_back({picture, [picture, i] { *picture = buildPortrait(i); }});
  }
}

ArtSet buildArt() {
  ArtSet art;
  // Sized up front so that each job assigns to its own element and none changes a vector the
  // others are writing to.
  art.cardFaces.resize(game::kNumberOfCards);
  art.portraits.resize(kPortraitCount);
  SharedBlank blank;
  std::vector<std::function<void()>> jobs = jobsOfTheRest(art, blank);
  for (int i = 0; i < kPortraitCount; ++i) {
    jobs.push_back([&art, i] { art.portraits[static_cast<std::size_t>(i)] = buildPortrait(i); });
  }
  for (int face = 0; face < game::kNumberOfCards; ++face) {
    jobs.push_back([&art, &blank, face] {
      art.cardFaces[static_cast<std::size_t>(face)] = buildCardFace(face, blank.get());
    });
  }
  // The jobs hold references to the locals `art` and `blank`, so all of them must be done when
  // this returns.
  runJobs(jobs);
  return art;
}

}  // namespace content
