#pragma once
// A UI button: its element's rectangle takes presses; a click (press and release inside, see
// UiInput.h) on an interactable button calls every listener of onClick, in the order added.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

class ClickEvent {
 public:
  void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  // Calls every listener (on a copy of the list, so a listener may add or remove listeners).
  void invoke() const {
    const std::vector<std::function<void()>> copy = listeners_;
    for (const auto& listener : copy) {
      listener();
    }
  }

 private:
  std::vector<std::function<void()>> listeners_;
};

class Button : public Component {
 public:
  bool interactable = true;
  ClickEvent onClick;
};

}  // namespace platform
