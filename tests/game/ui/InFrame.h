#pragma once
// Starts a routine from inside the next frame's routine step, on the given component, as a button
// press or another routine of the game would: the tweens' end-of-frame steps count the frame they
// start in.

#include <utility>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace game::test {

inline platform::Routine startInNextFrame(platform::Component& host, platform::Routine routine) {
  co_await platform::WaitForNextFrame{};
  host.StartCoroutine(std::move(routine));
}

inline void inNextFrame(platform::Component& host, platform::Routine routine) {
  host.StartCoroutine(startInNextFrame(host, std::move(routine)));
}

}  // namespace game::test
