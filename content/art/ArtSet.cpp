#include "content/art/ArtSet.h"

#include <thread>

#include "content/art/CardBack.h"
#include "content/art/CardFaces.h"
#include "content/art/Portraits.h"
#include "content/art/UiPictures.h"

namespace content {

std::vector<const platform::Picture*> ArtSet::others() const {
  return {&switchOn, &switchOff, &panel, &button, &felt, &portraitRing, &star, &cardGlow};
}

ArtSet buildArt() {
  ArtSet art;
  // The felt and the portraits are drawn beside the faces, which share out
  // threads of their own.
  std::thread side([&art] {
    art.felt = buildFelt(feltWidth, feltHeight);
    art.portraits = buildPortraits();
  });
  art.cardFaces = buildCardFaces();
  art.cardBack = buildCardBack();
  art.switchOn = buildSwitch(true);
  art.switchOff = buildSwitch(false);
  art.panel = buildPanel(panelWidth, panelHeight);
  art.button = buildButton(buttonWidth, buttonHeight);
  art.portraitRing = buildPortraitRing();
  art.star = buildStar();
  art.cardGlow = buildCardGlow();
  side.join();
  return art;
}

}  // namespace content
