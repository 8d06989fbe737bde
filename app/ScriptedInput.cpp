#include "app/ScriptedInput.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/table/CardCodes.h"
#include "platform/input/PressPoint.h"
#include "platform/scene/Engine.h"
#include "platform/text/PrintableText.h"

namespace app {

namespace {

// A press takes a few dozen bytes: a longer line or a larger file is not a script.
constexpr std::size_t kMaxLineBytes = 4096;
constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;
// How much of a value or a name from the script a message shows.
constexpr std::size_t kShownCharacters = 80;

bool isBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r") == std::string::npos;
}

bool finiteNumber(const nlohmann::json& value) {
  return value.is_number() && std::isfinite(value.get<double>());
}

// A value of the script as a message shows it: as written in JSON, escaped and cut.
std::string shown(const nlohmann::json& value) {
  return platform::printable(value.dump(), kShownCharacters);
}

std::string shownName(const std::string& name) { return platform::quoted(name, kShownCharacters); }

std::string shownFile(const std::string& path) { return platform::quoted(path, 200); }

enum class LineRead { Line, End, TooLong, TooLarge };

// The next line, without its '\n'; reading stops at the limits, so no input is read whole.
LineRead nextLine(std::streambuf& in, std::string& text, std::size_t& bytesRead) {
  using Traits = std::streambuf::traits_type;
  text.clear();
  for (Traits::int_type c = in.sbumpc(); !Traits::eq_int_type(c, Traits::eof()); c = in.sbumpc()) {
    if (++bytesRead > kMaxScriptBytes) {
      return LineRead::TooLarge;
    }
    if (c == '\n') {
      return LineRead::Line;
    }
    if (text.size() == kMaxLineBytes) {
      return LineRead::TooLong;
    }
    text.push_back(Traits::to_char_type(c));
  }
  return text.empty() ? LineRead::End : LineRead::Line;
}

// The press of one line, or a message saying what is wrong with it.
std::string readLine(const std::string& text, ScriptedPress& press) {
  const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
  if (line.is_discarded()) {
    return "not a JSON object";
  }
  if (!line.is_object()) {
    return "not a JSON object";
  }
  int presses = 0;
  for (const auto& [key, value] : line.items()) {
    if (key == "t") {
      if (!finiteNumber(value)) {
        return "\"t\" must be a number of seconds, got " + shown(value);
      }
      if (value.get<double>() < 0.0) {
        return "\"t\" must be zero or more, got " + shown(value);
      }
      press.t = value.get<double>();
    } else if (key == "press") {
      ++presses;
      if (!value.is_array() || value.size() != 2 || !finiteNumber(value[0]) ||
          !finiteNumber(value[1])) {
        return "\"press\" must be a point [x, y] in pixels, got " + shown(value);
      }
      press.kind = ScriptedPress::Kind::Point;
      press.point = {value[0].get<float>(), value[1].get<float>()};
    } else if (key == "pressCard") {
      ++presses;
      const std::optional<int> face =
          value.is_string() ? game::parseCardCode(value.get<std::string>()) : std::nullopt;
      if (!face) {
        return "\"pressCard\" must be a card code such as \"7S\", got " + shown(value);
      }
      press.kind = ScriptedPress::Kind::Card;
      press.faceNumber = *face;
      press.name = value.get<std::string>();
    } else if (key == "pressObject") {
      ++presses;
      if (!value.is_string() || value.get<std::string>().empty()) {
        return "\"pressObject\" must be the name of an object, got " + shown(value);
      }
      press.kind = ScriptedPress::Kind::Object;
      press.name = value.get<std::string>();
    } else if (key == "key") {
      ++presses;
      const std::optional<platform::KeyEvent> typed =
          value.is_string() ? platform::keyNamed(value.get<std::string>()) : std::nullopt;
      if (!typed) {
        return "\"key\" must be one of Left, Right, Up, Down, Tab, Shift+Tab, Enter, Space, S, "
               "Escape, F11, got " +
               shown(value);
      }
      press.kind = ScriptedPress::Kind::Key;
      press.key = *typed;
      press.name = value.get<std::string>();
    } else {
      return "unknown key " + shownName(key) +
             " (a line has \"t\" and one of \"press\", \"pressCard\", " +
             "\"pressObject\", \"key\")";
    }
  }
  if (!line.contains("t")) {
    return "no \"t\" (the game time of the press, in seconds)";
  }
  if (presses != 1) {
    return presses == 0 ? "no press (\"press\", \"pressCard\", \"pressObject\" or \"key\")"
                        : "more than one press on one line";
  }
  return {};
}

}  // namespace

