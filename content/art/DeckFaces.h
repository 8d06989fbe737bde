#pragma once
// The card faces the table shows follow the player's deck options (four colours, large indices).
// The default faces are the art set's; faces printed in another style are drawn when the player
// chooses it and kept while a scene shows them, and the style applied last stays drawn for the
// next scene.

#include "content/art/ArtSet.h"
#include "content/art/CardFaces.h"
#include "game/ui/PlayerOptions.h"

namespace game {
class gameManagerScript;
}

namespace content {

DeckStyle deckStyleOf(const game::PlayerOptions& options);

// Points the manager's 52 faces, every card record's face and the picture of every card shown
// face up at the faces printed for `options`. Only pictures change: no card moves, and its depth
// and collider stay as they are. Called at scene start and whenever the player changes an option;
// a change of style draws the faces that differ from the default ones (a few tens of ms), the
// same style again costs nothing.
void applyDeckOptions(game::gameManagerScript& manager, const ArtSet& art,
                      const game::PlayerOptions& options);

}  // namespace content
