#pragma once
// --dump-state FILE: the session's observable state written as JSON at the end of the run. When
// `frozenWhen` says so, the state is the one of that frame instead (headless autoplay: the frame
// that stored the last hand's points, before the next hand's table is dealt); the hands recorded
// are always those kept at the end, the whole run's in a session that keeps the whole run
// (SessionSetup::keepWholeRun, as the program's does). A path that cannot be written is refused
// before the run (Program.cpp, exit code 2); a write that still fails makes the exit code 1.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"

namespace app {

class StateFile : public SessionPart {
 public:
  StateFile(std::string path, std::function<bool(const GameSession&)> frozenWhen = {})
      : path(std::move(path)), frozenWhen(std::move(frozenWhen)) {}

  void beforeRender(GameSession& session) override;
  int finish(GameSession& session, int code) override;

 private:
  std::string path;
  std::function<bool(const GameSession&)> frozenWhen;
  std::optional<nlohmann::json> frozen;
};

}  // namespace app
