#pragma once
// The name the game scene is registered and loaded by: every hand and every match loads it again.

namespace game {

inline constexpr const char* kGameSceneName = "_game";

}  // namespace game
