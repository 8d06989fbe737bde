#pragma once
// The scripted input of --input FILE: JSON lines, each a game time and one press, either at a
// screen point in pixels with the origin at the top left, as in a screenshot, or on a named thing:
//
//   {"t": 2.5, "press": [640, 610]}
//   {"t": 2.5, "pressCard": "7S"}
//   {"t": 4, "pressObject": "mainButtonRef"}
//   {"t": 5, "key": "Enter"}
//   {"t": 6, "dragCard": "7S", "to": [900, 640]}
//   {"t": 7, "dragCard": "KD", "to": "discardPile"}
//
// A key line types one key, as the keyboard would (platform/input/Keyboard.h names the keys). A
// drag presses the card where a press would find it and moves the pointer, as a hand would, over
// 0.2 s to the point (screenshot pixels) or to the middle of the discard pile, where it lets go.
// Blank lines are skipped, and an empty file is a script without presses. A line that cannot be
// read, or one longer than 4096 bytes, is refused with a message naming it before the run starts,
// and so is a file larger than 4 MiB (reading stops at either limit); whether a name names
// something can only be told at its time (ScriptedPointer). Text of the script shown in a message
// is escaped and cut.

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "app/ScriptedPointer.h"
#include "platform/input/Keyboard.h"
#include "platform/scene/Math.h"

namespace app {

struct ScriptedPress {
  enum class Kind { Point, Card, Object, Key, Drag };
  // 1 for the file's first line.
  int line = 0;
  // Game time, seconds.
  double t = 0.0;
  Kind kind = Kind::Point;
  // Kind::Point: pixels, origin at the top left, y down.
  platform::Vec2 point;
  // Kind::Card and Kind::Drag: the face number of the code.
  int faceNumber = -1;
  // Kind::Drag: where the card is let go, in pixels as `point`, unless on the discard pile.
  platform::Vec2 to;
  bool toDiscardPile = false;
  // The card code, the object name or the key as written.
  std::string name;
  // Kind::Key.
  platform::KeyEvent key;
};

struct ScriptRead {
  std::vector<ScriptedPress> presses;
  // Empty, or the one message for the first line refused (without the program's name).
  std::string error;
};

// `fileName` only names the file in the message.
ScriptRead parseScript(std::istream& in, const std::string& fileName);
ScriptRead readScript(const std::string& path);

// "\"FILE\", line N: " as every message about a line of the script starts.
std::string scriptLine(const std::string& fileName, int line);

// Plays the presses of a script in order; keys are typed in the first frame whose time is at least
// theirs, a press waiting for an earlier key line. Each press or drag goes down in the first frame
// whose time is at least its t (one due while the one before is still down waits for that one's
// release). A card or an object that cannot be pressed at that time stops the script with a failure
// naming the line.
class ScriptPlayer : public PressSource {
 public:
  ScriptPlayer(std::vector<ScriptedPress> presses, std::string fileName)
      : presses(std::move(presses)), fileName(std::move(fileName)) {}

  std::optional<platform::Vec2> pressNow(const platform::Engine& engine) override;
  std::optional<PointerDrag> dragNow(const platform::Engine& engine) override;
  void keysNow(const platform::Engine& engine, std::vector<platform::KeyEvent>& out) override;
  const std::string& failure() const override { return error; }
  // Every press has been made.
  bool done() const { return next == presses.size(); }

 private:
  std::vector<ScriptedPress> presses;
  std::string fileName;
  std::size_t next = 0;
  std::string error;
};

}  // namespace app
