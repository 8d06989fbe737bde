#pragma once
// Pictures of the table and the menus: felt, panels, buttons, the sound and
// music switches, the turn outline around a portrait, stars and a card halo.

#include "platform/render/Picture.h"

namespace content {

// 160x80 pill switches, "switchOn" (green, knob right) and "switchOff" (grey, knob left).
platform::Picture buildSwitch(bool on);
// A cream panel with rounded corners and a gold-brown border; the centre is plain,
// so it can be made at the size a menu uses or stretched a little. "panel".
platform::Picture buildPanel(int width, int height);
// A rounded gold button with a gradient; "button".
platform::Picture buildButton(int width, int height);
// Green felt with a fine grain and a darker rim; stretched over the whole table
// view. "felt".
platform::Picture buildFelt(int width, int height);
// The mean colour of a picture's outermost pixels, opaque: the felt's rim, which the bars round a
// letterboxed table take so that they read as more of the table.
platform::Color edgeColor(const platform::Picture& picture);
// A glowing ring drawn over a portrait (same centre, `kPortraitRingScale` times the
// portrait's size) while it is that player's turn. White-gold, tintable. "portraitRing".
inline constexpr float kPortraitRingScale = 1.125f;
platform::Picture buildPortraitRing();
// A gold five-pointed star for the opponents' ratings, 64x64. "star".
platform::Picture buildStar();
// The star's empty place: the same shape in a faint brown outline, which a star drawn over it at
// the same size covers whole. "starPlace".
platform::Picture buildStarPlace();
// A phone held upright with a gold arrow turning it on its side, for the notice that asks a player
// to turn the phone, 96x96. "turnPhone".
platform::Picture buildTurnPhoneIcon();
// A soft white halo around a card: a card-sized hole with `kCardGlowMargin` pixels of
// glow on each side of a 240x336 card. "cardGlow".
inline constexpr int kCardGlowMargin = 16;
platform::Picture buildCardGlow();

}  // namespace content
