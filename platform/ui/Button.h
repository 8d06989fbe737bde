#pragma once
// A UI button: its element's rectangle takes presses; a click (press and release inside, see
// UiInput.h) on an interactable button calls every listener of onClick, in the order added.
//
// An interactable button shows its state on the Image of its own object: while a mouse is over it
// (hovered) and while a press that began on it is held with the pointer over it (pressed), the
// image's colour is multiplied by the state's tint and the state's picture, when set, replaces
// the image's own. A finger hovers nothing, so on touch screens only the pressed look shows.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/render/Picture.h"
#include "platform/scene/Component.h"

namespace platform {

class ClickEvent {
 public:
  void addListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
  void removeAllListeners() { listeners.clear(); }
  std::size_t listenerCount() const { return listeners.size(); }
  // Calls every listener (on a copy of the list, so a listener may add or remove listeners).
  void invoke() const {
    const std::vector<std::function<void()>> copy = listeners;
    for (const auto& listener : copy) {
      listener();
    }
  }

 private:
  std::vector<std::function<void()>> listeners;
};

enum class ButtonState { Normal, Hovered, Pressed };

class Button final : public Component {
 public:
  bool interactable = true;
  ClickEvent onClick;

  Color hoverTint{0.88f, 0.88f, 0.88f, 1.0f};
  Color pressedTint{0.7f, 0.7f, 0.7f, 1.0f};
  const Picture* hoverPicture = nullptr;    // not owned
  const Picture* pressedPicture = nullptr;  // not owned

  // As of this frame's pointer step.
  ButtonState state() const;
  // How an image of this colour and picture on the button looks in the current state.
  Color tinted(Color color) const;
  const Picture* shown(const Picture* own) const;
};

}  // namespace platform
