#include "content/art/ArtSet.h"

#include <functional>

#include "content/art/CardBack.h"
#include "content/art/CardFaces.h"
#include "content/art/Jobs.h"
#include "content/art/Portraits.h"
#include "content/art/UiPictures.h"

namespace content {

std::vector<const platform::Picture*> ArtSet::others() const {
  return {&switchOn, &switchOff, &panel, &button, &felt, &portraitRing, &star, &cardGlow};
}

ArtSet buildArt() {
  ArtSet art;
  art.cardFaces.resize(cardFaceCount);
  art.portraits.resize(portraitCount);
  // The felt is the largest single picture, so it starts first.
  std::vector<std::function<void()>> jobs = {
      [&art] { art.felt = buildFelt(feltWidth, feltHeight); },
      [&art] { art.cardBack = buildCardBack(); },
      [&art] {
        art.switchOn = buildSwitch(true);
        art.switchOff = buildSwitch(false);
        art.star = buildStar();
      },
      [&art] {
        art.panel = buildPanel(panelWidth, panelHeight);
        art.button = buildButton(buttonWidth, buttonHeight);
      },
      [&art] {
        art.portraitRing = buildPortraitRing();
        art.playerBadge = buildPlayerBadge();
      },
      [&art] { art.cardGlow = buildCardGlow(); },
  };
  for (int i = 0; i < portraitCount; ++i) {
    jobs.push_back([&art, i] { art.portraits[static_cast<std::size_t>(i)] = buildPortrait(i); });
  }
  for (int face = 0; face < cardFaceCount; ++face) {
    jobs.push_back(
        [&art, face] { art.cardFaces[static_cast<std::size_t>(face)] = buildCardFace(face); });
  }
  runJobs(jobs);
  return art;
}

}  // namespace content
