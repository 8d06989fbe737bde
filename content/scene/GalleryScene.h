#pragma once
// The gallery: every picture the game draws, laid out on one screen to look at
// the art (`gin-rummy --gallery`). The 52 faces in four rows (clubs, diamonds,
// spades, hearts; ace to king), then the back, the ten portraits and the rest.

#include "platform/scene/Engine.h"

namespace content {

struct Assets;

inline constexpr const char* kGallerySceneName = "_gallery";

void registerGalleryScene(platform::Engine& engine, const Assets& assets);

}  // namespace content
