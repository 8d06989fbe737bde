/*
 * Makes queued key presses readable for one frame and converts keys to and from script names, both
 * directions through one table.
 */
#include "platform/input/Keyboard.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform {

namespace {

// A key without a row here can't be parsed and gets an empty name; a new row also needs a larger
// array size.
constexpr std::array<std::pair<Key, std::string_view>, 11> kNames{{
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Tab, "Tab"},
    {Key::Enter, "Enter"},
    {Key::Space, "Space"},
    {Key::S, "S"},
    {Key::H, "H"},
    {Key::Escape, "Escape"},
    {Key::F11, "F11"},
}};

constexpr std::string_view kShift = "Shift+";

}  // namespace

void Keyboard::beginFrame() {
  // Swapping keeps both buffers' capacity, so a frame allocates nothing.
  framePresses.swap(queued);
  // After the swap this holds the previous frame's presses, which must not come back.
  queued.clear();
}

bool Keyboard::wentDown(Key key) const {
  return std::any_of(framePresses.begin(), framePresses.end(),
                     [key](const KeyEvent& event) { return event.key == key; });
}

std::optional<KeyEvent> keyNamed(std::string_view name) {
  KeyEvent event;
  // The prefix is accepted before any key, so "Shift+S" parses too; "Shift+" alone leaves an empty
  // name and fails.
  if (name.starts_with(kShift)) {
    event.shift = true;
    name.remove_prefix(kShift.size());
  }
  for (const auto& [key, text] : kNames) {
    if (text == name) {
      event.key = key;
      return event;
    }
  }
  return std::nullopt;
}

std::string keyName(const KeyEvent& event) {
  std::string text = event.shift ? std::string(kShift) : std::string();
  for (const auto& [key, name] : kNames) {
    if (key == event.key) {
      text += name;
    }
  }
  return text;
}

}  // namespace platform
