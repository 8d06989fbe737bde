#pragma once
// The scene object "MusicManager": the music player with the game's songs and its own audio
// source, "musicAudio". Built before the settings canvas, so the settings component finds it when
// it is created.

#include "platform/scene/Engine.h"
#include "platform/services/Services.h"

namespace content {

struct Assets;

platform::SceneObject& buildMusicPlayer(platform::Engine& engine, const Assets& assets,
                                        const platform::Services& services);

}  // namespace content
