/*
 * Turns a script of JSON lines into a list of presses, or into one message about the first line
 * refused. readScript opens the file and hands the stream to parseScript, which pulls one bounded
 * line at a time through nextLine, lets readLine fill a press from it and checks that times do not
 * go backwards. Errors travel as strings, empty meaning success; an error drops the presses read
 * so far, so a result never holds both.
 */
#include "app/ScriptedInput.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "game/table/CardCodes.h"
#include "platform/text/PrintableText.h"

namespace app {

namespace {

// A press takes a few dozen bytes: a longer line or a larger file is not a script.
constexpr std::size_t kMaxLineBytes = 4096;
constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;
// How much of a value or a name from the script a message shows.
constexpr std::size_t kShownCharacters = 80;

// '\r' counts as blank because nextLine strips only the '\n': an empty line of a CRLF file arrives
// here as a lone '\r'.
bool isBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r") == std::string::npos;
}

bool finiteNumber(const nlohmann::json& value) {
  // The type test comes first because get<double>() throws on a value that is not a number, such
  // as a string.
  return value.is_number() && std::isfinite(value.get<double>());
}

// A number that stays finite as a pixel coordinate (a float).
bool finitePixel(const nlohmann::json& value) {
  return finiteNumber(value) &&
         std::abs(value.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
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
    // The newline counts too, and the count runs on across calls: a file of exactly 4194304 bytes
    // passes, one byte more is refused.
    if (++bytesRead > kMaxScriptBytes) {
      return LineRead::TooLarge;
    }
    if (c == '\n') {
      return LineRead::Line;
    }
    // Tested after the newline, so a line of exactly 4096 bytes passes and a 4097th byte is
    // refused. The rest of the line stays unread, so the caller must stop rather than ask for the
    // next line.
    if (text.size() == kMaxLineBytes) {
      return LineRead::TooLong;
    }
    text.push_back(Traits::to_char_type(c));
  }
  // A last line without '\n' still counts as a line, and the call after it returns End. An empty
  // line further up has already returned Line, so End means that the input is used up.
  return text.empty() ? LineRead::End : LineRead::Line;
}

// The press of one line, or a message saying what is wrong with it.
std::string readLine(const std::string& text, ScriptedPress& press) {
  // The last argument turns exceptions off: bad JSON comes back as a discarded value instead of
  // throwing.
  const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
  if (line.is_discarded()) {
    return "not a JSON object";
  }
  if (!line.is_object()) {
    return "not a JSON object";
  }
  // Keys may come in any order, so the loop only counts presses and notes a "to"; the rules
  // between keys are checked after it.
  int presses = 0;
  bool to = false;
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
      // Only a string is handed to the parser, since get<std::string>() throws on other types; a
      // number such as 7 thus ends in the same message as an unknown code.
      const std::optional<int> face =
          value.is_string() ? game::parseCardCode(value.get<std::string>()) : std::nullopt;
      if (!face) {
        return "\"pressCard\" must be a card code such as \"7S\", got " + shown(value);
      }
      press.kind = ScriptedPress::Kind::Card;
      press.faceNumber = *face;
      press.name = value.get<std::string>();
    } else if (key == "dragCard") {
      ++presses;
      const std::optional<int> face =
          value.is_string() ? game::parseCardCode(value.get<std::string>()) : std::nullopt;
      if (!face) {
        return "\"dragCard\" must be a card code such as \"7S\", got " + shown(value);
      }
      press.kind = ScriptedPress::Kind::Drag;
      press.faceNumber = *face;
      press.name = value.get<std::string>();
    } else if (key == "to") {
      to = true;
      if (value.is_string() && value.get<std::string>() == "discardPile") {
        press.toDiscardPile = true;
      } else if (value.is_array() && value.size() == 2 && finitePixel(value[0]) &&
                 finitePixel(value[1])) {
        press.to = {value[0].get<float>(), value[1].get<float>()};
      } else {
        return "\"to\" must be a point [x, y] in pixels or \"discardPile\", got " + shown(value);
      }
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
             "\"pressObject\", \"dragCard\" with \"to\", \"key\")";
    }
  }
  if (!line.contains("t")) {
    return "no \"t\" (the game time of the press, in seconds)";
  }
  if (presses != 1) {
    return presses == 0
               ? "no press (\"press\", \"pressCard\", \"pressObject\", \"dragCard\" or \"key\")"
               : "more than one press on one line";
  }
  // One press key has been seen by now, so `kind` is what its branch set and not the default.
  if (press.kind == ScriptedPress::Kind::Drag && !to) {
    return "\"dragCard\" needs \"to\": a point [x, y] in pixels or \"discardPile\"";
  }
  if (press.kind != ScriptedPress::Kind::Drag && to) {
    return "\"to\" goes only with \"dragCard\"";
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
    // Blank lines are counted before they are skipped, so the number in a message matches the
    // file.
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
    // Equal times pass: after 2.5, another 2.5 is accepted and 2.4 refused. `previous` starts at 0
    // and readLine refuses negative times, so the first press cannot fail here.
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
  // Tested first because on some systems a folder opens as a stream and then reads as empty, which
  // would pass for a script without presses. With `ec`, a path that cannot be examined gives false
  // instead of throwing and is left to the open below.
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

}  // namespace app
