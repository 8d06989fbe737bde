#pragma once
// The keys the game plays by, per frame. A backend queues key presses as they arrive (a held key's
// repeats included where the backend gives them); at the start of each frame the engine calls
// beginFrame(), which makes every queued press this frame's. Releases are not followed: a key acts
// when it goes down.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Key { Left, Right, Up, Down, Tab, Enter, Space, S, H, Escape, F11 };

struct KeyEvent {
  Key key = Key::Enter;
  // Shift was held (Shift+Tab goes backwards).
  bool shift = false;

  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

class Keyboard {
 public:
  void queue(const KeyEvent& event) { queued.push_back(event); }
  // Takes the queued presses as this frame's (the engine calls it once per frame).
  void beginFrame();

  // This frame's presses, oldest first.
  const std::vector<KeyEvent>& pressed() const { return framePresses; }
  bool wentDown(Key key) const;

 private:
  std::vector<KeyEvent> queued;
  std::vector<KeyEvent> framePresses;
};

// A key by the name scripts use: "Left", "Right", "Up", "Down", "Tab", "Shift+Tab", "Enter",
// "Space", "S", "H", "Escape", "F11" (case as written).
std::optional<KeyEvent> keyNamed(std::string_view name);
std::string keyName(const KeyEvent& event);

}  // namespace platform
