#pragma once
// The ten opponents' portraits, in roster order: Rose, Abbie, Tommy, Eden,
// Tiffany, Jacob, Alfie, Jimmy, Seth, Shawn.

#include <vector>

#include "platform/render/Picture.h"

namespace content {

inline constexpr int kPortraitCount = 10;
inline constexpr int kPortraitSize = 256;

// Square pictures, a face on a round coloured ground (transparent outside the
// circle), named "portrait0".."portrait9".
platform::Picture buildPortrait(int index);
// The main player's badge: the portraits' round ground and rim in a warm cream, with a gold line
// inside the rim and no face, for a name to be written over it. "playerBadge".
platform::Picture buildPlayerBadge();
std::vector<platform::Picture> buildPortraits();

}  // namespace content
