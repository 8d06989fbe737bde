#include "content/art/ArtSet.h"

#include <functional>
#include <mutex>
#include <optional>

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
    std::call_once(once, [this] { blank.emplace(drawBlankCard()); });
    return *blank;
  }

 private:
  std::once_flag once;
  std::optional<Canvas> blank;
};

}  // namespace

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

ArtSet buildArt() {
  ArtSet art;
  art.cardFaces.resize(game::kNumberOfCards);
  art.portraits.resize(kPortraitCount);
  SharedBlank blank;
  // The felt is the largest single picture, so it starts first.
  std::vector<std::function<void()>> jobs = {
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
        art.noticeStrip.name = "noticeStrip";
      },
      [&art] { art.rulesFigures = buildRulesFigures(); },
      [&art] { art.touchGlows = buildTouchGlows(); },
      [&art] { art.depth = buildDepthPictures(); },
  };
  for (int i = 0; i < kPortraitCount; ++i) {
    jobs.push_back([&art, i] { art.portraits[static_cast<std::size_t>(i)] = buildPortrait(i); });
  }
  for (int face = 0; face < game::kNumberOfCards; ++face) {
    jobs.push_back([&art, &blank, face] {
      art.cardFaces[static_cast<std::size_t>(face)] = buildCardFace(face, blank.get());
    });
  }
  runJobs(jobs);
  return art;
}

}  // namespace content