std::string scriptLine(const std::string& fileName, int line) {
  return shownFile(fileName) + ", line " + std::to_string(line) + ": ";
}

ScriptRead parseScript(std::istream& in, const std::string& fileName) {
  ScriptRead result;
  std::string text;
  std::size_t bytesRead = 0;
  int number = 0;
  double previous = 0.0;
  for (LineRead read = nextLine(*in.rdbuf(), text, bytesRead); read != LineRead::End;
       read = nextLine(*in.rdbuf(), text, bytesRead)) {
    ++number;
    std::string error;
    ScriptedPress press;
    press.line = number;
    if (read == LineRead::TooLarge) {
      result.presses.clear();
      result.error = shownFile(fileName) + ": larger than 4 MiB, too large for a script";
      return result;
    }
    if (read == LineRead::TooLong) {
      error = "longer than 4096 bytes (a line holds one press)";
    } else if (isBlank(text)) {
      continue;
    } else {
      error = readLine(text, press);
    }
    if (error.empty() && press.t < previous) {
      error = "\"t\" " + nlohmann::json(press.t).dump() + " is before the previous line's " +
              nlohmann::json(previous).dump() + " (the presses go in time order)";
    }
    if (!error.empty()) {
      result.presses.clear();
      result.error = scriptLine(fileName, number) + error;
      return result;
    }
    previous = press.t;
    result.presses.push_back(std::move(press));
  }
  return result;
}

ScriptRead readScript(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    ScriptRead result;
    result.error = "cannot read " + shownFile(path) + ": it is a folder";
    return result;
  }
  std::ifstream file(path);
  if (!file) {
    ScriptRead result;
    result.error = "cannot read " + shownFile(path) + ": " + std::strerror(errno);
    return result;
  }
  return parseScript(file, path);
}

std::optional<platform::Vec2> ScriptPlayer::pressNow(const platform::Engine& engine) {
  // The frame's time is a sum of steps: a press at 2.5 s must not wait a frame for a rounding.
  constexpr double kTolerance = 1e-9;
  if (done() || engine.time() + kTolerance < presses[next].t ||
      presses[next].kind == ScriptedPress::Kind::Key) {
    return std::nullopt;
  }
  const ScriptedPress& press = presses[next++];
  std::optional<platform::Vec2> point;
  std::string why;
  switch (press.kind) {
    case ScriptedPress::Kind::Key:
      return std::nullopt;  // typed by keysNow
    case ScriptedPress::Kind::Point:
      return platform::Vec2{press.point.x,
                            static_cast<float>(engine.screenHeight()) - press.point.y};
    case ScriptedPress::Kind::Card:
      point = cardPressPoint(engine, press.faceNumber);
      why = "the card " + game::cardCode(press.faceNumber) +
            " is not on the table, or is covered everywhere";
      break;
    case ScriptedPress::Kind::Object:
      if (const platform::SceneObject* object = engine.find(press.name)) {
        point = platform::pressPointOf(engine, *object);
        why = shownName(press.name) +
              " cannot be pressed (covered, or neither a UI element nor a collider the camera "
              "sees)";
      } else {
        why = "no object named " + shownName(press.name) + " is shown";
      }
      break;
  }
  if (!point) {
    error =
        scriptLine(fileName, press.line) + "at " + nlohmann::json(press.t).dump() + " s, " + why;
  }
  return point;
}

void ScriptPlayer::keysNow(const platform::Engine& engine, std::vector<platform::KeyEvent>& out) {
  constexpr double kTolerance = 1e-9;
  while (!done() && presses[next].kind == ScriptedPress::Kind::Key &&
         engine.time() + kTolerance >= presses[next].t) {
    out.push_back(presses[next++].key);
  }
}

}  // namespace app
