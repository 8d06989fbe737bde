// ScriptPlayer (app/ScriptedInput.h), apart from the script reader so that the reader links
// without the engine (fuzz/ScriptFuzzer.cpp links it alone).

#include <nlohmann/json.hpp>

#include "app/ScriptedInput.h"
#include "game/table/CardCodes.h"
#include "platform/input/PressPoint.h"
#include "platform/scene/Engine.h"
#include "platform/text/PrintableText.h"

namespace app {

namespace {

// An object's name as a message shows it: escaped and cut, as the script reader shows it.
std::string shownName(const std::string& name) { return platform::quoted(name, 80); }

}  // namespace

std::optional<platform::Vec2> ScriptPlayer::pressNow(const platform::Engine& engine) {
  // The frame's time is a sum of steps: a press at 2.5 s must not wait a frame for a rounding.
  constexpr double kTolerance = 1e-9;
  if (done() || engine.time() + kTolerance < presses[next].t ||
      presses[next].kind == ScriptedPress::Kind::Key ||
      presses[next].kind == ScriptedPress::Kind::Drag) {
    return std::nullopt;
  }
  const ScriptedPress& press = presses[next++];
  std::optional<platform::Vec2> point;
  std::string why;
  switch (press.kind) {
    case ScriptedPress::Kind::Key:
    case ScriptedPress::Kind::Drag:
      return std::nullopt;  // typed by keysNow, made by dragNow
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

std::optional<PointerDrag> ScriptPlayer::dragNow(const platform::Engine& engine) {
  constexpr double kTolerance = 1e-9;
  if (done() || engine.time() + kTolerance < presses[next].t ||
      presses[next].kind != ScriptedPress::Kind::Drag) {
    return std::nullopt;
  }
  const ScriptedPress& press = presses[next++];
  const std::optional<platform::Vec2> from = cardPressPoint(engine, press.faceNumber);
  const std::optional<platform::Vec2> to =
      press.toDiscardPile
          ? discardPilePoint(engine)
          : std::optional<platform::Vec2>(
                platform::Vec2{press.to.x, static_cast<float>(engine.screenHeight()) - press.to.y});
  std::string why;
  if (!from) {
    why = "the card " + game::cardCode(press.faceNumber) +
          " is not on the table, or is covered everywhere";
  } else if (!to) {
    why = "no discard pile is shown";
  }
  if (!why.empty()) {
    error =
        scriptLine(fileName, press.line) + "at " + nlohmann::json(press.t).dump() + " s, " + why;
    return std::nullopt;
  }
  return PointerDrag{*from, *to};
}

void ScriptPlayer::keysNow(const platform::Engine& engine, std::vector<platform::KeyEvent>& out) {
  constexpr double kTolerance = 1e-9;
  while (!done() && presses[next].kind == ScriptedPress::Kind::Key &&
         engine.time() + kTolerance >= presses[next].t) {
    out.push_back(presses[next++].key);
  }
}

}  // namespace app
