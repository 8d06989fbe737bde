#pragma once
// What the main player sees, written with card codes, for the autoplay policies' tests.

#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "game/table/CardCodes.h"

namespace app::test {

inline int face(const char* code) { return *game::parseCardCode(code); }

inline std::vector<int> faces(const std::string& codes) {
  std::vector<int> out;
  for (const std::string& code : game::splitCardCodes(codes)) out.push_back(face(code.c_str()));
  return out;
}

// The main player's turn with `hand`, `top` on the discard pile and the main button showing
// `button` (none when null), against ten cards.
inline TableView ownTurn(const std::string& hand, const char* top, const char* button = nullptr) {
  TableView view;
  view.hand = faces(hand);
  view.discardTop = face(top);
  view.mainButtonShown = button != nullptr;
  view.mainButtonText = button != nullptr ? button : "";
  view.ownTurnShown = true;
  view.opponentCards = 10;
  return view;
}

}  // namespace app::test
