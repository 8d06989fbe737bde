#pragma once
// The game scene "_game", as an editor would set it up: the camera, the object "GameManager" with
// the game manager, its audio source and its advert component, the templates of the cards, spots,
// background and main button with their folders, the background canvas, "MainCanvas" with the
// settings component and the table's labels (the stock count, the help text, the "PASS" labels),
// portraits, turn outlines and buttons, and the five click areas (ClickAreas.h), each bound to the
// manager's field that names it. Every hand and every match loads this scene again.
//
// The table's screen canvas is laid out for 1024 x 576 canvas units and matches the screen's
// width. The world is always 12.8 card widths across, so one world unit is 80 canvas units on any
// screen: UI anchored to the centre or to an edge keeps its place beside the piles and the hands,
// which lie at fixed distances from the centre and the edges in world units. The piles' outer
// edges lie 120 units from the centre line, so the main button at (200, 0) or (-200, 0) and 130
// units wide stands clear of them; the hands leave a free column of 112 units on the left (with
// their melds shifted) and 152 units on the right, where the portraits, totals and deadwood go.

#include "content/settings/Settings.h"
#include "game/GameSceneName.h"
#include "game/resume/HandStart.h"
#include "platform/scene/Engine.h"
#include "platform/services/Services.h"

namespace content {

struct Assets;

// The scene keeps pointers into `assets`, which must outlive the engine. `services` must give a
// preference store, a random source and a mixer; the advertising service may be missing. The
// settings give the advert unit. `handStart`, when given, says at every load how the hand begins
// (a resumed hand keeps its first player) and must outlive the engine. `expertOpponent`: every
// hand's opponent is the expert (the table's `opponentIsExpert`).
void registerGameScene(platform::Engine& engine, const Assets& assets,
                       const platform::Services& services, Settings settings = {},
                       const game::HandStart* handStart = nullptr, bool expertOpponent = false);

}  // namespace content
