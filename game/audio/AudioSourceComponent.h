#pragma once
// An audio source carried by a scene object, as the game manager carries the one it plays its
// sound effects on. The source belongs to the mixer it is made with and goes with the object.

#include <string>
#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace game {

class AudioSourceComponent : public platform::Component {
 public:
  AudioSourceComponent(platform::AudioMixer& mixer, std::string name)
      : source(mixer, std::move(name)) {}

  platform::AudioSource source;
};

}  // namespace game
